/*
 * Lays out a dialog for choosing a figure, its geometry, the motion and laser settings and the
 * axis type, and exchanges those values with a logic object that holds the settings and builds the
 * program. Text fields are registered by control id in m_fields and unit labels in m_units, so the
 * fill, read and enable steps walk tables of ids rather than members. ShowSettings copies the
 * logic's settings into the controls; ReadControls copies them back only when every field reads. A
 * figure change enables that figure's fields and redraws the preview quietly, zoom and "preview"
 * redraw it with warnings, and "Generate" reads, builds and closes the dialog on success.
 */
#include "galvo/CustomPictrue.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "galvo/FigurePreviewView.h"
#include "galvo/GalvoToolTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Text id of the warning's title, looked up in AppTexts.
constexpr int kApplicationTitle = 128;

// Control ids of dialog 496.
enum Control : int
{
    kStartX = 1566,
    kStartY = 1567,
    kTargetX = 1568,
    kTargetY = 1569,
    kRadius = 1570,
    kHeight = 1571,
    kWidth = 1572,
    kInterpolation = 1558,
    kTurning = 1575,
    kJumpSpeed = 1560,
    kProcessingSpeed = 1592,
    kFrequency = 1010,
    kPower = 1529,
    kJumpDelay = 1011,
    kEndDelay = 1530,
    kOnDelay = 1012,
    kOffDelay = 1531,
    kFrequencyUnit = 1584,
    kJumpDelayUnit = 1585,
    kOnDelayUnit = 1586,
    kEndDelayUnit = 1587,
    kOffDelayUnit = 1588,
};

// The fixed text loses its trailing zeros and a point left bare: 12.5 shows as "12.5" and 3 as "3"
// rather than "3.000000".
QString Number(double value)
{
    return QString::fromStdString(FormatFixed(value, 6))
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

CCustomPictrue::CCustomPictrue(CAppContext& context, int programNumber, QWidget* parent)
    : QDialog(parent), m_context(context), m_logic(context, programNumber)
{
    setObjectName(QStringLiteral("CCustomPictrue"));
    setProperty("dialogId", 496);
    // Controls must exist before ShowSettings fills them through m_fields.at, which throws for an
    // id never added.
    BuildControls();
    ShowSettings();
    // Runs after ShowSettings so the enabling and the quiet preview follow the loaded figure, and
    // the unit labels get the loaded axis type's text.
    OnFigureChanged();
    OnAxisTypeChanged();
    m_zoom->setFocus();
}

QLineEdit* CCustomPictrue::AddField(int controlId, const QString& text)
{
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QStringLiteral("c%1").arg(controlId));
    edit->setMinimumWidth(70);
    // Registering makes the edit reachable by id from every table below; a second field with the
    // same id would replace the first.
    m_fields[controlId] = edit;
    return edit;
}

QLineEdit* CCustomPictrue::Field(int controlId) const
{
    const auto found = m_fields.find(controlId);
    // Returns nullptr for an unknown id, unlike the m_fields.at lookups used inside the dialog.
    return found == m_fields.end() ? nullptr : found->second;
}

QLabel* CCustomPictrue::UnitLabel(int controlId) const
{
    const auto found = m_units.find(controlId);
    return found == m_units.end() ? nullptr : found->second;
}

void CCustomPictrue::BuildControls()
{
    setWindowTitle(tr("Custom sports program"));
    m_preview = new CFigurePreviewView(this);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildFigureGroup());
    left->addWidget(BuildParameterGroup());
    left->addWidget(m_preview, 1);

    auto* generate = new QPushButton(tr("Generate"), this);
    generate->setObjectName(QStringLiteral("c1562"));
    generate->setDefault(true);
    connect(generate, &QPushButton::clicked, this, &CCustomPictrue::Generate);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(generate);
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(BuildTypeGroup());
    right->addWidget(BuildGeneralGroup());
    right->addWidget(BuildLaserGroup());
    right->addStretch(1);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
}

QWidget* CCustomPictrue::BuildFigureGroup()
{
    auto* group = new QGroupBox(tr("Graphic selection"), this);
    auto* layout = new QGridLayout(group);
    m_figures = new QButtonGroup(this);
    const std::pair<int, QString> figures[] = {{1551, tr("Draw a straight line")},
                                               {1552, tr("Draw circle")},
                                               {1553, tr("Draw rect")},
                                               {1554, tr("Draw runway")}};
    int index = 0;
    for (const auto& [controlId, text] : figures) {
        auto* radio = new QRadioButton(text, group);
        radio->setObjectName(QStringLiteral("c%1").arg(controlId));
        // The button id is the list index, which ShowSettings and ReadControls use as the Figure
        // value, so this list's order is the order of the Figure values.
        m_figures->addButton(radio, index);
        // Two radio buttons per row.
        layout->addWidget(radio, index / 2, index % 2);
        ++index;
    }
    connect(m_figures, &QButtonGroup::idClicked, this, &CCustomPictrue::OnFigureChanged);
    return group;
}

QWidget* CCustomPictrue::BuildParameterGroup()
{
    auto* group = new QGroupBox(tr("Graphic parameters"), this);
    auto* grid = new QGridLayout(group);
    const std::pair<int, QString> fields[] = {
        {kStartX, tr("starting pointX:")}, {kStartY, tr("starting pointY:")},
        {kTargetX, tr("Target pointX:")},  {kTargetY, tr("Target pointY:")},
        {kWidth, tr("Rect Width:")},       {kHeight, tr("Rect Height:")},
        {kRadius, tr("radius:")},
    };
    int cell = 0;
    for (const auto& [controlId, text] : fields) {
        const int row = cell / 2;
        // Each field takes three grid columns, label, edit and "mm", and two fields share a row.
        const int column = (cell % 2) * 3;
        auto* label = new QLabel(text, group);
        QLineEdit* edit = AddField(controlId, QString());
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), group), row, column + 2);
        ++cell;
    }
    m_arcs = new QComboBox(group);
    m_arcs->setObjectName(QStringLiteral("c1573"));
    // The item index is cast to RunwayArcs, so the items follow its values.
    m_arcs->addItems({tr("Vertical"), tr("Horizontal")});
    // The seven fields leave radius alone in the left half of row 3; (7 + 1) / 2 = 4, so the arc
    // direction fills the right half of row 3 and the zoom row goes to row 4.
    const int arcRow = (cell + 1) / 2;
    grid->addWidget(new QLabel(tr("Arc direction:"), group), arcRow - 1, 3);
    grid->addWidget(m_arcs, arcRow - 1, 4, 1, 2);

    m_zoom = new QSlider(Qt::Horizontal, group);
    m_zoom->setObjectName(QStringLiteral("c1590"));
    // Zoom steps 0 to 10; the value goes to the logic by SetZoom and on to the preview.
    m_zoom->setRange(0, 10);
    m_zoom->setPageStep(1);
    m_zoom->setTickPosition(QSlider::TicksBelow);
    m_zoomText = new QLineEdit(group);
    m_zoomText->setObjectName(QStringLiteral("c1591"));
    m_zoomText->setReadOnly(true);
    m_zoomText->setMaximumWidth(48);
    // Each slider move reads the controls and previews with warnings.
    connect(m_zoom, &QSlider::valueChanged, this, &CCustomPictrue::OnZoomChanged);
    auto* preview = new QPushButton(tr("preview"), group);
    preview->setObjectName(QStringLiteral("c1561"));
    preview->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, &CCustomPictrue::Preview);

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(tr("Zoom ratio column:"), group));
    zoomRow->addWidget(m_zoom, 1);
    zoomRow->addWidget(m_zoomText);
    zoomRow->addWidget(preview);
    auto* hint = new QLabel(tr("(5 The default is the original image)"), group);
    hint->setWordWrap(true);
    grid->addLayout(zoomRow, arcRow, 0, 1, 6);
    grid->addWidget(hint, arcRow + 1, 0, 1, 6);
    return group;
}

QWidget* CCustomPictrue::BuildTypeGroup()
{
    auto* group = new QGroupBox(tr("Type selection"), this);
    auto* layout = new QHBoxLayout(group);
    m_axes = new QButtonGroup(this);
    auto* motor = new QRadioButton(tr("Electric machinery"), group);
    motor->setObjectName(QStringLiteral("c1576"));
    auto* galvo = new QRadioButton(tr("Galvanometer"), group);
    galvo->setObjectName(QStringLiteral("c1577"));
    // The button ids are the FigureAxes values, read back by checkedId.
    m_axes->addButton(motor, static_cast<int>(FigureAxes::Motor));
    m_axes->addButton(galvo, static_cast<int>(FigureAxes::Galvanometer));
    layout->addWidget(motor);
    layout->addWidget(galvo);
    layout->addStretch(1);
    connect(m_axes, &QButtonGroup::idClicked, this, &CCustomPictrue::OnAxisTypeChanged);
    return group;
}

QWidget* CCustomPictrue::BuildGeneralGroup()
{
    auto* group = new QGroupBox(tr("General parameter setting"), this);
    auto* grid = new QGridLayout(group);
    m_acceleration = new QCheckBox(tr("Acceleration:"), group);
    m_acceleration->setObjectName(QStringLiteral("c1557"));
    m_speed = new QCheckBox(tr("Speed:"), group);
    m_speed->setObjectName(QStringLiteral("c1559"));
    const struct
    {
        int controlId;
        QString text;
        const char* unit;
    } rows[] = {
        {kInterpolation, tr("Max interpolation acceleration:"), "mm/s^2"},
        {kTurning, tr("Max turning acceleration:"), "mm/s^2"},
        {kJumpSpeed, tr("Jump speed:"), "mm/s"},
        {kProcessingSpeed, tr("Processing speed:"), "mm/s"},
    };
    grid->addWidget(m_acceleration, 0, 0, 1, 3);
    int row = 1;
    for (const auto& spec : rows) {
        // The speed checkbox takes a row of its own just above the jump speed, splitting the two
        // accelerations from the two speeds.
        if (spec.controlId == kJumpSpeed)
            grid->addWidget(m_speed, row++, 0, 1, 3);
        grid->addWidget(new QLabel(spec.text, group), row, 0);
        grid->addWidget(AddField(spec.controlId, QString()), row, 1);
        grid->addWidget(new QLabel(QLatin1String(spec.unit), group), row, 2);
        ++row;
    }
    return group;
}

QWidget* CCustomPictrue::BuildLaserGroup()
{
    auto* group = new QGroupBox(tr("Laser parameter setting"), this);
    auto* grid = new QGridLayout(group);
    const struct
    {
        int controlId;
        QString text;
        int unitId;
    } rows[] = {
        {kFrequency, tr("Frequency:"), kFrequencyUnit},  {kPower, tr("Power:"), 0},
        {kJumpDelay, tr("Jump delay:"), kJumpDelayUnit}, {kEndDelay, tr("End delay:"), kEndDelayUnit},
        {kOnDelay, tr("On delay:"), kOnDelayUnit},       {kOffDelay, tr("Off delay:"), kOffDelayUnit},
    };
    int cell = 0;
    for (const auto& spec : rows) {
        const int row = cell / 2;
        const int column = (cell % 2) * 3;
        grid->addWidget(new QLabel(spec.text, group), row, column);
        grid->addWidget(AddField(spec.controlId, QString()), row, column + 1);
        // Power gets a fixed "%" label with no id; the other units start empty and get their text
        // in OnAxisTypeChanged, and the width of "khz" keeps the column steady when they change.
        auto* unit = new QLabel(spec.unitId == 0 ? QStringLiteral("%") : QString(), group);
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("khz")));
        if (spec.unitId != 0) {
            unit->setObjectName(QStringLiteral("c%1").arg(spec.unitId));
            m_units[spec.unitId] = unit;
        }
        grid->addWidget(unit, row, column + 2);
        ++cell;
    }
    m_laser = new QCheckBox(tr("Turn on laser"), group);
    m_laser->setObjectName(QStringLiteral("c1246"));
    // Six fields fill three rows, and (6 + 1) / 2 = 3 puts the checkbox on the fourth.
    grid->addWidget(m_laser, (cell + 1) / 2, 0, 1, 6);
    return group;
}

void CCustomPictrue::ShowSettings()
{
    const FigureSettings& s = m_logic.Settings();
    const std::pair<int, double> values[] = {
        {kStartX, s.startX},
        {kStartY, s.startY},
        {kTargetX, s.targetX},
        {kTargetY, s.targetY},
        {kRadius, s.radius},
        {kHeight, s.height},
        {kWidth, s.width},
        {kInterpolation, s.interpolationAcceleration},
        {kTurning, s.turningAcceleration},
        {kJumpSpeed, s.jumpSpeed},
        {kProcessingSpeed, s.processingSpeed},
        {kFrequency, s.frequency},
        {kPower, s.power},
    };
    // The real values are shown through Number, the delays below as plain integers.
    for (const auto& [controlId, value] : values)
        m_fields.at(controlId)->setText(Number(value));
    const std::pair<int, std::int32_t> delays[] = {
        {kJumpDelay, s.jumpDelay}, {kEndDelay, s.endDelay}, {kOnDelay, s.onDelay}, {kOffDelay, s.offDelay}};
    for (const auto& [controlId, value] : delays)
        m_fields.at(controlId)->setText(QString::number(value));
    m_figures->button(static_cast<int>(s.figure))->setChecked(true);
    m_axes->button(static_cast<int>(s.axes))->setChecked(true);
    m_arcs->setCurrentIndex(static_cast<int>(s.arcs));
    m_acceleration->setChecked(s.accelerationLines);
    m_speed->setChecked(s.speedLines);
    m_laser->setChecked(s.laserLines);
    // setValue emits valueChanged, and so runs Preview, only when the value differs from the
    // slider's; setting the text here covers the case without a signal, and every field is already
    // filled for the Preview that may run.
    m_zoom->setValue(m_logic.Zoom());
    m_zoomText->setText(QString::number(m_logic.Zoom()));
}

bool CCustomPictrue::ReadControls(bool report)
{
    // A copy is changed, so a field that does not read leaves the logic's settings as they were.
    FigureSettings s = m_logic.Settings();
    const std::pair<int, double*> reals[] = {
        {kStartX, &s.startX},
        {kStartY, &s.startY},
        {kTargetX, &s.targetX},
        {kTargetY, &s.targetY},
        {kRadius, &s.radius},
        {kHeight, &s.height},
        {kWidth, &s.width},
        {kInterpolation, &s.interpolationAcceleration},
        {kTurning, &s.turningAcceleration},
        {kJumpSpeed, &s.jumpSpeed},
        {kProcessingSpeed, &s.processingSpeed},
        {kFrequency, &s.frequency},
        {kPower, &s.power},
    };
    for (const auto& [controlId, target] : reals) {
        QLineEdit* edit = m_fields.at(controlId);
        const std::optional<double> value = ParseDecimalReal(edit->text().toStdString());
        // The first field that does not read stops the reading; disabled fields are read too, so
        // they must still hold a number.
        if (!value)
            return Refuse(report, edit, GalvoToolText::kEnterNumber);
        *target = *value;
    }
    const std::pair<int, std::int32_t*> integers[] = {{kJumpDelay, &s.jumpDelay},
                                                      {kEndDelay, &s.endDelay},
                                                      {kOnDelay, &s.onDelay},
                                                      {kOffDelay, &s.offDelay}};
    for (const auto& [controlId, target] : integers) {
        QLineEdit* edit = m_fields.at(controlId);
        const std::optional<std::int32_t> value = ParseDecimalInt(edit->text().toStdString());
        if (!value)
            return Refuse(report, edit, GalvoToolText::kEnterInteger);
        *target = *value;
    }
    // checkedId is -1 with no button checked, as currentIndex is with no item; max falls back to
    // value 0.
    s.figure = static_cast<Figure>(std::max(0, m_figures->checkedId()));
    s.axes = static_cast<FigureAxes>(std::max(0, m_axes->checkedId()));
    s.arcs = static_cast<RunwayArcs>(std::max(0, m_arcs->currentIndex()));
    s.accelerationLines = m_acceleration->isChecked();
    s.speedLines = m_speed->isChecked();
    s.laserLines = m_laser->isChecked();
    // The settings are stored only after every field has read.
    m_logic.Settings() = s;
    m_logic.SetZoom(m_zoom->value());
    return true;
}

bool CCustomPictrue::Refuse(bool report, QLineEdit* edit, int textId)
{
    // Only a reporting read warns and puts the cursor on the field with its text selected; either
    // way the read fails.
    if (report) {
        m_context.Prompter().Show(AppTexts().Text(kApplicationTitle), GalvoToolTexts().Text(textId),
                                  PromptIcon::Warning);
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

void CCustomPictrue::OnFigureChanged()
{
    const FigureFields fields =
        CCustomPictrueLogic::FieldsOf(static_cast<Figure>(std::max(0, m_figures->checkedId())));
    const std::pair<int, bool> enabled[] = {
        {kStartX, fields.start},   {kStartY, fields.start},  {kTargetX, fields.target},
        {kTargetY, fields.target}, {kRadius, fields.radius}, {kWidth, fields.width},
        {kHeight, fields.height},
    };
    // Fields the figure does not use are disabled but keep their text.
    for (const auto& [controlId, on] : enabled)
        m_fields.at(controlId)->setEnabled(on);
    m_arcs->setEnabled(fields.arcs);
    // A figure change previews without warnings.
    PreviewQuietly();
}

void CCustomPictrue::OnAxisTypeChanged()
{
    const auto axes = static_cast<FigureAxes>(std::max(0, m_axes->checkedId()));
    const bool motor = axes == FigureAxes::Motor;
    m_acceleration->setEnabled(motor);
    m_fields.at(kInterpolation)->setEnabled(motor);
    m_fields.at(kTurning)->setEnabled(motor);
    // Unit texts come from the logic for the chosen axis type; this change does not redraw the
    // preview.
    m_units.at(kFrequencyUnit)->setText(CCustomPictrueLogic::FrequencyUnit(axes));
    for (const int unit : {kJumpDelayUnit, kEndDelayUnit, kOnDelayUnit, kOffDelayUnit})
        m_units.at(unit)->setText(CCustomPictrueLogic::DelayUnit(axes));
}

void CCustomPictrue::OnZoomChanged(int zoom)
{
    m_zoomText->setText(QString::number(zoom));
    Preview();
}

void CCustomPictrue::Preview()
{
    // Reads with warnings and asks CheckPreview; a figure it refuses leaves the view with nullptr
    // instead of the settings.
    if (!ReadControls())
        return;
    const bool drawable = m_logic.CheckPreview();
    m_preview->ShowFigure(drawable ? &m_logic.Settings() : nullptr, m_logic.Zoom());
}

void CCustomPictrue::PreviewQuietly()
{
    // A field that does not read is reported by the user's next action.
    if (!ReadControls(false)) {
        // With a field that does not read, the view still gets the current zoom but no settings.
        m_preview->ShowFigure(nullptr, m_logic.Zoom());
        return;
    }
    // The quiet path asks CanPreview rather than CheckPreview.
    m_preview->ShowFigure(m_logic.CanPreview() ? &m_logic.Settings() : nullptr, m_logic.Zoom());
}

void CCustomPictrue::Generate()
{
    if (!ReadControls())
        return;
    // The dialog closes as accepted only when the logic's result tests true; otherwise it stays
    // open.
    m_program = m_logic.Generate();
    if (m_program)
        accept();
}
