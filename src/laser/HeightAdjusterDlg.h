#pragma once

#include "laser/HeightAdjusterLogic.h"

#include <QDialog>

class CAppContext;
class QLineEdit;

// The height adjuster parameter upload: the adjuster's reference value and
// the button that saves its parameter listing into a text file. Offered by
// the Chinese ribbon.
class HeightAdjusterDlg : public QDialog
{
    Q_OBJECT

public:
    explicit HeightAdjusterDlg(CAppContext& context, QWidget* parent = nullptr);

    QLineEdit* ReferenceValue() const { return m_reference; }

private:
    CHeightAdjusterLogic m_logic;
    QLineEdit* m_reference = nullptr;
};
