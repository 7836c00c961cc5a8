#pragma once

#include "galvo/CustomPictrueLogic.h"

#include <QDialog>
#include <map>
#include <optional>

class CAppContext;
class CFigurePreviewView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// "Custom sports program" (dialog 496): writes the motion program of a line,
// circle, rectangle or runway for program N. Generate keeps the program and
// closes the window with Accepted; the list of programs takes it from there.
class CCustomPictrue : public QDialog
{
    Q_OBJECT

public:
    CCustomPictrue(CAppContext& context, int programNumber, QWidget* parent = nullptr);

    CCustomPictrueLogic& Logic() { return m_logic; }
    const std::optional<QString>& Program() const { return m_program; }
    // The edit of a control id of dialog 496, or nullptr.
    QLineEdit* Field(int controlId) const;
    QButtonGroup* Figures() const { return m_figures; }
    QButtonGroup* AxisTypes() const { return m_axes; }
    QComboBox* ArcDirection() const { return m_arcs; }
    QSlider* ZoomSlider() const { return m_zoom; }
    CFigurePreviewView* PreviewFrame() const { return m_preview; }
    QLabel* UnitLabel(int controlId) const;

    void Preview();
    void Generate();

private:
    void BuildControls();
    QWidget* BuildFigureGroup();
    QWidget* BuildParameterGroup();
    QWidget* BuildTypeGroup();
    QWidget* BuildGeneralGroup();
    QWidget* BuildLaserGroup();
    QLineEdit* AddField(int controlId, const QString& text);
    void ShowSettings();
    // Reads every control into the logic; false (after telling the user
    // when report is set) when a field does not read as its number.
    bool ReadControls(bool report = true);
    bool Refuse(bool report, QLineEdit* edit, int textId);
    void OnFigureChanged();
    void OnAxisTypeChanged();
    void OnZoomChanged(int zoom);
    void PreviewQuietly();

    CAppContext& m_context;
    CCustomPictrueLogic m_logic;
    std::optional<QString> m_program;
    std::map<int, QLineEdit*> m_fields;
    std::map<int, QLabel*> m_units;
    QButtonGroup* m_figures = nullptr;
    QButtonGroup* m_axes = nullptr;
    QComboBox* m_arcs = nullptr;
    QSlider* m_zoom = nullptr;
    QLineEdit* m_zoomText = nullptr;
    QCheckBox* m_acceleration = nullptr;
    QCheckBox* m_speed = nullptr;
    QCheckBox* m_laser = nullptr;
    CFigurePreviewView* m_preview = nullptr;
};
