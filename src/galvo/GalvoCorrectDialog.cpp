/*
 * Edits one correction table of the controller through a non-modal dialog that keeps all real
 * state in CGalvoCorrectDialogLogic. Each widget's object name is "c" plus its dialog id, so
 * Control() and Button() find it with findChild. WriteControls copies the logic's Values into the
 * widgets, and ReadTexts hands the raw texts back to the logic, which parses and range-checks
 * them. Showing and hiding the dialog both reload the current table from the controller. File
 * buttons only pick a path and leave reading and writing to the logic.
 */
#include "galvo/GalvoCorrectDialog.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "galvo/GalvoTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString ControlName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

// Edits of Values::numbers: LF, BSX, BSY, then the scale, distortion and
// gradient rows, each X-, X+, Y-, Y+.
constexpr int kNumberIds[15] = {1685, 1686, 1687, 1667, 1668, 1669, 1670, 1671,
                                1672, 1673, 1674, 1675, 1676, 1677, 1678};

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// WriteControls fills the controls from the logic's starting values; the first read from the
// controller happens in showEvent.
CGalvoCorrectDialog::CGalvoCorrectDialog(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_logic(context)
{
    setObjectName(QStringLiteral("CGalvoCorrectDialog"));
    setModal(false);
    setWindowTitle(tr("Galvanometer correction parameters (SGCP)"));
    BuildControls();
    WriteControls();
}

QWidget* CGalvoCorrectDialog::Control(int id) const
{
    return findChild<QWidget*>(ControlName(id));
}

QPushButton* CGalvoCorrectDialog::Button(const char* name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

QLineEdit* CGalvoCorrectDialog::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName(id));
    edit->setMinimumWidth(70);
    return edit;
}

QPushButton* CGalvoCorrectDialog::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(ControlName(id));
    button->setAutoDefault(false);
    return button;
}

void CGalvoCorrectDialog::BuildControls()
{
    auto* direction = new QGroupBox(tr("Table number and direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(new QLabel(tr("Number:"), direction));
    m_table = AddEdit(1689);
    m_table->setReadOnly(true);
    m_table->setMinimumWidth(40);
    m_table->setMaximumWidth(60);
    directionLayout->addWidget(m_table);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    auto* up = new QToolButton(direction);
    // These names are set directly rather than through ControlName, so Control(1688) finds neither
    // arrow.
    up->setObjectName(QStringLiteral("c1688up"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(direction);
    down->setObjectName(QStringLiteral("c1688down"));
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up, down}) {
        // The height is fixed at 14 so both arrows fit stacked beside the table edit.
        button->setFixedSize(button->sizeHint().width(), 14);
        spin->addWidget(button);
    }
    directionLayout->addLayout(spin);
    directionLayout->addSpacing(16);
    const std::pair<int, QString> flags[] = {
        {1681, tr("Swap X/Y axes")}, {1682, tr("Reverse X axis")}, {1683, tr("Reverse Y axis")}};
    // The order of flags fixes the indices ReadTexts and WriteControls use: 0 for swt, 1 for rvx,
    // 2 for rvy.
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        m_flags[i] = new QCheckBox(flags[i].second, direction);
        m_flags[i]->setObjectName(ControlName(flags[i].first));
        directionLayout->addWidget(m_flags[i]);
    }
    directionLayout->addStretch(1);

    auto* deformation = new QGroupBox(tr("Deformation correction"), this);
    auto* deformationLayout = new QVBoxLayout(deformation);
    auto* sizes = new QHBoxLayout;
    auto* grid = new QGridLayout;
    deformationLayout->addLayout(sizes);
    deformationLayout->addLayout(grid);
    // Index i gets id kNumberIds[i], and must be in the same order as the logic's NumberFields
    // (lf, bsx, bsy, then knx, kpx, kny, kpy, dnx ... tpy).
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i] = AddEdit(kNumberIds[i]);
    const std::pair<QString, QLineEdit*> sizeFields[] = {{tr("Laser focal length:"), m_numbers[0]},
                                                         {tr("Box size X:"), m_numbers[1]},
                                                         {tr("Y:"), m_numbers[2]}};
    for (const auto& [label, edit] : sizeFields) {
        sizes->addWidget(new QLabel(label, deformation));
        sizes->addWidget(edit, 1);
    }
    // Only the four value columns stretch, so label column 0 keeps its natural width.
    for (int column = 1; column <= 4; ++column)
        grid->setColumnStretch(column, 1);
    const QString columns[] = {tr("Galvo raw X-"), tr("Galvo raw X+"), tr("Galvo raw Y-"),
                               tr("Galvo raw Y+")};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(columns[c], deformation), 1, 1 + c, Qt::AlignCenter);
    const QString rows[] = {tr("Scale correction:\n(0.5~1.5)"), tr("Distortion correction:\n(-5.0~5.0)"),
                            tr("Gradient correction:\n(-0.1~0.1)")};
    // Row r and column c take numbers[3 + 4r + c]. For example, distortion (r = 1) under Y- (c =
    // 2) is index 9, which is id 1674 and field dny.
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(rows[r], deformation), 2 + r, 0);
        for (int c = 0; c < 4; ++c)
            grid->addWidget(m_numbers[static_cast<std::size_t>(3 + 4 * r + c)], 2 + r, 1 + c);
    }

    auto* commandGroup = new QGroupBox(tr("Correction command"), this);
    auto* commandLayout = new QVBoxLayout(commandGroup);
    m_command = new QPlainTextEdit(commandGroup);
    m_command->setObjectName(ControlName(1360));
    m_command->setReadOnly(true);
    m_command->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_command->setMaximumHeight(70);
    commandLayout->addWidget(m_command);

    // Both file buttons first get "c0" from AddButton and are then renamed, so they don't share
    // one object name and Button() can find each of them.
    QPushButton* loadFile = AddButton(0, tr("Load from file..."));
    loadFile->setObjectName(QStringLiteral("loadFile"));
    QPushButton* saveFile = AddButton(0, tr("Save to file..."));
    saveFile->setObjectName(QStringLiteral("saveFile"));
    QPushButton* refresh = AddButton(100, tr("Refresh"));
    QPushButton* reset = AddButton(1532, tr("Reset"));
    QPushButton* apply = AddButton(1184, tr("Apply"));
    QPushButton* save = AddButton(1188, tr("Save"));
    QPushButton* exit = AddButton(2, tr("Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadFile);
    buttons->addWidget(saveFile);
    buttons->addStretch(1);
    for (QPushButton* button : {refresh, reset, apply, save, exit})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(direction);
    layout->addWidget(deformation);
    layout->addWidget(commandGroup);
    layout->addLayout(buttons);

    connect(up, &QToolButton::clicked, this, [this] { OnStep(1); });
    connect(down, &QToolButton::clicked, this, [this] { OnStep(-1); });
    connect(refresh, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnLoad);
    connect(reset, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnReset);
    connect(apply, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnApply);
    connect(save, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnSave);
    // QDialog::close only hides this dialog, which runs hideEvent and reloads the table.
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(saveFile, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnSaveFile);
    connect(loadFile, &QPushButton::clicked, this, &CGalvoCorrectDialog::OnLoadFile);
}

// The texts are passed on unparsed; Apply and Save in the logic do the parsing and range checks.
CGalvoCorrectDialogLogic::Texts CGalvoCorrectDialog::ReadTexts() const
{
    CGalvoCorrectDialogLogic::Texts texts;
    texts.table = m_table->text();
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        texts.numbers[i] = m_numbers[i]->text();
    texts.swt = m_flags[0]->isChecked();
    texts.rvx = m_flags[1]->isChecked();
    texts.rvy = m_flags[2]->isChecked();
    return texts;
}

// Numbers show with six significant digits. For example, 0.123456789 appears as 0.123457, and a
// later Apply sends that rounded text.
void CGalvoCorrectDialog::WriteControls()
{
    const CGalvoCorrectDialogLogic::Values& values = m_logic.Current();
    m_table->setText(QString::number(values.table));
    m_flags[0]->setChecked(values.swt);
    m_flags[1]->setChecked(values.rvx);
    m_flags[2]->setChecked(values.rvy);
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setText(Number(values.numbers[i]));
    m_command->setPlainText(m_logic.CommandText());
}

void CGalvoCorrectDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnLoad();
}

// Reloading on hide discards edits that were never applied, so the next showing matches the
// controller.
void CGalvoCorrectDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    OnLoad();
}

void CGalvoCorrectDialog::OnLoad()
{
    m_logic.Load();
    WriteControls();
}

void CGalvoCorrectDialog::OnStep(int delta)
{
    m_logic.Step(delta);
    WriteControls();
}

// On success only the command view changes; the edits keep what was typed. On failure nothing in
// the dialog changes.
void CGalvoCorrectDialog::OnApply()
{
    if (m_logic.Apply(ReadTexts()))
        m_command->setPlainText(m_logic.CommandText());
}

void CGalvoCorrectDialog::OnSave()
{
    // The button is disabled and repainted at once because Apply plus the flash "save" block the
    // event loop; it is enabled again whatever Save returns.
    QPushButton* save = Button("c1188");
    save->setEnabled(false);
    save->repaint();
    if (m_logic.Save(ReadTexts()))
        m_command->setPlainText(m_logic.CommandText());
    save->setEnabled(true);
}

// The defaults reach only the controls; nothing is sent until Apply or Save.
void CGalvoCorrectDialog::OnReset()
{
    m_logic.Reset();
    WriteControls();
}

// An empty path means the chooser was cancelled. SaveToFile queries every table, not just the one
// shown.
void CGalvoCorrectDialog::OnSaveFile()
{
    const QString path = m_context.FileChooser().SaveFile(
        tr("Save correction parameters"), QStringLiteral("galvo-correction.txt"),
        GalvoTexts().Text(GalvoText::kFileFilter), QStringLiteral(".txt"));
    if (!path.isEmpty())
        m_logic.SaveToFile(path);
}

void CGalvoCorrectDialog::OnLoadFile()
{
    const QString path = m_context.FileChooser().OpenFile(tr("Load correction parameters"), QString(),
                                                          GalvoTexts().Text(GalvoText::kFileFilter));
    // The controls are rewritten only on success; LoadFromFile has already reloaded the current
    // table by then.
    if (!path.isEmpty() && m_logic.LoadFromFile(path))
        WriteControls();
}
