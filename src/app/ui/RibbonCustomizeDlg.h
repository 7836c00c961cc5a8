#pragma once

#include "app/ui/RibbonChoice.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

// "Customize Ribbon": the ribbon's buttons by category, each ticked while it
// shows. "Reset" ticks them all again; "OK" makes the ticks the choice, and
// "Cancel" leaves the ribbon as it was.
class CRibbonCustomizeDlg : public QDialog
{
    Q_OBJECT

public:
    // commandIds: the buttons the user may take off, in ribbon order.
    CRibbonCustomizeDlg(const std::vector<int>& commandIds, const CRibbonChoice& current,
                        QWidget* parent = nullptr);

    // The ticks as they stand.
    CRibbonChoice Choice() const;

private:
    void FillTree(const std::vector<int>& commandIds, const CRibbonChoice& current);
    void ShowAll();

    QTreeWidget* m_tree = nullptr;
};
