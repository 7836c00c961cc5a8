/*
 * Shows the upload/download dialog as a thin view over CBasicTestDlgLogic: each button runs one
 * logic method. The logic announces every change with viewChanged, and ShowView then copies the
 * whole BasicTestView into the widgets. The constructor builds the controls, then connects, then
 * lets the logic initialise, so a change raised while initialising already reaches the widgets.
 * The last ShowView covers an initialisation that raises none.
 */
#include "maintenance/BasicTestDlg.h"

#include "maintenance/BasicTestDlgLogic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CBasicTestDlg::CBasicTestDlg(CBasicTestDlgLogic& logic, QWidget* parent) : QDialog(parent), m_logic(logic)
{
    BuildControls();
    connect(&m_logic, &CBasicTestDlgLogic::viewChanged, this, &CBasicTestDlg::ShowView);
    // Bound to clicked rather than toggled: the setChecked in ShowView emits no clicked, so
    // showing the logic's flag never writes it back.
    connect(m_autoSave, &QCheckBox::clicked, this, [this](bool ticked) { m_logic.SetAutoSave(ticked); });
    m_logic.Initialise();
    ShowView();
}

CBasicTestDlg::~CBasicTestDlg() = default;

// Creates a button that runs action on the logic and records it among the transfer buttons that
// ShowView enables and disables together. Auto-default is off, so Enter in the dialog never starts
// a transfer.
QPushButton* CBasicTestDlg::AddButton(const QString& text, const char* name,
                                      void (CBasicTestDlgLogic::*action)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action] { (m_logic.*action)(); });
    m_transferButtons << button;
    return button;
}

void CBasicTestDlg::BuildControls()
{
    setWindowTitle(tr("UpLoad/DownLoad"));
    setContextMenuPolicy(Qt::PreventContextMenu);

    auto* configuration = new QGroupBox(tr("Configuration File UpLoad/DownLoad"), this);
    auto* configurationLayout = new QGridLayout(configuration);
    configurationLayout->addWidget(
        AddButton(tr("UpLoad to Computer"), "uploadButton", &CBasicTestDlgLogic::UploadConfiguration), 0, 0);
    configurationLayout->addWidget(
        AddButton(tr("DownLoad to Vek"), "downloadButton", &CBasicTestDlgLogic::DownloadToController), 0, 1);
    m_autoSave = new QCheckBox(tr("Save to FLASH"), configuration);
    m_autoSave->setObjectName(QStringLiteral("autoSaveBox"));
    configurationLayout->addWidget(m_autoSave, 0, 2);

    auto* debug = new QGroupBox(tr("UpLoad Debug Information"), this);
    auto* debugLayout = new QHBoxLayout(debug);
    debugLayout->addWidget(
        AddButton(tr("Recently CNC Command"), "lastCncButton", &CBasicTestDlgLogic::UploadLastCnc));
    debugLayout->addWidget(
        AddButton(tr("Debug Log to Computer"), "debugLogButton", &CBasicTestDlgLogic::UploadDebugLog));
    debugLayout->addWidget(AddButton(tr("Recently Online Command"), "recentCommandsButton",
                                     &CBasicTestDlgLogic::UploadRecentCommands));

    auto* upgrade = new QGroupBox(tr("Upgrade Broad Card Application program"), this);
    auto* upgradeLayout = new QHBoxLayout(upgrade);
    upgradeLayout->addWidget(AddButton(tr("Vek Application program"), "applicationButton",
                                       &CBasicTestDlgLogic::UpgradeApplication));
    upgradeLayout->addWidget(AddButton(tr("Vek ROM "), "romButton", &CBasicTestDlgLogic::UpgradeRom));
    upgradeLayout->addWidget(
        AddButton(tr("DownLoad PLC program"), "plcButton", &CBasicTestDlgLogic::DownloadPlcLibrary));

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("messageEdit"));
    m_message->setReadOnly(true);
    m_message->setMinimumHeight(90);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    // The percentage appears as text in m_percent beside the bar, so the bar's own text is hidden.
    m_bar->setTextVisible(false);
    m_percent = new QLineEdit(this);
    m_percent->setObjectName(QStringLiteral("percentEdit"));
    m_percent->setReadOnly(true);
    m_percent->setMaximumWidth(60);
    m_percent->setAlignment(Qt::AlignCenter);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_bar, 1);
    progress->addWidget(m_percent);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_status->setWordWrap(true);

    auto* exitButton = new QPushButton(tr("Exit"), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setAutoDefault(false);
    // Exit is not one of the transfer buttons, so it stays enabled while the logic disables them.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(configuration);
    layout->addWidget(debug);
    layout->addWidget(upgrade);
    layout->addWidget(m_message);
    layout->addLayout(progress);
    layout->addLayout(bottom);
    setMinimumWidth(520);
}

// Finds a dialog button by the object name given in BuildControls, such as "plcButton"; returns
// null when no child has that name.
QPushButton* CBasicTestDlg::Button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

void CBasicTestDlg::ShowView()
{
    const BasicTestView& view = m_logic.View();
    m_bar->setValue(view.bar);
    // Transfers block this thread: the bar is painted at once, not at the
    // next pass of the event loop.
    if (m_bar->isVisible())
        m_bar->repaint();
    m_percent->setText(view.percentText);
    // The view's message may use CRLF line ends, and these become LF. The editor is refilled only
    // when the text differs, because setPlainText replaces the document and moves the cursor back
    // to the start.
    QString message = view.message;
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_message->toPlainText() != message)
        m_message->setPlainText(message);
    m_status->setText(view.statusLine);
    // One flag governs all eight buttons made through AddButton.
    for (QPushButton* button : m_transferButtons)
        button->setEnabled(view.buttonsEnabled);
    m_autoSave->setChecked(view.autoSave);
}
