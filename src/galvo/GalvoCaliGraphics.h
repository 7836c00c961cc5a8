#pragma once

#include "galvo/GalvoCaliGraphicsLogic.h"

#include <QDialog>

class CAppContext;
class CCaliPlotView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Galvanometer Calibration Analysis" (dialog 1420): draws one correction
// table of an uploaded configuration over its nominal grid, and saves the
// drawing as a PNG picture.
class CGalvoCaliGraphics : public QDialog
{
    Q_OBJECT

public:
    // defaultPath empty: the configuration the transfers uploaded last.
    explicit CGalvoCaliGraphics(CAppContext& context, QWidget* parent = nullptr,
                                const QString& defaultPath = {});

    CGalvoCaliGraphicsLogic& Logic() { return m_logic; }
    CCaliPlotView* Plot() const { return m_plot; }
    QLineEdit* PathEdit() const { return m_path; }
    QCheckBox* FillFullCheck() const { return m_fillFull; }
    QComboBox* TableList() const { return m_tables; }
    QLabel* StatusLine() const { return m_status; }

    void Browse();
    void ExportPng();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void Load(const QString& path);
    void ReadControls();
    void Redraw();

    CAppContext& m_context;
    CGalvoCaliGraphicsLogic m_logic;
    bool m_opened = false;
    CCaliPlotView* m_plot = nullptr;
    QLineEdit* m_path = nullptr;
    QCheckBox* m_fillFull = nullptr;
    QComboBox* m_tables = nullptr;
    QLabel* m_status = nullptr;
    QString m_exportNote;
};
