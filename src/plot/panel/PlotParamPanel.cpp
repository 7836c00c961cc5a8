/*
 * Lays out the parameter panel's widgets and hands each button to CPlotParamPanelLogic, which owns
 * the values and the state. Buttons that send values first pass every edit's text through
 * TakeFields and stop when it returns false. The logic answers through fieldsChanged and
 * stateChanged, which repaint the edits, the test controls and the status line. The first show
 * triggers one quiet read.
 */
#include "plot/panel/PlotParamPanel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

CPlotParamPanel::CPlotParamPanel(CAppContext& context, QWidget* parent)
    : QWidget(parent), m_logic(context, this)
{
    setObjectName(QStringLiteral("CPlotParamPanel"));

    m_axis = new QSpinBox(this);
    m_axis->setObjectName(QStringLiteral("c1044"));
    // Wrapping makes a step past kMaxAxis land on kMinAxis, and a step below kMinAxis land on
    // kMaxAxis.
    m_axis->setRange(CPlotParamPanelLogic::kMinAxis, CPlotParamPanelLogic::kMaxAxis);
    // The value is set before the connection below, so building the panel sends no SetAxis.
    m_axis->setValue(m_logic.Axis());
    m_axis->setWrapping(true);
    m_axis->setMinimumWidth(60);
    auto* axisRow = new QHBoxLayout;
    axisRow->addWidget(new QLabel(tr(" Axis number:"), this));
    axisRow->addWidget(m_axis);
    axisRow->addStretch(1);
    axisRow->addWidget(MakeButton(tr("Read all parameter"), 100, &CPlotParamPanel::ReadAll));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(axisRow);
    // The two groups cover rows [0, kPidCount) and [kPidCount, kParameterCount), so every slot of
    // m_fields and m_labels is filled before TakeFields, ShowFields and AlignParameterColumns
    // index all rows.
    layout->addWidget(MakeParameterGroup(tr("PID Parameter"), 0, CPlotParamPanelLogic::kPidCount));
    layout->addWidget(MakeParameterGroup(tr("Linkage(PROG)default parameter"),
                                         CPlotParamPanelLogic::kPidCount,
                                         CPlotParamPanelLogic::kParameterCount));
    layout->addWidget(MakeParameterButtons());
    layout->addWidget(MakeTestRun());
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PlotPanelStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    layout->addStretch(1);

    connect(m_axis, &QSpinBox::valueChanged, &m_logic, &CPlotParamPanelLogic::SetAxis);
    connect(&m_logic, &CPlotParamPanelLogic::fieldsChanged, this, &CPlotParamPanel::ShowFields);
    connect(&m_logic, &CPlotParamPanelLogic::stateChanged, this, &CPlotParamPanel::ShowState);
    // Runs after both groups exist, since it measures every label.
    AlignParameterColumns();
    // Brings Test, the running time and the status in line with the logic before its first
    // stateChanged.
    ShowState();
}

void CPlotParamPanel::AlignParameterColumns()
{
    // Both groups' edits start at one place, so the sixteen read as one table.
    int widest = 0;
    for (const QLabel* label : m_labels)
        widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : m_labels)
        label->setMinimumWidth(widest);
}

QWidget* CPlotParamPanel::MakeParameterGroup(const QString& title, int firstRow, int endRow)
{
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(3);
    for (int row = firstRow; row < endRow; ++row) {
        auto* edit = new QLineEdit(group);
        // Each edit's object name is "c" plus its parameter's controlId, just as each button's
        // name is "c" plus the id given to MakeButton.
        edit->setObjectName(QStringLiteral("c%1").arg(CPlotParamPanelLogic::Parameters()[row].controlId));
        // The tooltip names the variable for the axis shown at build time; ShowFields renews it.
        edit->setToolTip(QString::fromStdString(CPlotParamPanelLogic::VariableName(row, m_logic.Axis())));
        edit->setMinimumWidth(90);
        m_fields[row] = edit;
        auto* label = new QLabel(CPlotParamPanelLogic::ParameterLabel(row), group);
        m_labels[row] = label;
        form->addRow(label, edit);
    }
    return group;
}

QWidget* CPlotParamPanel::MakeParameterButtons()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // One row: the panel shares a small screen's height with the plot's controls.
    grid->addWidget(MakeButton(tr("Apply"), 1184, &CPlotParamPanel::Apply), 0, 0);
    grid->addWidget(MakeButton(tr("Save"), 1188, &CPlotParamPanel::Save), 0, 1);
    grid->addWidget(MakeButton(tr("Copy"), 1378, &CPlotParamPanel::Copy), 0, 2);
    grid->addWidget(MakeButton(tr("Paste"), 1380, &CPlotParamPanel::Paste), 0, 3);
    return box;
}

QWidget* CPlotParamPanel::MakeTestRun()
{
    auto* group = new QGroupBox(tr("Test run"), this);
    auto* grid = new QGridLayout(group);
    // The edit starts with the logic's program number; Test hands the edited text back.
    m_programNumber = new QLineEdit(m_logic.ProgramNumber(), group);
    m_programNumber->setMinimumWidth(60);
    m_programNumber->setObjectName(QStringLiteral("c1371"));
    m_runningTime = new QLineEdit(group);
    m_runningTime->setMinimumWidth(60);
    m_runningTime->setObjectName(QStringLiteral("c1375"));
    m_runningTime->setReadOnly(true);
    // Shown, not typed: set by each plot.
    m_runningTime->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    grid->addWidget(new QLabel(tr("Program number:"), group), 0, 0);
    grid->addWidget(m_programNumber, 0, 1);
    grid->addWidget(new QLabel(tr("Running time:"), group), 0, 2);
    grid->addWidget(m_runningTime, 0, 3);
    grid->addWidget(new QLabel(tr("ms"), group), 0, 4);
    m_test = MakeButton(tr("Test"), 1373, &CPlotParamPanel::Test);
    QPushButton* stop = MakeButton(tr("Stop"), 1369, &CPlotParamPanel::Stop);
    // Red bold text sets the emergency stop apart from the other buttons.
    stop->setStyleSheet(QStringLiteral("QPushButton { color: #c00000; font-weight: bold; }"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_test);
    buttons->addWidget(stop);
    buttons->addWidget(MakeButton(tr("Activate"), 1382, &CPlotParamPanel::Activate));
    buttons->addWidget(MakeButton(tr("Set zero"), 1399, &CPlotParamPanel::SetZero));
    grid->addLayout(buttons, 1, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QPushButton* CPlotParamPanel::MakeButton(const QString& text, int id, void (CPlotParamPanel::*action)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("c%1").arg(id));
    // Keeps the button from becoming the default button that Enter presses while it has focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void CPlotParamPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The fields start from the controller, not from zeros nobody read; a
    // controller that does not answer yet is told on the status line only.
    if (!m_readOnce) {
        // Set before the read, so only the first show reads; later shows keep what the edits hold.
        m_readOnce = true;
        m_logic.ReadAll(CPlotParamPanelLogic::Warning::Quiet);
    }
}

bool CPlotParamPanel::TakeFields()
{
    // Hands over the texts of all kParameterCount edits in row order; callers act only when the
    // logic accepts them.
    std::array<QString, CPlotParamPanelLogic::kParameterCount> texts;
    for (std::size_t row = 0; row < texts.size(); ++row)
        texts[row] = m_fields[row]->text();
    return m_logic.TakeFields(texts);
}

void CPlotParamPanel::ReadAll()
{
    m_logic.ReadAll();
}

void CPlotParamPanel::Apply()
{
    if (TakeFields())
        m_logic.Apply();
}

void CPlotParamPanel::Save()
{
    if (TakeFields())
        m_logic.Save();
}

void CPlotParamPanel::Copy()
{
    if (TakeFields())
        m_logic.Copy();
}

void CPlotParamPanel::Paste()
{
    // Reads no edit first; the pasted values reach the edits only through fieldsChanged and
    // ShowFields.
    m_logic.Paste();
}

void CPlotParamPanel::Test()
{
    if (!TakeFields())
        return;
    // The typed program number goes over before StartTest, which is reached only after the fields
    // were accepted.
    m_logic.SetProgramNumber(m_programNumber->text());
    m_logic.StartTest();
}

void CPlotParamPanel::Stop()
{
    // No TakeFields here: a bad entry in an edit never keeps the emergency stop from going out.
    m_logic.EmergencyStop();
}

void CPlotParamPanel::Activate()
{
    m_logic.Activate();
}

void CPlotParamPanel::SetZero()
{
    m_logic.SetZero();
}

void CPlotParamPanel::ShowFields()
{
    for (int row = 0; row < CPlotParamPanelLogic::kParameterCount; ++row) {
        // Rows the logic does not know keep the text already in the edit.
        if (m_logic.IsFieldKnown(row))
            m_fields[row]->setText(m_logic.FieldText(row));
        m_fields[row]->setToolTip(
            QString::fromStdString(CPlotParamPanelLogic::VariableName(row, m_logic.Axis())));
    }
}

void CPlotParamPanel::ShowState()
{
    m_test->setEnabled(m_logic.IsTestEnabled());
    m_runningTime->setText(QString::number(m_logic.RunningTime()));
    m_status->setText(m_logic.StatusText());
    // An empty style sheet brings back the default colour once the status is no longer a failure.
    m_status->setStyleSheet(m_logic.StatusIsFailure() ? QStringLiteral("color: #c00000;") : QString());
}
