/*
 * Shows the PLC compiler and code folders in two edits over a CPathDlgLogic. Each button first
 * copies the edits into the logic, so typed text is not lost, and then acts. After a folder choice
 * the edits are refilled from the logic. The constructor loads the settings and fills the edits
 * last, once the layout and connections exist. Sign out rejects the dialog without saving.
 */
#include "programs/plc/PathDlg.h"

#include "programs/list/ProgramListTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

QPushButton* MakeButton(int textId, int controlId, QWidget* parent)
{
    auto* button = new QPushButton(Text(textId), parent);
    button->setProperty("controlId", controlId);
    // Not auto-default, so focusing a button does not make it the dialog's default for Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CPathDlg::CPathDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_logic(context), m_compiler(new QLineEdit(this)), m_code(new QLineEdit(this)),
      m_save(MakeButton(ListText::kPreservation, 1580, this))
{
    setObjectName(QStringLiteral("CPathDlg"));
    setProperty("dialogId", 497);
    setWindowTitle(Text(ListText::kPathTitle));
    m_compiler->setProperty("controlId", 1578);
    m_code->setProperty("controlId", 1582);
    m_compiler->setMinimumWidth(360);
    QPushButton* chooseCompiler = MakeButton(ListText::kPathChoice, 1579, this);
    QPushButton* chooseCode = MakeButton(ListText::kPathChoice, 1583, this);
    QPushButton* signOut = MakeButton(ListText::kSignOut, 1581, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Text(ListText::kCompilerPath), this), 0, 0);
    grid->addWidget(m_compiler, 0, 1);
    grid->addWidget(chooseCompiler, 0, 2);
    grid->addWidget(new QLabel(Text(ListText::kCodePath), this), 1, 0);
    grid->addWidget(m_code, 1, 1);
    grid->addWidget(chooseCode, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(signOut);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(chooseCompiler, &QPushButton::clicked, this, [this] {
        // The edits go to the logic first, so the browser starts at a typed folder, and a choice
        // that returns nothing keeps that folder.
        TakeEdits();
        m_logic.ChooseCompilerFolder();
        ShowFolders();
    });
    connect(chooseCode, &QPushButton::clicked, this, [this] {
        TakeEdits();
        m_logic.ChooseCodeFolder();
        ShowFolders();
    });
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Save stores what the edits show; the edits are not refilled after it.
        TakeEdits();
        m_logic.Save();
    });
    connect(signOut, &QPushButton::clicked, this, &QDialog::reject);

    m_logic.Load();
    ShowFolders();
}

void CPathDlg::TakeEdits()
{
    m_logic.compilerFolder = m_compiler->text();
    m_logic.codeFolder = m_code->text();
}

void CPathDlg::ShowFolders()
{
    m_compiler->setText(m_logic.compilerFolder);
    m_code->setText(m_logic.codeFolder);
}
