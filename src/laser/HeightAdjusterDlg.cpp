/*
 * Builds a modeless window with a reference value field and an Upload button, placed as a labelled
 * row above a right-aligned button row. It then reads the reference value through its logic and
 * shows it.
 */
#include "laser/HeightAdjusterDlg.h"

#include "laser/DialogControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LaserDialog;

HeightAdjusterDlg::HeightAdjusterDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_logic(context)
{
    setObjectName(QStringLiteral("HeightAdjusterDlg"));
    setModal(false);
    setWindowTitle(tr("Height adjuster parameter upload"));
    m_reference = Edit(this, 1756, true);
    // Twenty digit widths in the field's own font, so a long reference value fits without
    // scrolling.
    m_reference->setMinimumWidth(m_reference->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 20);
    auto* upload = Button(this, tr("Upload"), 1754);
    connect(upload, &QPushButton::clicked, this, [this] { m_logic.Upload(); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Reference value:"), this));
    row->addWidget(m_reference, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(upload);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    // Queries the controller before the text is set. When there is no reply, the field shows the
    // logic's reference as it stands, which is empty on a fresh logic.
    m_logic.Initialise();
    m_reference->setText(m_logic.ReferenceValue());
}
