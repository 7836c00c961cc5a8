#pragma once

#include "galvo/FigurePreview.h"

#include <QFrame>

// The preview frame (1563) of the figure generator: the figure in red on
// white.
class CFigurePreviewView : public QFrame
{
    Q_OBJECT

public:
    explicit CFigurePreviewView(QWidget* parent = nullptr);

    // Draws the figure at the zoom; nothing when settings is null.
    void ShowFigure(const FigureSettings* settings, int zoom);
    bool HasFigure() const { return m_hasFigure; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FigureSettings m_settings;
    int m_zoom = 5;
    bool m_hasFigure = false;
};
