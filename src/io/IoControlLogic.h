#pragma once

#include "app/base/HeldReadout.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class CAppContext;

// The output words the control window switches, in the order of its boxes.
enum class OutputGroup : std::uint8_t
{
    General, // boxes 0..23, "*GPOUT1"
    ExtLow,  // boxes 24..55
    ExtHigh, // boxes 56..87, bits 0..31 of the high word
};
inline constexpr int kOutputGroupCount = 3;

// "IO Output control": one box per output bit. The boxes show only what the
// controller reported: a word that cannot be read keeps its boxes as they
// were, marked stale, and a switch that fails puts its box back.
class CIOControlLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBoxCount = 88;

    explicit CIOControlLogic(CAppContext& context, QObject* parent = nullptr);

    static OutputGroup GroupOfBox(int box);
    static int FirstBox(OutputGroup group);
    static int BoxCount(OutputGroup group) { return group == OutputGroup::General ? 24 : 32; }

    // Reads the three words into the boxes; one message lists the words
    // that could not be read. True when all three were read.
    bool Refresh();
    // The box (0..87) was clicked and has toggled itself: flips its output
    // bit on the controller (read, invert, write) and refreshes; on failure
    // tells why and puts the box back. True when the output was switched.
    bool Flip(int box);

    bool IsPressed(int box) const;
    const ReadoutStamp& Readout(OutputGroup group) const { return Word(group).Stamp(); }

signals:
    void boxesChanged();

private:
    const CHeldReadout<std::uint32_t>& Word(OutputGroup group) const
    {
        return m_words[static_cast<size_t>(group)];
    }
    bool ReadWord(OutputGroup group, std::uint32_t& word) const;
    bool WriteWord(OutputGroup group, std::uint32_t word) const;
    void ShowBoxes(OutputGroup group, std::uint32_t word);
    void ShowError(const QString& text) const;

    CAppContext& m_context;
    std::array<CHeldReadout<std::uint32_t>, kOutputGroupCount> m_words;
    std::array<bool, kBoxCount> m_pressed{};
};
