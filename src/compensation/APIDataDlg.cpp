/*
 * Dialog that loads or takes typed interferometer measurements for a compensation target and sends
 * the resulting table to the controller. In file mode, LoadFile picks a reader by extension and
 * shows the table text, point count and step, and the error curves with peak-to-peak values before
 * and after. In manual mode GeneratePoints fills a point list from the number fields. Actual
 * values are typed in an overlay line editor driven by m_pointEditor, and BuildFromList turns the
 * list into a table. The controller's scale ratio, queried at construction and before each file
 * read, feeds the readers and the curves. Download validates the shown text, then sends
 * m_generated.
 */
#include "compensation/APIDataDlg.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "compensation/CompensationTexts.h"
#include "compensation/ErrorPlotView.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcCompensation, "veruda.compensation")

namespace {

// Looks up a user-visible string by its id.
QString Text(int id)
{
    return CompensationTexts().Text(id);
}

} // namespace

CAPIDataDlg::CAPIDataDlg(CAppContext& context, CompensationTargetSource target, QWidget* parent)
    : QDialog(parent), m_context(context), m_target(std::move(target))
{
    setObjectName(QStringLiteral("CAPIDataDlg"));
    setWindowTitle(tr("Interferometer Data"));
    BuildControls();
    resize(900, 640);
    // The ratio is queried before SetManualMode, so the ratio field is filled. The dialog then
    // opens in file mode with the manual controls disabled.
    QueryScaleRatio();
    SetManualMode(false);
}

void CAPIDataDlg::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* sources = new QGroupBox(tr("Data Sources"), this);
    auto* grid = new QGridLayout(sources);
    m_fileMode = new QRadioButton(tr("Load from file"), sources);
    m_manualMode = new QRadioButton(tr("Manual loading"), sources);
    m_loadButton = new QPushButton(tr("Load Interferometer File..."), sources);
    m_path = new QLineEdit(sources);
    m_path->setReadOnly(true);
    m_path->setAlignment(Qt::AlignCenter);
    m_pointCount = new QLineEdit(sources);
    m_ratioEdit = new QLineEdit(sources);
    m_ratioEdit->setReadOnly(true);
    m_step = new QLineEdit(sources);
    // Column 0 holds the row number, column 1 the theoretical value and column 2 the actual value.
    // Only column 2 is edited.
    m_list = new QTableWidget(0, 3, sources);
    m_list->setHorizontalHeaderLabels({QString(), tr("Theoretical value"), tr("Actual value")});
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnWidth(0, 40);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_list->setMinimumHeight(140);
    // The actual values are typed into a line editor of our own, whose keys walk the list.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A child of the viewport, so its geometry is in viewport coordinates, the same as
    // visualItemRect.
    m_cellEditor = new QLineEdit(m_list->viewport());
    m_cellEditor->hide();
    // The editor is filtered for its keys and the viewport for presses outside any cell; both
    // reach eventFilter.
    m_cellEditor->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_generate = new QPushButton(tr("Generate"), sources);
    m_buildTable = new QPushButton(tr("GenerateCaliDate"), sources);
    grid->addWidget(m_fileMode, 0, 0);
    grid->addWidget(m_loadButton, 0, 1, 1, 3);
    grid->addWidget(m_path, 1, 0, 1, 4);
    grid->addWidget(m_manualMode, 2, 0);
    grid->addWidget(new QLabel(tr("Number of points:"), sources), 3, 0);
    grid->addWidget(m_pointCount, 3, 1);
    grid->addWidget(new QLabel(tr("Step:"), sources), 3, 2);
    grid->addWidget(m_step, 3, 3);
    grid->addWidget(new QLabel(tr("Subdivision ratio:"), sources), 4, 0);
    grid->addWidget(m_ratioEdit, 4, 1);
    grid->addWidget(new QLabel(tr("(count/mm)"), sources), 4, 2);
    grid->addWidget(m_list, 5, 0, 1, 4);
    grid->addWidget(m_generate, 6, 0, 1, 2);
    grid->addWidget(m_buildTable, 6, 2, 1, 2);

    auto* data = new QGroupBox(tr("Interference Data"), this);
    auto* dataLayout = new QGridLayout(data);
    m_tableText = new QPlainTextEdit(data);
    m_tableText->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* check = new QPushButton(tr("Validity of calculation data"), data);
    auto* download = new QPushButton(tr("DownLoad Data to Broad Card"), data);
    m_plot = new CErrorPlotView(data);
    m_peakToPeak = new QLabel(data);
    dataLayout->addWidget(m_tableText, 0, 0, 1, 2);
    dataLayout->addWidget(check, 1, 0);
    dataLayout->addWidget(download, 1, 1);
    dataLayout->addWidget(m_plot, 2, 0, 1, 2);
    dataLayout->addWidget(m_peakToPeak, 3, 0, 1, 2);
    dataLayout->setRowStretch(0, 1);
    dataLayout->setRowStretch(2, 2);

    auto* row = new QHBoxLayout;
    row->addWidget(sources, 1);
    row->addWidget(data, 2);
    top->addLayout(row);

    connect(m_fileMode, &QRadioButton::clicked, this, [this] { SetManualMode(false); });
    connect(m_manualMode, &QRadioButton::clicked, this, [this] { SetManualMode(true); });
    connect(m_loadButton, &QPushButton::clicked, this, [this] {
        const QString path = m_context.FileChooser().OpenFile(
            tr("Load Interferometer File..."), {},
            tr("Interferometer data files (*.pos *.rtl *.lin);;All files (*)"));
        // Nothing is loaded when the chooser returns an empty path.
        if (!path.isEmpty())
            LoadFile(path);
    });
    connect(m_generate, &QPushButton::clicked, this, &CAPIDataDlg::GeneratePoints);
    connect(m_buildTable, &QPushButton::clicked, this, &CAPIDataDlg::BuildFromList);
    connect(check, &QPushButton::clicked, this, &CAPIDataDlg::CheckValidity);
    connect(download, &QPushButton::clicked, this, &CAPIDataDlg::Download);
    // A click in column 2 starts editing that row, and a click in any other column cancels
    // editing. The overlay then moves to the row or hides.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2)
            m_pointEditor.Begin(static_cast<std::size_t>(row));
        else
            m_pointEditor.Cancel();
        PlaceCellEditor();
    });
    // Each keystroke goes to the point editor, which holds the text being typed. The table cell
    // changes only after a key handled in HandleCellEditorKey.
    connect(m_cellEditor, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_pointEditor.SetEditorText(text.toStdString()); });
    // Keeps the overlay over its cell while the list scrolls.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &CAPIDataDlg::PlaceCellEditor);
}

bool CAPIDataDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cellEditor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key so neither the line editor nor the dialog acts on it. Other keys
        // get normal handling.
        if (HandleCellEditorKey(key->key(), key->modifiers().testFlag(Qt::ControlModifier)))
            return true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press beside the rows; a press on a cell is answered by cellClicked.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_list->indexAt(mouse->position().toPoint()).isValid()) {
            m_pointEditor.Cancel();
            PlaceCellEditor();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CAPIDataDlg::HandleCellEditorKey(int key, bool ctrl)
{
    // Read before the key acts, because Arrow or Commit can move editing to another row. It is the
    // row being left whose cell text must be refreshed.
    const std::optional<std::size_t> left = m_pointEditor.EditedRow();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_pointEditor.Arrow(key == Qt::Key_Down, ctrl);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_pointEditor.Commit();
        break;
    case Qt::Key_Escape:
        // Ends the editing, not the window.
        m_pointEditor.Cancel();
        break;
    default:
        return false;
    }
    // When no row was being edited, no cell text changes.
    if (left)
        m_list->item(static_cast<int>(*left), 2)
            ->setText(QString::fromStdString(m_pointEditor.CellText(*left)));
    PlaceCellEditor();
    return true;
}

void CAPIDataDlg::PlaceCellEditor()
{
    const std::optional<std::size_t> row = m_pointEditor.EditedRow();
    if (!row) {
        m_cellEditor->hide();
        return;
    }
    QTableWidgetItem* cell = m_list->item(static_cast<int>(*row), 2);
    m_list->scrollToItem(cell);
    const QRect rect = m_list->visualItemRect(cell);
    // The editor takes the cell's rectangle, 15 pixels narrower but at least 20 wide.
    m_cellEditor->setGeometry(rect.x(), rect.y(), std::max(rect.width() - 15, 20), rect.height());
    const QString text = QString::fromStdString(m_pointEditor.EditorText());
    // The text is replaced only when it differs or the editor was hidden; the whole text is then
    // selected either way.
    if (m_cellEditor->text() != text || !m_cellEditor->isVisible())
        m_cellEditor->setText(text);
    m_cellEditor->show();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

int CAPIDataDlg::QueryScaleRatio()
{
    const CompensationTarget target = m_target();
    // Without a usable reply the ratio falls back to 1000. The result is stored in m_ratio and
    // shown in the ratio field.
    m_ratio =
        AxisScaleInReply(AskController(m_context.Link(), AxisScaleQuery(target.motor), 256)).value_or(1000);
    m_ratioEdit->setText(QString::number(m_ratio));
    return m_ratio;
}

void CAPIDataDlg::SetManualMode(bool manual)
{
    m_tableText->clear();
    m_fileMode->setChecked(!manual);
    m_manualMode->setChecked(manual);
    // In file mode these manual controls are disabled; in manual mode the load button and path
    // are. The table text is cleared in both cases.
    for (QWidget* widget : {static_cast<QWidget*>(m_pointCount), static_cast<QWidget*>(m_step),
                            static_cast<QWidget*>(m_generate), static_cast<QWidget*>(m_buildTable),
                            static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_ratioEdit)})
        widget->setEnabled(manual);
    m_loadButton->setEnabled(!manual);
    m_path->setEnabled(!manual);
}

QString CAPIDataDlg::TableText() const
{
    return m_tableText->toPlainText();
}

void CAPIDataDlg::Tell(int textId, int captionId, int icon, const QString& argument)
{
    QString text = Text(textId);
    // The argument fills the text's placeholder only when it is not empty.
    if (!argument.isEmpty())
        text = text.arg(argument);
    m_context.Prompter().Show(Text(captionId), text, static_cast<PromptIcon>(icon));
}

void CAPIDataDlg::LoadFile(const QString& path)
{
    m_path->setText(path);
    using Reader = InterferometerReading (*)(const std::vector<std::string>&, const ReadSettings&);
    Reader reader = nullptr;
    std::size_t capacity = 0;
    // The match is case-sensitive, so a name ending ".POS" is an unknown kind.
    if (path.endsWith(QLatin1String(".pos"))) {
        reader = ReadPosFile;
        capacity = kPosLineCapacity;
    } else if (path.endsWith(QLatin1String(".rtl"))) {
        reader = ReadRtlFile;
        capacity = kRtlLineCapacity;
    } else if (path.endsWith(QLatin1String(".lin"))) {
        reader = ReadLinFile;
        capacity = kLinLineCapacity;
    } else {
        Tell(CompensationText::kUnknownKind, CompensationText::kWarningCaption, int(PromptIcon::Warning),
             path);
        return;
    }
    std::vector<std::string> lines;
    InterferometerReading reading;
    // Line reading can fail first, on open or on exceeding this kind's line capacity. Only on
    // success does the kind's reader run, and its result replaces the whole reading, problem
    // included.
    reading.problem = ReadTextLines(path.toStdString(), capacity, lines);
    if (reading.problem == ReadProblem::None) {
        const CompensationTarget target = m_target();
        // The ratio is queried again, so the reader and the later curves use the controller's
        // current value.
        reading = reader(lines, {target.motor, target.sign, QueryScaleRatio(), target.bidirectional});
    }
    qCInfo(lcCompensation) << "read" << path << "problem" << static_cast<int>(reading.problem) << "points"
                           << reading.pointCount;
    if (reading.problem != ReadProblem::None) {
        ShowReadProblem(reading, path, capacity);
        return;
    }
    ShowReading(reading, path);
}

void CAPIDataDlg::ShowReadProblem(const InterferometerReading& reading, const QString& path,
                                  std::size_t capacity)
{
    const QString name = QFileInfo(path).fileName();
    QString text;
    switch (reading.problem) {
    case ReadProblem::CannotOpen:
        text = Text(CompensationText::kCannotOpen).arg(name);
        break;
    case ReadProblem::TooManyLines:
        text = Text(CompensationText::kTooManyLines).arg(name).arg(capacity);
        break;
    case ReadProblem::NoPoints:
        text = Text(CompensationText::kNoPoints).arg(name);
        break;
    case ReadProblem::TooManyPoints:
        text = Text(CompensationText::kTooManyPoints)
                   .arg(name)
                   .arg(reading.pointCount)
                   .arg(path.endsWith(QLatin1String(".rtl")) ? kRtlTableCapacity : kListTableCapacity);
        break;
    case ReadProblem::TooFewValues:
        text = Text(CompensationText::kTooFewValues)
                   .arg(name)
                   .arg(reading.valuesFound)
                   .arg(reading.valuesNeeded);
        break;
    case ReadProblem::ValueOutOfRange:
        text = Text(CompensationText::kValueOutOfRange).arg(name);
        break;
    case ReadProblem::None:
        // LoadFile never passes a reading without a problem, and no prompt is shown for one.
        return;
    }
    m_context.Prompter().Show(Text(CompensationText::kErrorCaption), text, PromptIcon::Error);
}

void CAPIDataDlg::ShowReading(const InterferometerReading& reading, const QString&)
{
    m_pointCount->setText(QString::number(reading.pointCount));
    m_step->setText(QString::number(reading.step));
    ShowTable(reading.table, reading.runs);
}

void CAPIDataDlg::ShowTable(const std::string& table, const std::vector<std::vector<RunSample>>& runs)
{
    // m_generated is what Download sends, so a later edit of the text box does not change the
    // downloaded table.
    m_generated = table;
    // '\r' is removed only from the shown text; m_generated keeps it.
    m_tableText->setPlainText(QString::fromStdString(table).remove(QLatin1Char('\r')));
    const auto parsed = ParseTableText(table);
    // When the text does not parse, the plot and the label are cleared, but the text and
    // m_generated stay set.
    if (!parsed) {
        m_plot->SetCurves({});
        m_peakToPeak->clear();
        return;
    }
    ErrorCurves curves = ComputeErrorCurves(runs, *parsed, m_ratio);
    m_peakToPeak->setText(Text(CompensationText::kPeakToPeak)
                              .arg(curves.peakToPeakBefore, 0, 'f', 1)
                              .arg(curves.peakToPeakAfter, 0, 'f', 1));
    m_plot->SetCurves(std::move(curves));
}

bool CAPIDataDlg::ReadNumberFields(int& points, int& step)
{
    const auto n = ParseDecimalInt(m_pointCount->text().toStdString());
    const auto d = ParseDecimalInt(m_step->text().toStdString());
    if (!n || !d) {
        m_context.Prompter().Show(Text(CompensationText::kWarningCaption), tr("Please enter a whole number."),
                                  PromptIcon::Warning);
        (n ? m_step : m_pointCount)->setFocus();
        return false;
    }
    points = *n;
    step = *d;
    return true;
}

void CAPIDataDlg::GeneratePoints()
{
    int points = 0;
    int step = 0;
    if (!ReadNumberFields(points, step))
        return;
    // The point count must be from 1 to kListTableCapacity; the step is not range-checked here.
    if (points < 1 || points > kListTableCapacity) {
        Tell(CompensationText::kTooManyPoints, CompensationText::kWarningCaption, int(PromptIcon::Warning),
             tr("(typed)"));
        return;
    }
    m_pointEditor.Reset(points, step);
    ShowPointList();
}

void CAPIDataDlg::ShowPointList()
{
    // Setting the count to 0 first drops every old item before the rows are rebuilt.
    m_list->setRowCount(0);
    const auto cell = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Cells are read-only in the table; values change only through the overlay editor.
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    const auto& points = m_pointEditor.Points();
    m_list->setRowCount(static_cast<int>(points.size()));
    for (std::size_t q = 0; q < points.size(); ++q) {
        const int row = static_cast<int>(q);
        m_list->setItem(row, 0, cell(QString::number(row + 1)));
        // Shows the theoretical value with up to 15 significant digits.
        m_list->setItem(row, 1, cell(QString::number(points[q].theoretical, 'g', 15)));
        m_list->setItem(row, 2, cell(QString::fromStdString(m_pointEditor.CellText(q))));
    }
    PlaceCellEditor();
}

void CAPIDataDlg::BuildFromList()
{
    int points = 0;
    int step = 0;
    if (!ReadNumberFields(points, step))
        return;
    const CompensationTarget target = m_target();
    const BuiltTable built =
        BuildTableFromList(target.motor, points, step, m_ratio, target.sign, m_pointEditor.Points());
    if (built.problem != TableBuildProblem::None) {
        Tell(built.problem == TableBuildProblem::ValueOutOfRange ? CompensationText::kValueOutOfRange
                                                                 : CompensationText::kTooManyPoints,
             CompensationText::kWarningCaption, int(PromptIcon::Warning), tr("the point list"));
        return;
    }
    std::vector<RunSample> run;
    for (int q = 0; q < points; ++q)
        run.push_back({static_cast<double>(target.sign) * q * step,
                       target.sign * std::abs(m_pointEditor.Points()[static_cast<std::size_t>(q)].actual)});
    ShowTable(built.text, {run});
}

int CAPIDataDlg::CheckValidity()
{
    int points = 0;
    int step = 0;
    // Unreadable number fields count as Illegal, which stops Download.
    if (!ReadNumberFields(points, step))
        return static_cast<int>(TableValidity::Illegal);
    const ValidityResult result =
        CheckTableValidity(m_tableText->toPlainText().toStdString(), points, step, m_ratio);
    switch (result.validity) {
    case TableValidity::Empty:
        Tell(CompensationText::kNoData, CompensationText::kErrorCaption, int(PromptIcon::Warning));
        break;
    case TableValidity::Legal:
        Tell(CompensationText::kLegal, CompensationText::kPromptCaption, int(PromptIcon::Information));
        break;
    case TableValidity::Poor:
        Tell(CompensationText::kPoor, CompensationText::kWarningCaption, int(PromptIcon::Warning));
        break;
    case TableValidity::Illegal:
        Tell(CompensationText::kIllegal, CompensationText::kErrorCaption, int(PromptIcon::Error));
        break;
    }
    return static_cast<int>(result.validity);
}

void CAPIDataDlg::Download()
{
    const int validity = CheckValidity();
    // A Poor table is still sent after its warning; Empty and Illegal stop here.
    if (validity != static_cast<int>(TableValidity::Legal) &&
        validity != static_cast<int>(TableValidity::Poor))
        return;
    const bool sent =
        !m_generated.empty() &&
        m_context.Link().DownloadData(m_generated.data(), static_cast<int32_t>(m_generated.size()));
    qCInfo(lcCompensation) << "table download" << (sent ? "done" : "failed") << m_generated.size() << "bytes";
    // Both outcomes are shown with the information icon.
    Tell(sent ? CompensationText::kDownloaded : CompensationText::kDownloadFailed,
         CompensationText::kPromptCaption, int(PromptIcon::Information));
}
