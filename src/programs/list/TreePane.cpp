/*
 * Docks the program list in a pane: the logic is built over the pane's own documents and PLC
 * state, the dialog is built over the logic, and the logic's hooks are set before Create runs.
 */
#include "programs/list/TreePane.h"

#include "app/core/AppTexts.h"
#include "programs/list/NewProgramDlg.h"
#include "programs/list/TreeDlg.h"

#include <QMainWindow>

namespace {

constexpr int kProgramListTitle = 31118;

} // namespace

CTreePane::CTreePane(CAppContext& context, QWidget* parent, TreeDlgOptions options)
    : QDockWidget(AppTexts().Text(kProgramListTitle), parent),
      m_logic(std::make_unique<CTreeDlgLogic>(context, m_documents, m_plc, std::move(options))),
      m_dialog(new CTreeDlg(*m_logic, this))
{
    setObjectName(QStringLiteral("CTreePane"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_dialog);
    m_logic->halvePane = [this] { HalveHeight(); };
    m_logic->askNewProgram = [this] {
        return CNewProgramDlg::Ask(this, static_cast<bool>(m_logic->runGenerator));
    };
    m_logic->Create();
}

CTreePane::~CTreePane()
{
    // The dialog draws from the logic: it goes first.
    delete m_dialog;
}

void CTreePane::HalveHeight()
{
    // Never below 1: a pane 1 pixel high gives 1 / 2 = 0, which is raised to 1.
    const int half = std::max(1, height() / 2);
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window != nullptr && !isFloating()) {
        window->resizeDocks({this}, {half}, Qt::Vertical);
        return;
    }
    setGeometry(QRect(geometry().topLeft(), QSize(width(), half)));
}
