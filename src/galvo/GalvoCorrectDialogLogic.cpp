/*
 * Converts a correction table between three forms: the dialog's texts, Values (a table number,
 * three flags and fifteen numbers) and the GalvoCorrectParas record sent as an SGCP command over
 * the link. m_record keeps the last record queried or applied. Load queries the table named in
 * m_values. Apply parses and checks the texts, fills m_record, executes its command, and Save adds
 * a flash "save" after it. The file operations query every table into a file, or send every table
 * read from a file and then reload. Outcomes go to the output log and, for failures and checks, to
 * the prompter.
 */
#include "galvo/GalvoCorrectDialogLogic.h"

#include "app/base/DecimalText.h"
#include "app/base/FileReplace.h"
#include "app/core/AppContext.h"
#include "app/core/OutputLog.h"
#include "app/core/Prompter.h"
#include "galvo/GalvoCorrectFile.h"
#include "galvo/GalvoTexts.h"
#include "link/ControllerLink.h"

#include <QFile>

namespace {

struct Range
{
    double minimum;
    double maximum;
};

// The ranges Apply checks, by index of Values::numbers: LF, BSX and BSY are
// sent as typed.
constexpr Range kApplyRanges[15] = {
    {-1e308, 1e308}, {-1e308, 1e308}, {-1e308, 1e308}, {0.5, 1.5},  {0.5, 1.5},
    {0.5, 1.5},      {0.5, 1.5},      {-5, 5},         {-5, 5},     {-5, 5},
    {-5, 5},         {-0.1, 0.1},     {-0.1, 0.1},     {-0.1, 0.1}, {-0.1, 0.1},
};

// OutOfRange and None share a text; LoadFromFile only calls this after checking that an error is
// set.
int CorrectionFileErrorText(CorrectionFileError error)
{
    switch (error) {
    case CorrectionFileError::TooLarge:
        return GalvoText::kFileTooLarge;
    case CorrectionFileError::NoTables:
        return GalvoText::kFileNoTables;
    case CorrectionFileError::NotCommand:
        return GalvoText::kFileNotCommand;
    case CorrectionFileError::BadTable:
        return GalvoText::kFileBadTable;
    case CorrectionFileError::RepeatedTable:
        return GalvoText::kFileRepeatedTable;
    case CorrectionFileError::BadItem:
        return GalvoText::kFileBadItem;
    case CorrectionFileError::OutOfRange:
    case CorrectionFileError::None:
        break;
    }
    return GalvoText::kFileOutOfRange;
}

} // namespace

CGalvoCorrectDialogLogic::CGalvoCorrectDialogLogic(CAppContext& context) : m_context(context)
{
}

// This order must match kApplyRanges here and the edit ids in the dialog, because all three are
// indexed alike.
std::array<double GalvoCorrectParas::*, 15> CGalvoCorrectDialogLogic::NumberFields()
{
    using P = GalvoCorrectParas;
    return {&P::lf,  &P::bsx, &P::bsy, &P::knx, &P::kpx, &P::kny, &P::kpy, &P::dnx,
            &P::dpx, &P::dny, &P::dpy, &P::tnx, &P::tpx, &P::tny, &P::tpy};
}

CGalvoCorrectDialogLogic::Values CGalvoCorrectDialogLogic::FromRecord(const GalvoCorrectParas& record)
{
    Values values;
    values.table = record.table;
    values.swt = record.Flag(record.swt);
    values.rvx = record.Flag(record.rvx);
    values.rvy = record.Flag(record.rvy);
    const auto fields = NumberFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        values.numbers[i] = record.*fields[i];
    return values;
}

// Out-of-range values clamp to the far end instead of wrapping by modulo: kTables + 1 or any
// larger value gives 1, and 0 or -5 gives kTables.
int CGalvoCorrectDialogLogic::WrappedTable(int table)
{
    if (table > GalvoCorrectParas::kTables)
        return 1;
    if (table <= 0)
        return GalvoCorrectParas::kTables;
    return table;
}

bool CGalvoCorrectDialogLogic::Load()
{
    // If the query fails, m_values is left as it was, so the controls keep their former numbers
    // and the command view shows the failure text.
    m_record.table = static_cast<std::uint8_t>(m_values.table);
    std::string report;
    const bool ok = QueryCorrectionParas(m_context.Link(), m_record, &report);
    if (ok) {
        m_values = FromRecord(m_record);
        m_commandText = QString::fromStdString(FormatSgcpCommand(m_record));
    } else {
        m_commandText = GalvoTexts().Text(GalvoText::kGetParasFailed);
    }
    // A controller report is logged only when one came back, and it is marked as a failure when
    // the query failed.
    if (!report.empty())
        Report(GalvoTexts()
                   .Text(ok ? GalvoText::kParasReceived : GalvoText::kParasRefused)
                   .arg(QString::fromStdString(report)),
               !ok);
    return ok;
}

void CGalvoCorrectDialogLogic::Step(int delta)
{
    // The table number changes even if the following Load fails.
    m_values.table = WrappedTable(m_values.table + delta);
    Load();
}

bool CGalvoCorrectDialogLogic::Apply(const Texts& texts)
{
    Values typed;
    typed.table = ReadDecimalInt(texts.table.toStdString());
    typed.swt = texts.swt;
    typed.rvx = texts.rvx;
    typed.rvy = texts.rvy;
    for (std::size_t i = 0; i < typed.numbers.size(); ++i) {
        typed.numbers[i] = ReadDecimalDouble(texts.numbers[i].toStdString());
        // The test is written as a negation so that a NaN, which fails both comparisons, is
        // refused too. The first out-of-range field stops Apply before anything is stored.
        if (!(typed.numbers[i] >= kApplyRanges[i].minimum && typed.numbers[i] <= kApplyRanges[i].maximum)) {
            ShowInformation(GalvoText::kParasOutOfRange);
            return false;
        }
    }
    m_values = typed;
    // The table number itself is not range-checked; only its low byte is sent, so 257 becomes
    // table 1.
    m_record.table = static_cast<std::uint8_t>(m_values.table & 0xff);
    m_record.swt = GalvoCorrectParas::FlagValue(m_values.swt);
    m_record.rvx = GalvoCorrectParas::FlagValue(m_values.rvx);
    m_record.rvy = GalvoCorrectParas::FlagValue(m_values.rvy);
    const auto fields = NumberFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_record.*fields[i] = m_values.numbers[i];
    const std::string command = FormatSgcpCommand(m_record);
    // m_values and m_record already hold the typed values here, even when the command then fails.
    if (!m_context.Link().Execute(command)) {
        ShowInformation(GalvoText::kApplyParasFailed);
        return false;
    }
    m_commandText = QString::fromStdString(command);
    Report(GalvoTexts().Text(GalvoText::kParasApplied).arg(m_commandText), false);
    return true;
}

bool CGalvoCorrectDialogLogic::Save(const Texts& texts)
{
    if (!Apply(texts))
        return false;
    // The flash save runs only after a successful Apply; if it fails, the table is applied but not
    // saved.
    if (!m_context.Link().Execute("save")) {
        m_context.Prompter().Show(QString(), GalvoMessage(GalvoText::kFlashSaveFailure), PromptIcon::Warning);
        return false;
    }
    Report(GalvoTexts().Text(GalvoText::kParasSaved).arg(m_values.table), false);
    return true;
}

void CGalvoCorrectDialogLogic::Reset()
{
    GalvoCorrectParas defaults;
    // The table number is kept and nothing is sent; m_record still holds the last queried or
    // applied record.
    const int table = m_values.table;
    m_values = FromRecord(defaults);
    m_values.table = table;
}

bool CGalvoCorrectDialogLogic::SaveToFile(const QString& path)
{
    std::vector<GalvoCorrectParas> tables;
    for (int table = 1; table <= GalvoCorrectParas::kTables; ++table) {
        GalvoCorrectParas paras;
        paras.table = static_cast<std::uint8_t>(table);
        // The first failed query stops before the file is written, so the file on disk is left
        // untouched.
        if (!QueryCorrectionParas(m_context.Link(), paras)) {
            FileFailure(GalvoTexts().Text(GalvoText::kFileQueryFailed).arg(table));
            return false;
        }
        tables.push_back(paras);
    }
    std::string error;
    if (!ReplaceFileContent(path.toStdString(), WriteCorrectionFile(tables), error)) {
        FileFailure(GalvoTexts().Text(GalvoText::kFileNotWritten).arg(path, QString::fromStdString(error)));
        return false;
    }
    Report(GalvoTexts().Text(GalvoText::kFileSaved).arg(tables.size()).arg(path), false);
    return true;
}

bool CGalvoCorrectDialogLogic::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FileFailure(GalvoTexts().Text(GalvoText::kFileNotOpened).arg(path));
        return false;
    }
    // One byte more than a file may hold tells an oversized file apart.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxCorrectionFileBytes) + 1);
    const CorrectionFileResult result = ReadCorrectionFile(std::string_view(bytes.constData(), bytes.size()));
    if (result.error != CorrectionFileError::None) {
        QString text = GalvoTexts().Text(CorrectionFileErrorText(result.error)).arg(path);
        if (result.line > 0)
            text = text.arg(result.line);
        FileFailure(text);
        return false;
    }
    // Tables are sent in file order. A failure stops the loop, and any tables sent before it stay
    // applied in the controller.
    for (const GalvoCorrectParas& paras : result.tables) {
        if (!m_context.Link().Execute(FormatSgcpCommand(paras))) {
            FileFailure(GalvoTexts().Text(GalvoText::kFileApplyFailed).arg(paras.table));
            return false;
        }
    }
    Report(GalvoTexts().Text(GalvoText::kFileLoaded).arg(result.tables.size()).arg(path), false);
    // This reloads the table the dialog shows, so its controls reflect what the file set.
    Load();
    return true;
}

void CGalvoCorrectDialogLogic::Report(const QString& text, bool failure) const
{
    // With no output log the text is dropped; each entry ends in CR LF.
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text + QStringLiteral("\r\n"),
                          failure ? IOutputLog::kFailure : IOutputLog::kInformation);
}

void CGalvoCorrectDialogLogic::FileFailure(const QString& text) const
{
    Report(text, true);
    m_context.Prompter().Show(QString(), text, PromptIcon::Warning);
}

// This always returns false.
bool CGalvoCorrectDialogLogic::ShowInformation(int textId) const
{
    m_context.Prompter().Show(QString(), GalvoMessage(textId), PromptIcon::Information);
    return false;
}
