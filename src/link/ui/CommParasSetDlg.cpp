/*
 * Builds the communication settings window and forwards its events to CCommParasSetDlgLogic, which
 * holds the state and does the work. Before each action the window hands both edits to the logic,
 * and after a type change it shows the logic's edits again. Confirm closes the window only when
 * Apply reports that the link opened, and a close is ignored while the logic is busy.
 */
#include "link/ui/CommParasSetDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Delegates with a null runner, which the logic replaces with the system's process runner.
CCommParasSetDlg::CCommParasSetDlg(CAppContext& context, IConnectionObserver& observer, QWidget* parent)
    : CCommParasSetDlg(context, observer, nullptr, parent)
{
}

CCommParasSetDlg::CCommParasSetDlg(CAppContext& context, IConnectionObserver& observer,
                                   std::unique_ptr<IProcessRunner> runner, QWidget* parent)
    : QDialog(parent), m_logic(context, observer, std::move(runner))
{
    // The controls are built before the logic selects the stored type, and the signals are
    // connected only afterwards, so this first selection does not call OnTypeChanged.
    BuildControls();
    m_logic.Initialise();
    // The list's item index equals the communication type, as TypeNames orders the items.
    m_typeList->setCurrentIndex(m_logic.Type());
    ShowEdits();
    connect(m_typeList, &QComboBox::currentIndexChanged, this, &CCommParasSetDlg::OnTypeChanged);
    connect(m_connectTestButton, &QPushButton::clicked, this, &CCommParasSetDlg::OnConnectTest);
    connect(m_confirmButton, &QPushButton::clicked, this, &CCommParasSetDlg::OnConfirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &CCommParasSetDlg::reject);
}

CCommParasSetDlg::~CCommParasSetDlg() = default;

void CCommParasSetDlg::BuildControls()
{
    setWindowTitle(tr("Communication Setting"));

    // Each widget is parented to the dialog, so Qt deletes it along with the dialog.
    m_typeList = new QComboBox(this);
    m_typeList->setObjectName(QStringLiteral("typeList"));
    m_typeList->addItems(CCommParasSetDlgLogic::TypeNames());
    m_parameterEdit = new QLineEdit(this);
    m_parameterEdit->setObjectName(QStringLiteral("parameterEdit"));
    m_portEdit = new QLineEdit(this);
    m_portEdit->setObjectName(QStringLiteral("portEdit"));
    // Digits only, up to every 32-bit unsigned number; the logic refuses
    // what does not fit a port.
    m_portEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_portEdit));
    m_connectTestButton = new QPushButton(tr("Connect Test"), this);
    m_connectTestButton->setObjectName(QStringLiteral("connectTestButton"));
    // With autoDefault off, Connect Test and Cancel do not take Enter when focused, so Enter
    // always confirms.
    m_connectTestButton->setAutoDefault(false);
    m_confirmButton = new QPushButton(tr("Confirm"), this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_confirmButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Type:"), this), 0, 0);
    fields->addWidget(m_typeList, 0, 1, 1, 2);
    fields->addWidget(new QLabel(tr("Parameter:"), this), 1, 0);
    fields->addWidget(m_parameterEdit, 1, 1, 1, 2);
    fields->addWidget(new QLabel(tr("Port:"), this), 2, 0);
    fields->addWidget(m_portEdit, 2, 1);
    fields->addWidget(m_connectTestButton, 2, 2);
    fields->setColumnStretch(1, 1);

    auto* note =
        new QLabel(tr("Note:\n"
                      "1. For serial port communication type, use parameter format: \"115200,N,8,1\" "
                      "(Baud rate/Parity/Data bits/Stop bits);\n"
                      "2. For network communication type, use parameter format: Parameter(IP): "
                      "\"192.6.6.6\"; Port: 5000."),
                   this);
    note->setObjectName(QStringLiteral("noteText"));
    note->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void CCommParasSetDlg::ShowEdits()
{
    m_parameterEdit->setText(m_logic.Parameter());
    m_portEdit->setText(m_logic.PortText());
}

void CCommParasSetDlg::ReadEdits()
{
    m_logic.SetEdits(m_parameterEdit->text(), m_portEdit->text());
}

void CCommParasSetDlg::OnTypeChanged(int index)
{
    // Read before switching, so that selecting PCIE, which keeps the current values, keeps what
    // was typed; RS232 and TCP/IP then show their stored values.
    ReadEdits(); // PCIE keeps what the edits show
    m_logic.SelectType(index);
    ShowEdits();
}

void CCommParasSetDlg::OnConnectTest()
{
    ReadEdits();
    m_logic.Test();
}

void CCommParasSetDlg::OnConfirm()
{
    ReadEdits();
    // When Apply is false the window stays open; the logic has already shown why.
    if (m_logic.Apply())
        accept();
}

void CCommParasSetDlg::reject()
{
    // Ignored while a test or apply runs, for example an Escape press handled while a test is
    // under way.
    if (m_logic.IsBusy())
        return;
    QDialog::reject();
}
