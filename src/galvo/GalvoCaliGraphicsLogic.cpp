/*
 * Loads a configuration file's correction tables for the analysis window and turns what the parser
 * reports into the lines the window shows. Load reads at most kMaxFileBytes and has
 * ParseCaliTables fill a fresh CaliTables. It builds that set's grids and only then swaps it in,
 * after which Describe renders the parser's notes as remarks. The selection index and the fill
 * flag feed Plan, and Report joins the summary, the remarks and a line when the selected number is
 * absent.
 */
#include "galvo/GalvoCaliGraphicsLogic.h"

#include "app/base/ExePath.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "galvo/CaliGrid.h"
#include "galvo/GalvoToolTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int kApplicationTitle = 128;

QString Text(int id)
{
    return GalvoToolTexts().Text(id);
}

// Maps each parser note kind to its text id; a value outside the listed kinds falls back to the
// no-table text.
int NoteText(CaliNoteKind kind)
{
    using namespace GalvoToolText;
    switch (kind) {
    case CaliNoteKind::NoTable:
        return kNoTable;
    case CaliNoteKind::ShortHeader:
        return kShortHeader;
    case CaliNoteKind::NumberOutOfRange:
        return kNumberOutOfRange;
    case CaliNoteKind::TooFewColumns:
        return kTooFewColumns;
    case CaliNoteKind::TooFewRows:
        return kTooFewRows;
    case CaliNoteKind::TooManyPoints:
        return kTooManyPoints;
    case CaliNoteKind::ExtraTable:
        return kExtraTable;
    case CaliNoteKind::ShortTable:
        return kShortTable;
    case CaliNoteKind::LongLine:
        return kLongLine;
    }
    return kNoTable;
}

} // namespace

CGalvoCaliGraphicsLogic::CGalvoCaliGraphicsLogic(CAppContext& context, QString defaultPath)
    : m_context(context), m_path(std::move(defaultPath)), m_tables(std::make_unique<CaliTables>())
{
    if (m_path.isEmpty())
        m_path = DefaultConfigurationPath();
}

QString CGalvoCaliGraphicsLogic::DefaultConfigurationPath()
{
    // The transfers fetch "upload.cfg" into the current folder; that copy is
    // the one just uploaded. The one beside the executable serves when the
    // current folder has none.
    const QString current = QDir::current().absoluteFilePath(QStringLiteral("upload.cfg"));
    const QString besideExecutable = QString::fromStdString(MakeExePath("upload.cfg"));
    // The current folder's copy is chosen whenever it exists, and also when neither copy exists,
    // so a missing file is then reported under the current folder's path.
    return QFileInfo::exists(current) || !QFileInfo::exists(besideExecutable) ? current : besideExecutable;
}

bool CGalvoCaliGraphicsLogic::Load(const QString& path)
{
    // The path is taken before opening, so even a failed open changes Path() while the tables,
    // counts and remarks stay as they were.
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.Prompter().Show(AppTexts().Text(kApplicationTitle), Text(GalvoToolText::kOpenFileFailed),
                                  PromptIcon::Information);
        return false;
    }
    // Anything left unread after kMaxFileBytes marks the file as cut, which Describe adds as its
    // last remark.
    const QByteArray bytes = file.read(kMaxFileBytes);
    const bool cut = !file.atEnd();
    // Built aside, so that a table of the previous file never mixes in.
    auto tables = std::make_unique<CaliTables>();
    const CaliParseResult result =
        ParseCaliTables(std::string_view(bytes.constData(), bytes.size()), *tables);
    // The held tables are replaced only once their grids are built.
    BuildCaliGrids(*tables);
    m_tables = std::move(tables);
    m_tablesRead = result.tablesRead;
    m_loaded = true;
    Describe(result, cut);
    return true;
}

void CGalvoCaliGraphicsLogic::SetSelection(int index)
{
    // Out-of-range indexes are pinned to the nearest slot: -1 becomes 0 and a too-large index
    // becomes kCaliTableSlots - 1.
    m_selection = std::clamp(index, 0, kCaliTableSlots - 1);
}

CaliPlotPlan CGalvoCaliGraphicsLogic::Plan(int width, int height) const
{
    // Index 0 plots table number 1, and the plan is worked out again from the held tables on every
    // call.
    return PlanCaliPlot(*m_tables, m_selection + 1, m_fillFull, width, height);
}

void CGalvoCaliGraphicsLogic::Describe(const CaliParseResult& result, bool cut)
{
    const QString name = QDir::toNativeSeparators(m_path);
    m_summary =
        result.tablesRead > 0 ? Text(GalvoToolText::kTablesRead).arg(result.tablesRead).arg(name) : QString();
    m_remarks.clear();
    for (const CaliNote& note : result.notes) {
        const int id = NoteText(note.kind);
        QString text = Text(id);
        // The note kind decides the arguments: a missing table names the file, a short header
        // gives its line, and every other note gives its line then its table number.
        if (note.kind == CaliNoteKind::NoTable)
            text = text.arg(name);
        else if (note.kind == CaliNoteKind::ShortHeader)
            text = text.arg(note.line);
        else
            text = text.arg(note.line).arg(note.table);
        m_remarks << text;
    }
    // Notes past the parser's limit are summed into one line with their count.
    if (result.notesDropped > 0)
        m_remarks << Text(GalvoToolText::kMoreNotes).arg(result.notesDropped);
    if (cut)
        m_remarks << Text(GalvoToolText::kFileCut);
}

QString CGalvoCaliGraphicsLogic::Report() const
{
    if (!m_loaded)
        return {};
    QStringList lines;
    if (!m_summary.isEmpty())
        lines << m_summary;
    lines << m_remarks;
    const int number = m_selection + 1;
    const bool present = std::any_of(m_tables->begin(), m_tables->end(),
                                     [number](const CaliTable& table) { return table.number == number; });
    // The missing-number line is added only when the file yielded at least one table.
    if (m_tablesRead > 0 && !present)
        lines << Text(GalvoToolText::kTableNotInFile).arg(number);
    return lines.join(QLatin1Char('\n'));
}
