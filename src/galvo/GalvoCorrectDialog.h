#pragma once

#include "galvo/GalvoCorrectDialogLogic.h"

#include <QDialog>
#include <array>

class CAppContext;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Galvanometer correction parameters (SGCP)": one of the controller's eight
// correction tables, loaded, edited, applied and saved to flash; all tables
// kept in or restored from a text file. Made once, then shown and hidden.
class CGalvoCorrectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CGalvoCorrectDialog(CAppContext& context, QWidget* parent = nullptr);

    CGalvoCorrectDialogLogic& Logic() { return m_logic; }
    // The control with this dialog id ("c1689" and so on).
    QWidget* Control(int id) const;
    QPushButton* Button(const char* name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    QLineEdit* AddEdit(int id);
    QPushButton* AddButton(int id, const QString& text);
    CGalvoCorrectDialogLogic::Texts ReadTexts() const;
    void WriteControls();

    void OnLoad();
    void OnStep(int delta);
    void OnApply();
    void OnSave();
    void OnReset();
    void OnSaveFile();
    void OnLoadFile();

    CAppContext& m_context;
    CGalvoCorrectDialogLogic m_logic;
    QLineEdit* m_table = nullptr;
    std::array<QCheckBox*, 3> m_flags{};
    std::array<QLineEdit*, 15> m_numbers{};
    QPlainTextEdit* m_command = nullptr;
};
