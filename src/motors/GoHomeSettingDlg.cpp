/*
 * Builds the modeless drive homing dialog for one motor on top of CGoHomeSettingLogic, which reads
 * the four values when it is constructed. The method list holds HomingMethodTexts in order, so a
 * row index is the method number, and ReadMethod picks the row, where -1 leaves none selected.
 * "apply" hands the row and the four raw texts to the logic. "exit" closes the dialog, which then
 * deletes itself.
 */
#include "motors/GoHomeSettingDlg.h"

#include "motors/HomingMethods.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

gohomeSettingDlg::gohomeSettingDlg(CControllerLink& link, int32_t motor, QWidget* parent)
    : QDialog(parent), m_logic(link, motor), m_methods(new QComboBox(this))
{
    setObjectName(QStringLiteral("gohomeSettingDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("Driver Go Home Setting"));

    m_methods->setObjectName(QStringLiteral("c1749"));
    for (const char* method : HomingMethodTexts())
        m_methods->addItem(QString::fromUtf8(method));
    m_methods->setCurrentIndex(m_logic.ReadMethod());

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("gohome type"), this), 0, 0);
    grid->addWidget(m_methods, 0, 1, 1, 2);
    const CGoHomeSettingLogic::Values& initial = m_logic.Initial();
    // Each row is a label, an edit filled with the text the logic read, and a unit, in grid
    // columns 0 to 2.
    m_firstSpeed = AddValueRow(*grid, 1, tr("first speed"), tr("counts/s"), initial.firstSpeed, 1750);
    m_secondSpeed = AddValueRow(*grid, 2, tr("second speed"), tr("counts/s"), initial.secondSpeed, 1751);
    m_acceleration = AddValueRow(*grid, 3, tr("acceleration"), tr("counts/s^2"), initial.acceleration, 1752);
    m_zeroOffset = AddValueRow(*grid, 4, tr("zero offset"), tr("counts"), initial.zeroOffset, 1753);

    auto* apply = new QPushButton(tr("apply"), this);
    apply->setObjectName(QStringLiteral("c1754"));
    auto* exit = new QPushButton(tr("exit"), this);
    exit->setObjectName(QStringLiteral("c1755"));
    // Neither button becomes the default on gaining focus, so Enter in a field presses neither.
    for (QPushButton* button : {apply, exit})
        button->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, &gohomeSettingDlg::Apply);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QLineEdit* gohomeSettingDlg::AddValueRow(QGridLayout& grid, int row, const QString& label,
                                         const QString& unit, const QString& text, int id)
{
    auto* edit = new QLineEdit(text, this);
    // Each edit's object name is "c" followed by the id, such as "c1750" for the first speed.
    edit->setObjectName(QStringLiteral("c%1").arg(id));
    grid.addWidget(new QLabel(label, this), row, 0);
    grid.addWidget(edit, row, 1);
    grid.addWidget(new QLabel(unit, this), row, 2);
    return edit;
}

void gohomeSettingDlg::Apply()
{
    // The index is -1 when no row is selected, and the logic then leaves the method alone. The
    // texts are passed on unchecked.
    m_logic.Apply({m_methods->currentIndex(), m_firstSpeed->text(), m_secondSpeed->text(),
                   m_acceleration->text(), m_zeroOffset->text()});
}
