#pragma once

#include "app/ui/ScrollDialog.h"
#include "motors/PSNLogic.h"

class CAppContext;
class CListColorBox;

// The body of the "Motor Position" pane: the labels "#1Postion:" to
// "#16Postion:" beside the sixteen positions, light text on blue. The
// polling worker runs while the dialog is shown.
class CPSNDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CPSNDialog(CAppContext& context, QWidget* parent = nullptr);
    ~CPSNDialog() override;

    CPSNLogic& Logic() { return m_logic; }
    CListColorBox* Labels() const { return m_labels; }
    CListColorBox* Values() const { return m_values; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillLists();
    void ClearValues();
    void AppendValue(const QString& text, Rgb colour);
    void FinishValues();
    void ReplaceValue(int row, const QString& text, Rgb colour);

    CPSNLogic m_logic;
    CListColorBox* m_labels;
    CListColorBox* m_values;
};
