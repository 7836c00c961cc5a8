/*
 * Builds the VEK TEST dialog and moves values between its widgets and CVekTestDlgLogic. The
 * constructor builds the controls, fills the fields from the logic's settings and shows its view.
 * After that, every viewChanged redraws the results. Test and "..." first copy the fields into the
 * settings with ReadFields, which stops the action when repetitions do not parse. The
 * background-query box bypasses the settings and writes its flag through the logic as soon as it
 * is toggled.
 */
#include "motors/VekTestDlg.h"

#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "motors/VekTestDlgTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Result edits are read-only and right-aligned; the object name lets them be found by name.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The button's id in its group is the settings value itself, so checkedId and button(id) map
// straight to and from VekTestSettings.
QRadioButton* Radio(const QString& text, const char* name, QButtonGroup* group, int id, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    group->addButton(radio, id);
    return radio;
}

// Uncoloured means black, not the palette's previous colour.
void SetTextColour(QLabel* label, bool coloured, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, coloured ? colour : QColor(Qt::black));
    label->setPalette(palette);
}

} // namespace

CVekTestDlg::CVekTestDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_logic(context)
{
    // The order matters: ShowFields and ShowView use the widget pointers that BuildControls and
    // its helpers set, which start as null.
    BuildControls();
    ShowFields();
    ShowView();
    // Connected after the first ShowView; later redraws come only from the logic's signal.
    connect(&m_logic, &CVekTestDlgLogic::viewChanged, this, &CVekTestDlg::ShowView);
}

CVekTestDlg::~CVekTestDlg() = default;

void CVekTestDlg::BuildControls()
{
    setWindowTitle(VekTestTexts().Text(VekTestText::kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSettings());
    layout->addWidget(BuildResults());

    m_stopBackground = new QCheckBox(tr("Stop background query"), this);
    m_stopBackground->setObjectName(QStringLiteral("stopBackgroundCheck"));
    // The flag changes at once, whether or not a test is running.
    connect(m_stopBackground, &QCheckBox::toggled, this,
            [this](bool ticked) { m_logic.SetStopBackgroundQuery(ticked); });
    m_test = new QPushButton(this);
    m_test->setObjectName(QStringLiteral("testButton"));
    // With auto-default off, pressing Enter in a field does not press this button; the same holds
    // for Exit and "...".
    m_test->setAutoDefault(false);
    connect(m_test, &QPushButton::clicked, this, &CVekTestDlg::OnTestClicked);
    auto* exit = new QPushButton(tr("Exit"), this);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_stopBackground);
    buttons->addStretch();
    buttons->addWidget(m_test);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    setMinimumWidth(560);
}

QWidget* CVekTestDlg::BuildSettings()
{
    auto* box = new QGroupBox(tr("Test settings"), this);
    auto* grid = new QGridLayout(box);

    // The two options, MTBUF and GMBUF, pick the open and close commands the run sends.
    m_bufferType = new QButtonGroup(box);
    grid->addWidget(new QLabel(tr("Program buffer type:"), box), 0, 0);
    auto* types = new QHBoxLayout;
    types->addWidget(
        Radio(QStringLiteral("MTBUF"), "motorBufferRadio", m_bufferType, VekTestSettings::kMotorBuffer, box));
    types->addWidget(
        Radio(QStringLiteral("GMBUF"), "galvoBufferRadio", m_bufferType, VekTestSettings::kGalvoBuffer, box));
    types->addStretch();
    grid->addLayout(types, 0, 1);

    grid->addWidget(new QLabel(tr("Repeat times:"), box), 1, 0);
    m_repetitions = new QLineEdit(box);
    m_repetitions->setObjectName(QStringLiteral("repetitionsEdit"));
    m_repetitions->setMaximumWidth(120);
    grid->addWidget(m_repetitions, 1, 1, Qt::AlignLeft);

    // The instruction text and the file path stay editable whichever source is checked; only
    // checkedId decides which one is used.
    m_source = new QButtonGroup(box);
    grid->addWidget(
        Radio(tr("Test instruction"), "instructionRadio", m_source, VekTestSettings::kInstruction, box), 2, 0,
        Qt::AlignTop);
    m_instruction = new QPlainTextEdit(box);
    m_instruction->setObjectName(QStringLiteral("instructionEdit"));
    m_instruction->setMaximumHeight(60);
    grid->addWidget(m_instruction, 2, 1);

    grid->addWidget(Radio(tr("Instruction file"), "fileRadio", m_source, VekTestSettings::kFile, box), 3, 0);
    m_filePath = new QLineEdit(box);
    m_filePath->setObjectName(QStringLiteral("filePathEdit"));
    auto* choose = new QPushButton(QStringLiteral("..."), box);
    choose->setObjectName(QStringLiteral("chooseFileButton"));
    choose->setAutoDefault(false);
    choose->setMaximumWidth(40);
    connect(choose, &QPushButton::clicked, this, &CVekTestDlg::OnChooseFile);
    auto* file = new QHBoxLayout;
    file->addWidget(m_filePath);
    file->addWidget(choose);
    grid->addLayout(file, 3, 1);
    // Column 1 takes the spare width, so the edits grow with the dialog.
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* CVekTestDlg::BuildResults()
{
    auto* box = new QGroupBox(tr("Results"), this);
    auto* grid = new QGridLayout(box);
    m_totalTransmission = ReadOnlyEdit(box, "totalTransmissionEdit");
    m_averageTransmission = ReadOnlyEdit(box, "averageTransmissionEdit");
    m_totalExecution = ReadOnlyEdit(box, "totalExecutionEdit");
    m_averageExecution = ReadOnlyEdit(box, "averageExecutionEdit");
    m_executionTime = ReadOnlyEdit(box, "executionTimeEdit");
    m_averageExecutionTime = ReadOnlyEdit(box, "averageExecutionTimeEdit");
    // Display order top to bottom; each label sits in column 0 and its edit in column 1.
    const std::pair<QString, QLineEdit*> rows[] = {
        {tr("Total transmission time (ms):"), m_totalTransmission},
        {tr("Average transmission time (ms):"), m_averageTransmission},
        {tr("Total execution time (ms):"), m_totalExecution},
        {tr("Average execution time (ms):"), m_averageExecution},
        {tr("Execution time (ms):"), m_executionTime},
        {tr("Average of the execution time (ms):"), m_averageExecutionTime},
    };
    int row = 0;
    for (const auto& [label, edit] : rows) {
        edit->setMinimumWidth(110);
        grid->addWidget(new QLabel(label, box), row, 0);
        // row keeps counting after the loop, so the error rows and the progress bar go below the
        // six result rows.
        grid->addWidget(edit, row++, 1);
    }
    m_communicationErrors = new QLabel(box);
    m_communicationErrors->setObjectName(QStringLiteral("communicationErrorsLabel"));
    m_instructionErrors = new QLabel(box);
    m_instructionErrors->setObjectName(QStringLiteral("instructionErrorsLabel"));
    grid->addWidget(new QLabel(tr("Communication error Technology:"), box), row, 0);
    grid->addWidget(m_communicationErrors, row++, 1);
    grid->addWidget(new QLabel(tr("Instruction error count:"), box), row, 0);
    grid->addWidget(m_instructionErrors, row++, 1);

    // view.progress is in tenths of a percent (see Refresh); e.g. 42.3% gives 423.
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, CVekTestDlgLogic::kProgressRange);
    m_progress->setTextVisible(false);
    m_progressText = new QLabel(box);
    m_progressText->setObjectName(QStringLiteral("progressLabel"));
    m_progressText->setMinimumWidth(140);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_progressText);
    // The bar and its text span both grid columns.
    grid->addLayout(progress, row++, 0, 1, 2);
    m_elapsed = new QLabel(box);
    m_elapsed->setObjectName(QStringLiteral("elapsedLabel"));
    grid->addWidget(new QLabel(tr("Tested:"), box), row, 0);
    grid->addWidget(m_elapsed, row, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

bool CVekTestDlg::ReadFields()
{
    bool ok = false;
    // Surrounding spaces are allowed; e.g. " 25 " reads as 25, while "", "-1" and "2.5" fail.
    const uint repetitions = m_repetitions->text().trimmed().toUInt(&ok);
    // On failure, no setting changes, not even the other fields.
    if (!ok) {
        m_context.Prompter().Show(windowTitle(), tr("Please enter an unsigned integer."),
                                  PromptIcon::Warning);
        m_repetitions->setFocus();
        return false;
    }
    VekTestSettings& settings = m_logic.Settings();
    settings.repetitions = repetitions;
    // ShowFields has checked one button in each group and exclusive groups cannot be emptied by
    // clicking, so these are always group ids.
    settings.bufferType = m_bufferType->checkedId();
    settings.source = m_source->checkedId();
    settings.instruction = m_instruction->toPlainText();
    settings.filePath = m_filePath->text();
    return true;
}

void CVekTestDlg::ShowFields()
{
    const VekTestSettings& settings = m_logic.Settings();
    // button() finds nothing for an id outside the group, so settings must hold one of the ids
    // given in BuildSettings.
    m_bufferType->button(settings.bufferType)->setChecked(true);
    m_source->button(settings.source)->setChecked(true);
    m_repetitions->setText(QString::number(settings.repetitions));
    m_instruction->setPlainText(settings.instruction);
    m_filePath->setText(settings.filePath);
    // Without the blocker, setChecked would fire toggled and write the flag it has just read back
    // into the context.
    const QSignalBlocker blocker(m_stopBackground);
    m_stopBackground->setChecked(m_logic.StopsBackgroundQuery());
}

void CVekTestDlg::ShowView()
{
    const VekTestView& view = m_logic.View();
    m_totalTransmission->setText(view.totalTransmission);
    m_averageTransmission->setText(view.averageTransmission);
    m_totalExecution->setText(view.totalExecution);
    m_averageExecution->setText(view.averageExecution);
    m_executionTime->setText(view.executionTime);
    m_averageExecutionTime->setText(view.averageExecutionTime);
    m_communicationErrors->setText(view.communicationErrors);
    // Red when there is at least one communication error, black otherwise; the instruction count
    // does the same in blue.
    SetTextColour(m_communicationErrors, view.communicationErrorsRed, QColor(255, 0, 0));
    m_instructionErrors->setText(view.instructionErrors);
    SetTextColour(m_instructionErrors, view.instructionErrorsBlue, QColor(0, 0, 255));
    m_progress->setValue(view.progress);
    m_progressText->setText(view.progressText);
    m_elapsed->setText(view.elapsedText);
    // The caption follows view.running, so the same button reads as Test or Stop.
    m_test->setText(view.buttonText);
}

void CVekTestDlg::OnTestClicked()
{
    // While a run is going the fields are not read, so Stop works even when the repetitions text
    // is invalid.
    if (!m_logic.IsRunning() && !ReadFields()) {
        return;
    }
    m_logic.StartOrStop();
}

void CVekTestDlg::OnChooseFile()
{
    // Fields are read first because ShowFields below rewrites every field from the settings, which
    // would drop unsaved edits. Invalid repetitions therefore also block choosing a file.
    if (!ReadFields()) {
        return;
    }
    m_logic.ChooseFile();
    // Also runs when the chooser is cancelled, then rewriting the fields with the values just
    // read.
    ShowFields();
}
