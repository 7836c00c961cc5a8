/*
 * Switches controller output bits, one box per bit across three words: 24 general boxes, then 32
 * low extended, then 32 high extended. Refresh reads each word and stores it with a time stamp in
 * a held readout. It copies the bits into m_pressed only when the read answered, so a word that
 * fails keeps its old boxes. Flip reads a word, inverts one bit, writes the word back and then
 * refreshes. Every failure reaches the user as an error box from the context's prompter.
 */
#include "io/IoControlLogic.h"

#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"

#include <QStringList>

namespace {

// The texts of a word that could not be read, a flip whose read failed and
// a flip whose write failed; the high word's are fixed Chinese.
struct GroupTexts
{
    int readFailed;
    int flipReadFailed;
    int flipWriteFailed;
};

// Indexed by OutputGroup's underlying value, so the rows must stay in the enum's order: General,
// ExtLow, ExtHigh.
constexpr GroupTexts kGroupTexts[kOutputGroupCount] = {
    {IoText::kGeneralOutputsFailed, IoText::kQueryFailed, IoText::kOutputSetFailed},
    {IoText::kExtOutputsLowFailed, IoText::kQueryFailed, IoText::kOutputSetFailed},
    {IoText::kHighOutputsQueryFailed, IoText::kHighQueryFailed, IoText::kHighOutputSetFailed},
};

// The order Refresh reads and reports the words in.
constexpr OutputGroup kGroups[] = {OutputGroup::General, OutputGroup::ExtLow, OutputGroup::ExtHigh};

const GroupTexts& TextsOf(OutputGroup group)
{
    return kGroupTexts[static_cast<size_t>(group)];
}

} // namespace

CIOControlLogic::CIOControlLogic(CAppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
}

// There is no range check here (Flip checks first). Example: box 30 is not below 24 but is below
// 56, so it is ExtLow; box 87 is ExtHigh.
OutputGroup CIOControlLogic::GroupOfBox(int box)
{
    if (box < FirstBox(OutputGroup::ExtLow))
        return OutputGroup::General;
    return box < FirstBox(OutputGroup::ExtHigh) ? OutputGroup::ExtLow : OutputGroup::ExtHigh;
}

// Each first box is the previous first box plus that group's BoxCount: 0, 0+24, 24+32. The
// trailing return is reached only for a value outside the three enumerators.
int CIOControlLogic::FirstBox(OutputGroup group)
{
    switch (group) {
    case OutputGroup::General:
        return 0;
    case OutputGroup::ExtLow:
        return 24;
    case OutputGroup::ExtHigh:
        return 56;
    }
    return 0;
}

bool CIOControlLogic::IsPressed(int box) const
{
    // Boxes outside 0..87 read as not pressed.
    return box >= 0 && box < kBoxCount && m_pressed[static_cast<size_t>(box)];
}

bool CIOControlLogic::Refresh()
{
    QStringList failures;
    const CControllerLink& link = m_context.Link();
    for (const OutputGroup group : kGroups) {
        std::uint32_t word = 0;
        const bool answered = ReadWord(group, word);
        // Every word's readout is updated whether or not the read answered, with the offline flag
        // and the current time; only an answered read changes the boxes.
        m_words[static_cast<size_t>(group)].Take(answered, link.IsOffline(), word,
                                                 ReadoutStamp::Clock::now());
        if (answered)
            ShowBoxes(group, word);
        else
            failures << IoTexts().Text(TextsOf(group).readFailed);
    }
    // Emitted once after all three groups, even when every read failed, so the view can redraw any
    // stale marking.
    emit boxesChanged();
    if (!failures.isEmpty())
        ShowError(failures.join(QLatin1Char('\n')));
    return failures.isEmpty();
}

bool CIOControlLogic::Flip(int box)
{
    if (box < 0 || box >= kBoxCount)
        return false;
    auto& pressed = m_pressed[static_cast<size_t>(box)];
    // Mirrors the click; undone below if the controller was not switched.
    pressed = !pressed; // the box has toggled itself
    const OutputGroup group = GroupOfBox(box);
    // Box 60, for example, is ExtHigh bit 4, so the mask is 0x10.
    const int bit = box - FirstBox(group);
    std::uint32_t word = 0;
    int failure = 0;
    if (!ReadWord(group, word))
        failure = TextsOf(group).flipReadFailed;
    else if (!WriteWord(group, word ^ (std::uint32_t{1} << bit)))
        failure = TextsOf(group).flipWriteFailed;
    if (failure != 0) {
        pressed = !pressed;
        // Tells the view to put the box back after the undo above.
        emit boxesChanged();
        ShowError(IoTexts().Text(failure));
        return false;
    }
    // Its result is ignored: true means the write went through, and the boxes then show what the
    // controller reports.
    Refresh();
    return true;
}

bool CIOControlLogic::ReadWord(OutputGroup group, std::uint32_t& word) const
{
    CControllerLink& link = m_context.Link();
    switch (group) {
    case OutputGroup::General:
        return link.ReadGeneralOutputs(word);
    case OutputGroup::ExtLow:
        return link.ReadExtOutputsLow32(word);
    case OutputGroup::ExtHigh:
        return link.ReadExtOutputsHigh24(word);
    }
    return false;
}

bool CIOControlLogic::WriteWord(OutputGroup group, std::uint32_t word) const
{
    CControllerLink& link = m_context.Link();
    switch (group) {
    case OutputGroup::General:
        return link.WriteGeneralOutputs(word);
    case OutputGroup::ExtLow:
        return link.WriteExtOutputsLow32(word);
    case OutputGroup::ExtHigh:
        return link.WriteExtOutputsHigh24(word);
    }
    return false;
}

void CIOControlLogic::ShowBoxes(OutputGroup group, std::uint32_t word)
{
    const int first = FirstBox(group);
    for (int bit = 0; bit < BoxCount(group); ++bit)
        m_pressed[static_cast<size_t>(first + bit)] = ((word >> bit) & 1u) != 0;
}

void CIOControlLogic::ShowError(const QString& text) const
{
    m_context.Prompter().Show(IoTexts().Text(IoText::kErrorTitle), text, PromptIcon::Error);
}
