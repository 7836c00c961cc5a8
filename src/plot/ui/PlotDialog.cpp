/*
 * Builds the plot pane's widgets and connects them to a CPlotDialogLogic: the CAD view with a
 * status row on the left, and a tab widget on the right holding the plot controls and the
 * parameter panel. Most button handlers first copy the widget values into the logic with
 * ReadFields and then call an action, passing the view's aspect ratio. The logic answers through
 * signals that update the status, progress, busy state and fields, and through plotReady, after
 * which ShowPlot takes the result into the view and keeps its annotations for the overlay painter.
 * Controls get object names made from numeric ids, and ConnectControls finds them by those names,
 * so it must run after BuildControls. A test run in the parameter panel streams path rows that a
 * single-shot timer batches into the view, and the run ends in an upload and a plot.
 */
#include "plot/ui/PlotDialog.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "cad/CadView.h"
#include "plot/base/PlotPresets.h"
#include "plot/core/PlotTexts.h"
#include "plot/draw/PlotDrawing.h"
#include "plot/draw/PlotSvg.h"
#include "plot/panel/PlotParamPanel.h"
#include "plot/render/PlotImage.h"
#include "plot/render/PlotOverlayPainter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Object names are "c" followed by the id, e.g. 1164 gives "c1164". Control() searches for the
// same name, so an id is meant to be used by one widget only.
QString IdName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

QString Latin(std::string_view text)
{
    // The explicit length means the string_view needs no terminating null.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A swatch showing a curve's colour.
QLabel* Swatch(int id, const QString& text, const QColor& colour, QWidget* parent)
{
    auto* swatch = new QLabel(text, parent);
    swatch->setObjectName(IdName(id));
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setMinimumWidth(48);
    // colour.name() gives the "#rrggbb" form, e.g. "#00ff00" for the green swatch.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(colour.name()));
    return swatch;
}

double FieldValue(const QLineEdit* edit)
{
    bool ok = false;
    // The C locale is used so that '.' is the decimal point whatever the system locale is. Empty
    // or unparseable text gives 0.0.
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    return ok ? value : 0.0;
}

QString FieldText(double value)
{
    // This is written in the same C locale that FieldValue reads, with up to 10 significant
    // digits: 2.5 becomes "2.5", and 1e-12 stays in exponent form.
    return QLocale::c().toString(value, 'g', 10);
}

// The button id of the one preset that is created and connected but never shown.
constexpr int kHiddenPreset = 1514;
constexpr int kViewMinWidth = 400;
constexpr int kViewMinHeight = 380;
// Ten frames a second follow a path well; the polls come faster than that.
constexpr int kLiveRedrawMs = 100;

} // namespace

// The order matters. The widgets must exist before ConnectControls looks them up by name, and
// ShowFields copies the logic's fields into widgets that are already built.
CPlotDialog::CPlotDialog(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent), m_logic(context), m_context(context)
{
    setObjectName(QStringLiteral("CPlotDialog"));
    BuildControls();
    ConnectControls();
    AddParamPanel();
    m_logic.ReadAxisScales();
    ShowFields();
    // The size of the full content is given to the scroll dialog, so it can tell when to scroll.
    SetFullSize(Content()->sizeHint());
}

CPlotDialog::~CPlotDialog()
{
    // The worker's last queued calls must not reach the controls as they go.
    m_logic.disconnect(this);
    // The panel's logic also sends queued signals into this dialog, so it is disconnected as well.
    if (m_paramPanel != nullptr)
        m_paramPanel->Logic().disconnect(this);
}

QSize CPlotDialog::sizeHint() const
{
    return Content()->sizeHint();
}

QWidget* CPlotDialog::Control(int id) const
{
    return Content()->findChild<QWidget*>(IdName(id));
}

QPushButton* CPlotDialog::AddButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(IdName(id));
    // Without auto-default, Enter does not click the button that has focus.
    button->setAutoDefault(false);
    return button;
}

QComboBox* CPlotDialog::AddList(int id, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(IdName(id));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

void CPlotDialog::BuildControls()
{
    QWidget* content = Content();
    auto* columns = new QHBoxLayout(content);

    auto* left = new QVBoxLayout;
    m_view = new CCadView(content);
    m_view->setObjectName(IdName(1193));
    m_view->setMinimumSize(kViewMinWidth, kViewMinHeight);
    // The overlay is painted only while a plot is shown. StartLivePath clears m_hasPlot, so axes
    // from an earlier plot do not cover a live path.
    m_view->SetOverlayPainter([this](QPainter& painter, const cad::CViewTransform& view) {
        if (m_hasPlot)
            PaintPlotOverlay(painter, m_annotations, view);
    });
    // Stretch 1 for the view's column and none for the tabs gives all spare width to the view.
    left->addWidget(m_view, 1);
    left->addWidget(BuildStatusRow(content));
    columns->addLayout(left, 1);

    // The plot controls and the parameter panel share one column as two
    // pages, so that the view keeps most of a small screen.
    m_pages = new QTabWidget(content);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Room to spare goes to the view.
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* plotPage = new QWidget(m_pages);
    auto* controls = new QVBoxLayout(plotPage);
    // The plot and configuration groups share this container, so ShowBusy can disable them
    // together. The motor and measuring groups stay enabled while work runs.
    m_workControls = new QWidget(plotPage);
    auto* work = new QVBoxLayout(m_workControls);
    work->setContentsMargins(0, 0, 0, 0);
    work->addWidget(BuildPlotGroup(m_workControls));
    work->addWidget(BuildConfigurationGroup(m_workControls));
    controls->addWidget(BuildMotorGroup(plotPage));
    controls->addWidget(m_workControls);
    controls->addWidget(BuildMeasuringGroup(plotPage));
    controls->addStretch(1);
    m_pages->addTab(plotPage, tr("Plot"));
    columns->addWidget(m_pages);
}

QWidget* CPlotDialog::BuildStatusRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_status = new QLabel(row);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    // Lets the user select and copy status or error text.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("progress"));
    // QProgressBar ignores values outside 0 to 100, so progressChanged values are expected in that
    // range.
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(160);
    m_cancel = new QPushButton(tr("Cancel"), row);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_status, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel);
    // Both are shown only while ShowBusy reports work in progress.
    m_progress->hide();
    m_cancel->hide();
    return row;
}

QWidget* CPlotDialog::BuildMotorGroup(QWidget* parent)
{
    auto* group = new QGroupBox(tr("Motor"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Position"), group), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("X-axis:"), group), 1, 0);
    m_cursorX = new QLineEdit(group);
    m_cursorX->setObjectName(IdName(1161));
    m_cursorX->setReadOnly(true);
    grid->addWidget(m_cursorX, 1, 1);
    grid->addWidget(new QLabel(tr("Y-axis:"), group), 2, 0);
    m_cursorY = new QLineEdit(group);
    m_cursorY->setObjectName(IdName(1162));
    m_cursorY->setReadOnly(true);
    grid->addWidget(m_cursorY, 2, 1);
    return group;
}

QWidget* CPlotDialog::BuildPlotGroup(QWidget* parent)
{
    auto* group = new QGroupBox(tr("Plot"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(AddButton(1164, tr("Upload data"), group), 0, 0);
    grid->addWidget(AddButton(1366, tr("Export data"), group), 0, 1);
    grid->addWidget(AddButton(1367, tr("Import data"), group), 0, 2);
    grid->addWidget(AddButton(1165, tr("Plot"), group), 0, 3);

    m_vertical1 = AddList(1189, group);
    m_vertical2 = AddList(1190, group);
    // Both vertical lists have the same items in the same order, so an index means the same
    // quantity in either list.
    for (int index = 0; index < kVerticalCount; ++index) {
        m_vertical1->addItem(Latin(VerticalName(index)));
        m_vertical2->addItem(Latin(VerticalName(index)));
    }
    m_horizontal1 = AddList(1191, group);
    for (int index = 0; index < kHorizontal1Count; ++index)
        m_horizontal1->addItem(Latin(HorizontalName(static_cast<Horizontal>(index))));
    m_horizontal2 = AddList(1192, group);
    for (int index = 0; index < kHorizontal2Count; ++index)
        m_horizontal2->addItem(Latin(HorizontalName(static_cast<Horizontal>(index + 1))));
    m_useVertical2 = new QCheckBox(tr("vertical axis2:"), group);
    m_useVertical2->setObjectName(IdName(1166));
    m_useHorizontal2 = new QCheckBox(tr("horizontal axis2"), group);
    m_useHorizontal2->setObjectName(IdName(1167));

    grid->addWidget(new QLabel(tr("vertical axis1:"), group), 1, 0);
    grid->addWidget(m_vertical1, 1, 1);
    // The two swatches are fixed labels for the colours of the first and second curve. They do not
    // follow any setting.
    grid->addWidget(Swatch(1194, tr("green"), QColor(0, 255, 0), group), 1, 2);
    grid->addWidget(m_useVertical2, 2, 0);
    grid->addWidget(m_vertical2, 2, 1);
    grid->addWidget(Swatch(1195, tr("red"), QColor(255, 0, 0), group), 2, 2);
    grid->addWidget(new QLabel(tr("horizontal axis1:"), group), 3, 0);
    grid->addWidget(m_horizontal1, 3, 1);
    grid->addWidget(m_useHorizontal2, 4, 0);
    grid->addWidget(m_horizontal2, 4, 1);
    return group;
}

QWidget* CPlotDialog::BuildConfigurationGroup(QWidget* parent)
{
    auto* group = new QGroupBox(tr("Configuration"), parent);
    auto* layout = new QVBoxLayout(group);
    auto* presets = new QGridLayout;
    int slot = 0;
    for (const PlotPreset& preset : PlotPresets()) {
        QPushButton* button = AddButton(preset.buttonId, Latin(preset.name), group);
        // "Acceleration" stays hidden and takes no place in the grid.
        if (preset.buttonId == kHiddenPreset) {
            button->hide();
        } else {
            // Three buttons per row: slots 0 to 2 fill row 0, and slot 3 starts row 1 at column 0.
            // The hidden preset takes no slot.
            presets->addWidget(button, slot / 3, slot % 3);
            ++slot;
        }
        // The id is captured by value, so each button applies its own preset, using the fields and
        // aspect ratio as they are when it is clicked.
        connect(button, &QPushButton::clicked, this, [this, id = preset.buttonId] {
            ReadFields();
            m_logic.ApplyPreset(id, ViewAspect());
        });
    }
    layout->addLayout(presets);

    auto* phase = new QGridLayout;
    phase->addWidget(AddButton(1635, tr("Calculate Phase"), group), 0, 0, 1, 3);
    // One validator is shared by both delay fields and set to the C locale, so it accepts the same
    // form that FieldValue parses.
    auto* validator = new QDoubleValidator(group);
    validator->setLocale(QLocale::c());
    // The lambda captures phase, group and validator by reference. It is safe to call only while
    // this function runs.
    const auto addDelay = [&](int row, int id, const QString& label) {
        phase->addWidget(new QLabel(label, group), row, 0);
        auto* edit = new QLineEdit(QStringLiteral("0"), group);
        edit->setObjectName(IdName(id));
        edit->setValidator(validator);
        phase->addWidget(edit, row, 1);
        phase->addWidget(new QLabel(tr("ms"), group), row, 2);
        return edit;
    };
    m_delay1 = addDelay(1, 1636, tr("Axis1"));
    m_delay2 = addDelay(2, 1637, tr("Axis2"));
    m_usePhase = new QCheckBox(tr("Use Phase"), group);
    m_usePhase->setObjectName(IdName(1639));
    phase->addWidget(m_usePhase, 3, 0, 1, 3);
    layout->addLayout(phase);

    auto* units = new QHBoxLayout;
    units->addWidget(new QLabel(tr("unit:"), group));
    m_count = new QRadioButton(tr("count"), group);
    m_count->setObjectName(IdName(1437));
    m_mm = new QRadioButton(tr("mm"), group);
    m_mm->setObjectName(IdName(1438));
    // The button group makes the two radio buttons exclusive. Which one starts checked is set by
    // ShowFields.
    auto* unitGroup = new QButtonGroup(group);
    unitGroup->addButton(m_count);
    unitGroup->addButton(m_mm);
    units->addWidget(m_count);
    units->addWidget(m_mm);
    units->addStretch(1);
    layout->addLayout(units);
    return group;
}

QWidget* CPlotDialog::BuildMeasuringGroup(QWidget* parent)
{
    auto* group = new QGroupBox(tr("Measuring"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(AddButton(1362, tr("Distance"), group), 0, 0);
    grid->addWidget(AddButton(1364, tr("Move sequence"), group), 0, 1, 1, 2);
    m_differentTime = AddButton(1432, tr("Different time"), group);
    grid->addWidget(m_differentTime, 1, 0);
    m_timeDifference = new QLineEdit(QStringLiteral("0"), group);
    m_timeDifference->setObjectName(IdName(1433));
    m_timeDifference->setReadOnly(true);
    grid->addWidget(m_timeDifference, 1, 1);
    m_timeUnit = new QLabel(tr("ms"), group);
    m_timeUnit->setObjectName(IdName(1434));
    grid->addWidget(m_timeUnit, 1, 2);
    // These stay hidden until ShowPlot shows them for a plot over time.
    m_differentTime->hide();
    m_timeDifference->hide();
    m_timeUnit->hide();
    auto* exports = new QHBoxLayout;
    // These ids are negative, so their names are "c-7201" and "c-7202". They are connected here
    // directly rather than through Control().
    QPushButton* image = AddButton(-7201, tr("Export image..."), group);
    QPushButton* csv = AddButton(-7202, tr("Export CSV..."), group);
    exports->addWidget(image);
    exports->addWidget(csv);
    grid->addLayout(exports, 2, 0, 1, 3);
    connect(image, &QPushButton::clicked, this, &CPlotDialog::ExportImage);
    connect(csv, &QPushButton::clicked, this, [this] { m_logic.ExportCsv(); });
    return group;
}

void CPlotDialog::ConnectControls()
{
    // The sender is found by name. If the id matched no push button, the cast gives null and that
    // connection fails.
    const auto onClick = [this](int id, auto&& action) {
        connect(qobject_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, action);
    };
    // Upload and import start without ReadFields. Plot, export, phase and preset actions copy the
    // current selections first.
    onClick(1164, [this] { m_logic.Upload(); });
    onClick(1366, [this] {
        ReadFields();
        m_logic.ExportData();
    });
    onClick(1367, [this] { m_logic.ImportData(ViewAspect()); });
    onClick(1165, [this] {
        ReadFields();
        m_logic.Plot(ViewAspect());
    });
    onClick(1635, [this] {
        ReadFields();
        m_logic.CalculatePhase(ViewAspect());
    });
    // Distance measuring starts in both the logic and the view. Each point picked in the view then
    // passes only its x to the logic.
    onClick(1362, [this] {
        m_logic.StartMeasuring();
        m_view->StartDistanceMeasurement();
    });
    onClick(1432, [this] { ShowDifferentTime(); });
    // This only switches on the direction arrows of the drawing already shown. ShowPlot and
    // StartLivePath switch them off again.
    onClick(1364, [this] {
        m_view->SetDirectionArrowsShown(true);
        m_view->Redraw();
    });
    // clicked, unlike toggled, is not emitted by setChecked, so ShowFields does not start a phase
    // calculation.
    connect(m_usePhase, &QCheckBox::clicked, this, [this] {
        ReadFields();
        m_logic.UsePhaseClicked(ViewAspect());
    });
    // toggled also fires when ShowFields changes the check state, which only reruns the enabling.
    connect(m_useVertical2, &QCheckBox::toggled, this, &CPlotDialog::FollowVertical2Check);
    connect(m_useHorizontal2, &QCheckBox::toggled, this, &CPlotDialog::FollowVertical2Check);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.Cancel(); });

    connect(m_view, &CCadView::cursorMoved, this, &CPlotDialog::ShowCursor);
    connect(m_view, &CCadView::cursorLeft, this, [this] {
        m_cursorX->clear();
        m_cursorY->clear();
    });
    // Only the world x coordinate is passed on; y is dropped.
    connect(m_view, &CCadView::pointPicked, this, [this](QPointF world) { m_logic.PointPicked(world.x()); });

    connect(&m_logic, &CPlotDialogLogic::statusChanged, m_status, &QLabel::setText);
    connect(&m_logic, &CPlotDialogLogic::progressChanged, m_progress, &QProgressBar::setValue);
    connect(&m_logic, &CPlotDialogLogic::busyChanged, this, &CPlotDialog::ShowBusy);
    connect(&m_logic, &CPlotDialogLogic::fieldsChanged, this, &CPlotDialog::ShowFields);
    connect(&m_logic, &CPlotDialogLogic::plotReady, this, &CPlotDialog::ShowPlot);
}

void CPlotDialog::ReadFields()
{
    // Starts from the logic's current fields, so members that no widget shows keep their values.
    PlotFields fields = m_logic.Fields();
    fields.selection.vertical1 = m_vertical1->currentIndex();
    fields.selection.vertical2 = m_vertical2->currentIndex();
    fields.selection.horizontal1 = static_cast<Horizontal>(m_horizontal1->currentIndex());
    fields.selection.horizontal2 = m_horizontal2->currentIndex();
    fields.selection.useVertical2 = m_useVertical2->isChecked();
    fields.selection.useHorizontal2 = m_useHorizontal2->isChecked();
    // Any state other than "count" checked, including neither button checked, is read as
    // millimetres.
    fields.unit = m_count->isChecked() ? PlotUnit::Count : PlotUnit::Millimetre;
    fields.delay1 = FieldValue(m_delay1);
    fields.delay2 = FieldValue(m_delay2);
    fields.usePhase = m_usePhase->isChecked();
    m_logic.SetFields(fields);
}

void CPlotDialog::ShowFields()
{
    const PlotFields& fields = m_logic.Fields();
    m_vertical1->setCurrentIndex(fields.selection.vertical1);
    m_vertical2->setCurrentIndex(fields.selection.vertical2);
    m_horizontal1->setCurrentIndex(static_cast<int>(fields.selection.horizontal1));
    m_horizontal2->setCurrentIndex(fields.selection.horizontal2);
    m_useVertical2->setChecked(fields.selection.useVertical2);
    m_useHorizontal2->setChecked(fields.selection.useHorizontal2);
    (fields.unit == PlotUnit::Count ? m_count : m_mm)->setChecked(true);
    m_delay1->setText(FieldText(fields.delay1));
    m_delay2->setText(FieldText(fields.delay2));
    m_usePhase->setChecked(fields.usePhase);
    // Called directly because setChecked with an unchanged state emits no toggled signal.
    FollowVertical2Check();
}

void CPlotDialog::FollowVertical2Check()
{
    // The second vertical list and the second horizontal check box depend on the second vertical
    // check. The second horizontal list needs both checks: for example, with vertical2 unchecked
    // and horizontal2 checked, the list stays disabled.
    const bool second = m_useVertical2->isChecked();
    m_vertical2->setEnabled(second);
    m_useHorizontal2->setEnabled(second);
    m_horizontal2->setEnabled(second && m_useHorizontal2->isChecked());
}

double CPlotDialog::ViewAspect() const
{
    return m_view->AspectRatio();
}

void CPlotDialog::ShowPlot()
{
    // TakeResult yields nothing when no result is waiting. In that case the view and the overlay
    // are left as they are.
    std::optional<PlotResult> result = m_logic.TakeResult();
    if (!result)
        return;
    m_annotations = result->annotations;
    m_hasPlot = true;
    m_view->SetDirectionArrowsShown(false);
    m_view->SetDrawing(std::move(result->drawing));
    // An empty zoom rectangle keeps the view's current zoom.
    if (!result->zoom.IsEmpty())
        m_view->ZoomToRect(result->zoom);
    m_view->Redraw();
    // The time-difference button, field and unit are shown only for a plot over time.
    const bool overTime = result->overTime;
    m_differentTime->setVisible(overTime);
    m_timeDifference->setVisible(overTime);
    m_timeUnit->setVisible(overTime);
}

void CPlotDialog::ShowCursor(QPointF world)
{
    // Along a time axis the read-out gives the time, not the stretched x.
    const double factor = m_logic.LastPlotOverTime() ? m_logic.TimeFactor() : 1.0;
    // For example, with a time factor of 2, a world x of 10 is shown as 5.0000. y is shown
    // unscaled.
    m_cursorX->setText(QString::asprintf("%.4f", world.x() / factor));
    m_cursorY->setText(QString::asprintf("%.4f", world.y()));
}

void CPlotDialog::ShowDifferentTime()
{
    // The time difference is shown with three decimals.
    m_timeDifference->setText(QString::asprintf("%.3f", m_logic.DifferentTime()));
}

void CPlotDialog::ShowBusy(bool busy)
{
    // Only the plot and configuration groups are disabled; Cancel and the progress bar appear in
    // the status row.
    m_workControls->setEnabled(!busy);
    m_progress->setVisible(busy);
    m_cancel->setVisible(busy);
    // The panel stays usable: its "Stop" must reach the motors whatever the plot does.
}

void CPlotDialog::AddParamPanel()
{
    // The panel becomes the second tab, beside the plot controls.
    m_paramPanel = new CPlotParamPanel(m_context, m_pages);
    m_pages->addTab(m_paramPanel, tr("Tuning and test run"));

    // Single-shot: the first point of a burst starts the timer, and the timeout draws everything
    // gathered since.
    m_liveRedraw.setSingleShot(true);
    m_liveRedraw.setInterval(kLiveRedrawMs);
    connect(&m_liveRedraw, &QTimer::timeout, this, &CPlotDialog::ShowLivePath);
    CPlotParamPanelLogic& test = m_paramPanel->Logic();
    connect(&test, &CPlotParamPanelLogic::testRunStarted, this, &CPlotDialog::StartLivePath);
    connect(&test, &CPlotParamPanelLogic::pathRowAdded, this, &CPlotDialog::AddLivePoint);
    connect(&test, &CPlotParamPanelLogic::testRunEnded, this, &CPlotDialog::PlotTestRun);
    // The running time comes from this dialog's logic and is shown by the panel.
    connect(&m_logic, &CPlotDialogLogic::runningTimeChanged, m_paramPanel, &CPlotParamPanel::SetRunningTime);
}

void CPlotDialog::StartLivePath()
{
    // The path is in the axes' units, not the last plot's: that plot, its
    // axes and its zoom would only hide it.
    m_liveRedraw.stop();
    // Clears points from an earlier run, and any redraw still pending for them.
    m_livePath.Reset();
    m_hasPlot = false;
    m_status->clear(); // it told of that plot
    cad::CDrawing& drawing = m_view->Drawing();
    // Only the two curve layers of the view's drawing are cleared. Other layers of the drawing are
    // kept.
    const PlotLayers layers = AddPlotLayers(drawing);
    drawing.ClearLayer(layers.curve1);
    drawing.ClearLayer(layers.curve2);
    m_view->SetDirectionArrowsShown(false);
    m_view->Redraw();
}

void CPlotDialog::AddLivePoint(const PathRow& row)
{
    // A laser counts as on only when its value is exactly 1.
    m_livePath.Add(row.x, row.y, row.laser1 == 1, row.laser2 == 1);
    // A timer that is already running is not restarted, so rows arriving every 10 ms still give
    // one redraw about every 100 ms, instead of being put off until they stop.
    if (!m_liveRedraw.isActive())
        m_liveRedraw.start();
}

void CPlotDialog::ShowLivePath()
{
    // This is stopped because PlotTestRun also calls ShowLivePath directly while a timeout may
    // still be pending.
    m_liveRedraw.stop();
    cad::CDrawing& drawing = m_view->Drawing();
    // When Flush reports nothing drawn, the zoom and the redraw are skipped. Otherwise the view is
    // fitted again each time, so the growing path stays in sight.
    if (!m_livePath.Flush(drawing, AddPlotLayers(drawing).curve1))
        return;
    m_view->ZoomToFit();
    m_view->Redraw();
}

void CPlotDialog::PlotTestRun()
{
    // Draws the last rows before the upload and plot start.
    ShowLivePath();
    m_logic.UploadThenPlot(ViewAspect());
}

void CPlotDialog::ExportImage()
{
    if (!m_hasPlot) {
        m_status->setText(PlotTexts().Text(PlotText::kNothingPlotted));
        return;
    }
    // ";;" separates the filters for the file chooser; PNG is listed first.
    const QString filter = PlotTexts().Text(PlotText::kPngFilter) + QStringLiteral(";;") +
                           PlotTexts().Text(PlotText::kSvgFilter);
    const QString path = m_context.FileChooser().SaveFile(
        PlotTexts().Text(PlotText::kImageTitle), QStringLiteral("Plot.png"), filter, QStringLiteral(".png"));
    // An empty path means the save was cancelled, and then nothing is written or reported.
    if (!path.isEmpty())
        SaveImage(path);
}

bool CPlotDialog::SaveImage(const QString& path)
{
    QString reason;
    bool saved = false;
    // Only an "svg" suffix, in any case, gives SVG. Any other suffix, or none, is saved as PNG.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        const std::string svg = PlotToSvg(m_view->Drawing(), m_view->Transform(), m_annotations);
        QFile file(path);
        saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size());
        reason = file.errorString();
    } else {
        saved = SavePlotPng(m_view->Drawing(), m_view->Transform(), m_annotations, path, &reason);
    }
    // Both outcomes are reported in the status line, the failure with the path and the reason.
    m_status->setText(saved ? PlotTexts().Text(PlotText::kImageSaved).arg(path)
                            : PlotTexts().Text(PlotText::kExportFailed).arg(path, reason));
    return saved;
}

void CPlotDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape belong to no button of this window.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CScrollDialog::keyPressEvent(event);
}
