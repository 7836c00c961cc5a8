/*
 * Builds the Debug Log dialog over a CVekLogDlgLogic: three radio buttons for the level, a
 * read-only edit of I5 to I8, two notes and three action buttons. The logic reads the controller
 * once during construction. Each level click goes to the logic, and ShowState then redraws the
 * radios and the edit from what the logic holds; the action buttons call the logic directly.
 */
#include "maintenance/VekLogDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CVekLogDlg::CVekLogDlg(CAppContext& context, QWidget* parent) : QDialog(parent), m_logic(context)
{
    // ShowState uses m_levels and m_variables, so the controls must exist before the logic's first
    // state is shown.
    BuildControls();
    m_logic.Initialise();
    ShowState();
    connect(m_levels, &QButtonGroup::idClicked, this, &CVekLogDlg::OnLevelClicked);
}

CVekLogDlg::~CVekLogDlg() = default;

void CVekLogDlg::BuildControls()
{
    setWindowTitle(tr("Debug Log"));

    m_levels = new QButtonGroup(this);
    auto* levels = new QHBoxLayout;
    const QString texts[] = {tr("Enable all logs"), tr("Enable key logs"), tr("Disable all logs")};
    const char* names[] = {"allLogsRadio", "keyLogsRadio", "noLogsRadio"};
    for (int selection = 0; selection < 3; ++selection) {
        auto* radio = new QRadioButton(texts[selection], this);
        radio->setObjectName(QLatin1String(names[selection]));
        // Each button's id is its index, matching the Level values, so idClicked passes kAllLogs,
        // kKeyLogs or kNoLogs straight on to SetLevel.
        m_levels->addButton(radio, selection);
        levels->addWidget(radio);
    }

    m_variables = new QPlainTextEdit(this);
    m_variables->setObjectName(QStringLiteral("variablesEdit"));
    m_variables->setReadOnly(true);
    m_variables->setMaximumHeight(90);

    auto* softReset = new QPushButton(tr("Soft Reset "), this);
    softReset->setObjectName(QStringLiteral("softResetButton"));
    connect(softReset, &QPushButton::clicked, this, [this] { m_logic.SoftReset(); });
    auto* clear = new QPushButton(tr("Clear debug log"), this);
    clear->setObjectName(QStringLiteral("clearLogButton"));
    connect(clear, &QPushButton::clicked, this, [this] { m_logic.ClearLog(); });
    auto* upload = new QPushButton(tr("Upload log..."), this);
    upload->setObjectName(QStringLiteral("uploadLogButton"));
    connect(upload, &QPushButton::clicked, this, [this] { m_logic.UploadLog(); });
    // Push buttons in a QDialog are autoDefault by default, so Enter would press one; turning it
    // off keeps Enter from sending a soft reset or a clear.
    for (QPushButton* button : {softReset, clear, upload})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(softReset);
    buttons->addWidget(clear);
    buttons->addWidget(upload);

    auto* notes = new QGroupBox(tr("Debug log function description"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const QString& note :
         {tr("1. Debug logs are only used for diagnosing issues. Please make sure to disable them after "
             "use!"),
          tr("2. After enabling or disabling debug logs, please first restart the control board (you can "
             "perform "
             "a soft reboot via the button below) to apply the configuration, then reopen the software and "
             "perform homing!")}) {
        auto* label = new QLabel(note, notes);
        label->setWordWrap(true);
        notesLayout->addWidget(label);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(levels);
    layout->addWidget(m_variables);
    layout->addWidget(notes);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

// Looks a button up by object name, such as "softResetButton"; null when no child has that name.
QPushButton* CVekLogDlg::Button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

void CVekLogDlg::ShowState()
{
    // button() returns null for an id with no button, and then no radio is checked.
    if (QAbstractButton* radio = m_levels->button(m_logic.Selection()))
        radio->setChecked(true);
    QString text = m_logic.VariablesText();
    // The logic ends each line with "\r\n"; the edit is given plain newlines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_variables->setPlainText(text);
}

void CVekLogDlg::OnLevelClicked(int selection)
{
    m_logic.SetLevel(selection);
    ShowState();
}
