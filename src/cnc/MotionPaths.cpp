/*
 * Builds the CNC analysis dialog around a CMotionPathsLogic object. The widgets pass user actions
 * to the logic, and the logic's signals bring results back into the list, the path view and the
 * status row. Each action that depends on the radios, check boxes or combos first copies them into
 * the logic's choices with ReadChoices. The line list and the path view are tied through the
 * logic's path geometry: a current row highlights that line's segments, and a picked point selects
 * the line of the nearest segment.
 */
#include "cnc/MotionPaths.h"

#include "cad/CadView.h"
#include "cnc/CncTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Buttons never become the dialog's default, so Enter does not press one; keyPressEvent also
// swallows Enter.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Object names let each widget be found by name with findChild.
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Check(const QString& text, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

QLineEdit* ReadOnly(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // These edits only display values that the code sets.
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The builders below connect to m_logic, which is already constructed when the body runs.
MotionPaths::MotionPaths(CAppContext& context, QWidget* parent) : QDialog(parent), m_logic(context)
{
    setWindowTitle(CncTexts().Text(CncTextId::kCaption));
    setSizeGripEnabled(true);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(BuildSourceBox());
    leftLayout->addWidget(BuildFilterBox());
    leftLayout->addWidget(BuildCursorRow());
    // Uniform item sizes let the view skip measuring each row, which keeps a text of a million
    // lines quick to list.
    m_list = new QListView(left);
    m_list->setObjectName(QStringLiteral("lineList"));
    m_list->setUniformItemSizes(true);
    m_list->setModel(&m_model);
    // Lines are only shown, never edited.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leftLayout->addWidget(m_list, 1);

    m_view = new CCadView(this);
    m_view->setObjectName(QStringLiteral("pathView"));
    m_view->setMinimumSize(320, 240);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_view);
    // Extra width goes to the path view, and the list side keeps its size.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setWordWrap(true);
    // The status text can be selected and copied, for example a measured distance.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    // Progress values from the logic are shown on a 0 to 100 scale.
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(200);
    m_cancel = Button(tr("Cancel"), "cancelButton", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1200, 720);

    // The Show slots read the changed state back from the logic instead of taking it from the
    // signal.
    connect(&m_logic, &CMotionPathsLogic::linesChanged, this, &MotionPaths::ShowLines);
    connect(&m_logic, &CMotionPathsLogic::namesChanged, this, &MotionPaths::ShowNames);
    connect(&m_logic, &CMotionPathsLogic::programsChanged, this, &MotionPaths::ShowPrograms);
    connect(&m_logic, &CMotionPathsLogic::statusChanged, this, &MotionPaths::ShowStatus);
    connect(&m_logic, &CMotionPathsLogic::busyChanged, this, &MotionPaths::ShowBusy);
    connect(&m_logic, &CMotionPathsLogic::progressChanged, m_progress, &QProgressBar::setValue);
    connect(&m_logic, &CMotionPathsLogic::drawingReady, this, &MotionPaths::ShowDrawing);
    // Cancel goes straight to the logic; the button is visible only while a job runs.
    connect(m_cancel, &QPushButton::clicked, &m_logic, &CMotionPathsLogic::Cancel);
    // Moving the list's current row highlights that line's segments in the view.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MotionPaths::HighlightLine);
    connect(m_view, &CCadView::cursorMoved, this, [this](QPointF world) {
        // Cursor coordinates are shown with four decimals.
        m_cursorX->setText(QString::asprintf("%.4f", world.x()));
        m_cursorY->setText(QString::asprintf("%.4f", world.y()));
    });
    connect(m_view, &CCadView::pointPicked, this, &MotionPaths::SelectLineAt);
    connect(m_view, &CCadView::distanceMeasured, this, [this](QPointF from, QPointF to, double distance) {
        // From (0, 0) to (3, 4) with distance 5, this fills kDistance as "Distance 5.0000 (dX
        // 3.0000, dY 4.0000)" and replaces the status text.
        m_status->setText(CncTexts()
                              .Text(CncTextId::kDistance)
                              .arg(QString::number(distance, 'f', 4),
                                   QString::number(to.x() - from.x(), 'f', 4),
                                   QString::number(to.y() - from.y(), 'f', 4)));
    });

    // Exercise programs are read at once so the number combo is filled. ShowBusy(false) then hides
    // the progress bar and Cancel, and sets which source buttons are enabled.
    m_logic.LoadExercisePrograms();
    EnableForSource();
    ShowBusy(false);
}

MotionPaths::~MotionPaths() = default;

QWidget* MotionPaths::BuildSourceBox()
{
    auto* box = new QGroupBox(tr("Data source"), this);
    auto* grid = new QGridLayout(box);
    m_source = new QButtonGroup(box);
    // Each radio's button id is its CncSource value, which ReadChoices casts back from checkedId.
    const auto radio = [&](const QString& text, const char* name, CncSource source) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(QLatin1String(name));
        m_source->addButton(button, static_cast<int>(source));
        return button;
    };
    grid->addWidget(radio(tr("file"), "fileRadio", CncSource::File), 0, 0);
    m_fileName = ReadOnly("fileNameEdit", box);
    grid->addWidget(m_fileName, 0, 1, 1, 2);
    m_chooseFile = Button(QStringLiteral("..."), "chooseFileButton", box);
    m_chooseFile->setMaximumWidth(36);
    grid->addWidget(m_chooseFile, 0, 3);

    grid->addWidget(radio(tr("Exercise programs"), "exerciseRadio", CncSource::Exercise), 1, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(tr("Number"), box));
    m_programs = new QComboBox(box);
    m_programs->setObjectName(QStringLiteral("programCombo"));
    m_programs->setMinimumWidth(80);
    numberRow->addWidget(m_programs, 1);
    grid->addLayout(numberRow, 1, 1, 1, 2);
    m_refresh = Button(tr("refresh"), "refreshButton", box);
    grid->addWidget(m_refresh, 1, 3);

    grid->addWidget(radio(tr("LastCNC"), "lastCncRadio", CncSource::LastCnc), 2, 0);
    m_lastCncName = ReadOnly("lastCncNameEdit", box);
    grid->addWidget(m_lastCncName, 2, 1);
    m_chooseLastCnc = Button(QStringLiteral("..."), "chooseLastCncButton", box);
    m_chooseLastCnc->setMaximumWidth(36);
    grid->addWidget(m_chooseLastCnc, 2, 2);
    m_upload = Button(tr("upload"), "uploadButton", box);
    grid->addWidget(m_upload, 2, 3);

    auto* buffers = new QHBoxLayout;
    m_galvo = Check(tr("Galvanometer "), "galvoCheck", box);
    m_motor = Check(tr("Motor"), "motorCheck", box);
    m_flight = Check(tr("2D flight"), "flightCheck", box);
    buffers->addWidget(m_galvo);
    buffers->addWidget(m_motor);
    buffers->addWidget(m_flight);
    buffers->addStretch();
    grid->addLayout(buffers, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    // The dialog starts on the file source with both buffers checked.
    m_source->button(static_cast<int>(CncSource::File))->setChecked(true);
    m_galvo->setChecked(true);
    m_motor->setChecked(true);

    // Choosing a source only changes which buttons are enabled; nothing is read until a button is
    // pressed.
    connect(m_source, &QButtonGroup::idClicked, this, [this] {
        ReadChoices();
        EnableForSource();
    });
    connect(m_chooseFile, &QPushButton::clicked, this, [this] {
        ReadChoices();
        // kFileName and kLastCncName are the same keys ShowNames uses to fill the two name edits.
        m_logic.OpenCncFile(CMotionPathsLogic::kFileName);
    });
    connect(m_chooseLastCnc, &QPushButton::clicked, this, [this] {
        ReadChoices();
        m_logic.OpenCncFile(CMotionPathsLogic::kLastCncName);
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_logic.LoadExercisePrograms(); });
    connect(m_upload, &QPushButton::clicked, this, [this] {
        ReadChoices();
        m_logic.Upload();
    });
    return box;
}

QWidget* MotionPaths::BuildFilterBox()
{
    auto* box = new QGroupBox(tr("filtrate"), this);
    auto* grid = new QGridLayout(box);
    m_machining = Check(tr("Machining paths"), "machiningCheck", box);
    m_movement = Check(tr("Movement paths"), "movementCheck", box);
    m_arrows = Check(tr("arrows"), "arrowsCheck", box);
    m_machining->setChecked(true);
    m_movement->setChecked(true);
    grid->addWidget(m_machining, 0, 0);
    grid->addWidget(m_movement, 0, 1);
    grid->addWidget(m_arrows, 0, 2);

    grid->addWidget(new QLabel(tr("Reading"), box), 1, 0);
    m_reading = new QComboBox(box);
    m_reading->setObjectName(QStringLiteral("readingCombo"));
    // Item data holds the CncReading value as an int, which ReadChoices reads back.
    m_reading->addItem(tr("M-word segments"), static_cast<int>(CncReading::Segments));
    m_reading->addItem(tr("Standard G-code"), static_cast<int>(CncReading::Standard));
    grid->addWidget(m_reading, 1, 1, 1, 2);

    m_paint = Button(tr("paint"), "paintButton", box);
    m_measure = Button(tr("measure"), "measureButton", box);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_paint);
    buttons->addWidget(m_measure);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 0, 1, 3);

    for (QCheckBox* check : {m_machining, m_movement, m_arrows}) {
        // Each of these boxes redraws the lines the logic already holds. This includes arrows,
        // whose setting reaches the view in ShowDrawing through ApplyArrows.
        connect(check, &QCheckBox::clicked, this, [this] {
            ReadChoices();
            m_logic.DrawPaths(m_logic.Lines());
        });
    }
    connect(m_paint, &QPushButton::clicked, this, [this] {
        ReadChoices();
        m_logic.PaintPaths();
    });
    connect(m_measure, &QPushButton::clicked, this, [this] {
        // Focus goes to the view so it receives keyboard input during the measurement.
        m_view->StartDistanceMeasurement();
        m_view->setFocus();
    });
    return box;
}

QWidget* MotionPaths::BuildCursorRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_cursorX = ReadOnly("cursorXEdit", row);
    m_cursorY = ReadOnly("cursorYEdit", row);
    layout->addWidget(new QLabel(QStringLiteral("X"), row));
    layout->addWidget(m_cursorX);
    layout->addWidget(new QLabel(QStringLiteral("Y"), row));
    layout->addWidget(m_cursorY);
    return row;
}

void MotionPaths::ReadChoices()
{
    // Every widget state is copied, so the logic works on one consistent set of choices.
    MotionPathsChoices& choices = m_logic.Choices();
    choices.source = static_cast<CncSource>(m_source->checkedId());
    choices.machining = m_machining->isChecked();
    choices.movement = m_movement->isChecked();
    choices.arrows = m_arrows->isChecked();
    choices.galvo = m_galvo->isChecked();
    choices.motor = m_motor->isChecked();
    choices.flight = m_flight->isChecked();
    choices.reading = static_cast<CncReading>(m_reading->currentData().toInt());
    // The program number is taken as the combo's text, in the form ProgramNumbers listed it.
    choices.program = m_programs->currentText();
}

void MotionPaths::EnableForSource()
{
    const CncSource source = m_logic.Choices().source;
    const bool busy = m_logic.IsBusy();
    // Each source's buttons are enabled only for that source and only while no job runs.
    m_chooseFile->setEnabled(!busy && source == CncSource::File);
    m_refresh->setEnabled(!busy && source == CncSource::Exercise);
    m_chooseLastCnc->setEnabled(!busy && source == CncSource::LastCnc);
    m_upload->setEnabled(!busy && source == CncSource::LastCnc);
}

void MotionPaths::ShowLines()
{
    // Setting a new text resets the list view's rows.
    m_model.SetText(m_logic.ListedLines());
}

void MotionPaths::ShowNames()
{
    m_fileName->setText(m_logic.NameText(CMotionPathsLogic::kFileName));
    m_lastCncName->setText(m_logic.NameText(CMotionPathsLogic::kLastCncName));
}

void MotionPaths::ShowPrograms()
{
    m_programs->clear();
    for (const std::string& number : m_logic.ProgramNumbers()) {
        m_programs->addItem(QString::fromStdString(number));
    }
    // The first number is selected, or none when the list is empty.
    m_programs->setCurrentIndex(m_programs->count() > 0 ? 0 : -1);
}

void MotionPaths::ShowStatus()
{
    m_status->setText(m_logic.StatusText());
}

void MotionPaths::ShowBusy(bool busy)
{
    // Progress and Cancel show only during a job, while paint and the filter boxes wait for the
    // job to end.
    m_progress->setVisible(busy);
    m_cancel->setVisible(busy);
    m_paint->setEnabled(!busy);
    for (QCheckBox* check : {m_machining, m_movement, m_arrows}) {
        check->setEnabled(!busy);
    }
    // Source buttons also follow the busy state, through EnableForSource.
    EnableForSource();
}

void MotionPaths::ShowDrawing()
{
    // Nothing happens when the logic has no drawing to hand over.
    std::optional<cad::CDrawing> drawing = m_logic.TakeDrawing();
    if (!drawing) {
        return;
    }
    // The old highlight is cleared first, since its vertex range belongs to the drawing being
    // replaced.
    m_view->ClearHighlight();
    m_view->SetDrawing(std::move(*drawing));
    // Arrows are set before the zoom and redraw, so the first paint shows them as chosen.
    ApplyArrows();
    m_view->ZoomToFit();
    m_view->Redraw();
}

void MotionPaths::ApplyArrows()
{
    m_view->SetDirectionArrowsShown(m_logic.Choices().arrows);
}

void MotionPaths::HighlightLine(const QModelIndex& index)
{
    if (!index.isValid()) {
        m_view->ClearHighlight();
        return;
    }
    // The list row is used as the line index into the path geometry; a line with no segments
    // clears the highlight.
    const auto range = m_logic.Paths().SegmentsOfLine(static_cast<std::uint32_t>(index.row()));
    if (!range) {
        m_view->ClearHighlight();
        return;
    }
    m_view->HighlightVertexRange(range->polyline, range->first, range->last);
}

void MotionPaths::SelectLineAt(QPointF world)
{
    // Points picked while measuring leave the list alone.
    if (m_view->IsMeasuring()) {
        return;
    }
    // The world point is turned into view coordinates, so the 8.0 radius is in view coordinates
    // rather than drawing units.
    const auto hit = m_view->NearestSegment(m_view->WorldToView({world.x(), world.y()}), 8.0);
    if (!hit) {
        return;
    }
    const auto line = m_logic.Paths().LineOfSegment(hit->polyline, hit->firstVertex);
    // A line past the list's last row is ignored.
    if (!line || static_cast<int>(*line) >= m_model.rowCount()) {
        return;
    }
    const QModelIndex index = m_model.index(static_cast<int>(*line));
    // When this changes the current row, currentChanged fires and HighlightLine marks the picked
    // line's segments.
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void MotionPaths::keyPressEvent(QKeyEvent* event)
{
    // Escape ends the view's running command instead of closing the dialog, as QDialog would.
    if (event->key() == Qt::Key_Escape) {
        m_view->EndRunningCommand();
        event->accept();
        return;
    }
    // Enter and Return are swallowed, so they neither close the dialog nor press a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
