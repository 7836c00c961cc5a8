#pragma once

#include "programs/list/LazyDocumentHost.h"
#include "programs/list/PlcState.h"
#include "programs/list/TreeDlgLogic.h"

#include <QDockWidget>
#include <memory>

class CAppContext;
class CTreeDlg;

// The docking pane "Program List" around the program list, which fills it.
// It holds what the program commands share for the application's run: the
// PLC state and the list's logic. Building it uploads the configuration.
class CTreePane : public QDockWidget
{
    Q_OBJECT

public:
    CTreePane(CAppContext& context, QWidget* parent = nullptr, TreeDlgOptions options = {});
    ~CTreePane() override;

    CTreeDlgLogic& Logic() const { return *m_logic; }
    CTreeDlg& Dialog() const { return *m_dialog; }
    PlcState& Plc() { return m_plc; }
    // Where the list opens documents; the editors plug in here.
    CLazyDocumentHost& Documents() { return m_documents; }

    // Halves the pane's height, its top edge staying where it is.
    void HalveHeight();

private:
    PlcState m_plc;
    CLazyDocumentHost m_documents;
    std::unique_ptr<CTreeDlgLogic> m_logic;
    CTreeDlg* m_dialog;
};
