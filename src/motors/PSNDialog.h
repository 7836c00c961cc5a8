#pragma once

#include "app/ui/ScrollDialog.h"
#include "motors/PSNLogic.h"

#include <vector>

class CAppContext;
class CListColorBox;
class QHelpEvent;

// The body of the "Motor Position" pane: the labels "#1Postion:" to
// "#16Postion:" beside the sixteen positions, light text on blue. The
// polling worker runs while the dialog is shown. A position held over from
// an earlier reply is greyed, and hovering over it says since when.
class CPSNDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CPSNDialog(CAppContext& context, QWidget* parent = nullptr);
    ~CPSNDialog() override;

    CPSNLogic& Logic() { return m_logic; }
    CListColorBox* Labels() const { return m_labels; }
    CListColorBox* Values() const { return m_values; }
    // What hovering over the value row says; empty for a live value.
    QString ValueToolTip(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    void ClearValues();
    void AppendValue(const QString& text, Rgb colour, const ReadoutStamp& stamp);
    void FinishValues();
    void ReplaceValue(int row, const QString& text, Rgb colour, const ReadoutStamp& stamp);
    void ShowValueToolTip(QHelpEvent& event);

    CPSNLogic m_logic;
    CListColorBox* m_labels;
    CListColorBox* m_values;
    std::vector<ReadoutStamp> m_stamps; // one per value row
};
