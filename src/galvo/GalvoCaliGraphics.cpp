/*
 * Dialog that shows a calibration plot from a chosen file. The path, the fill-full check box and
 * the table combo are read into the logic object before each redraw, and the plot view draws from
 * that same logic. Loading starts once the window is first shown, Browse reloads from another
 * file, and the status line joins the logic's report with a note on the last PNG export, which
 * renders the plot view to an image saved where the user picks.
 */
#include "galvo/GalvoCaliGraphics.h"

#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "galvo/CaliPlotView.h"
#include "galvo/GalvoToolTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Text(int id)
{
    return GalvoToolTexts().Text(id);
}

} // namespace

CGalvoCaliGraphics::CGalvoCaliGraphics(CAppContext& context, QWidget* parent, const QString& defaultPath)
    : QDialog(parent), m_context(context), m_logic(context, defaultPath)
{
    setObjectName(QStringLiteral("CGalvoCaliGraphics"));
    setProperty("dialogId", 1420);
    BuildControls();
    // Shows the default path before anything is loaded; the file itself is read on first show.
    m_path->setText(QDir::toNativeSeparators(m_logic.Path()));
}

void CGalvoCaliGraphics::BuildControls()
{
    setWindowTitle(tr("Galvanometer Calibration Analysis"));
    m_plot = new CCaliPlotView(m_logic, this);

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("c1612"));
    m_path->setReadOnly(true);
    auto* browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QStringLiteral("c1609"));
    connect(browse, &QPushButton::clicked, this, &CGalvoCaliGraphics::Browse);

    m_fillFull = new QCheckBox(tr("Fill full"), this);
    m_fillFull->setObjectName(QStringLiteral("c1613"));
    // clicked fires only on user clicks, not on setChecked.
    connect(m_fillFull, &QCheckBox::clicked, this, &CGalvoCaliGraphics::Redraw);

    m_tables = new QComboBox(this);
    m_tables->setObjectName(QStringLiteral("c1614"));
    // Items are labelled 1..kCaliTableSlots, while the logic receives the 0-based index.
    for (int number = 1; number <= kCaliTableSlots; ++number)
        m_tables->addItem(QString::number(number));
    connect(m_tables, &QComboBox::currentIndexChanged, this, &CGalvoCaliGraphics::Redraw);

    // Kept for the dialog's layout; it only asks for a redraw.
    auto* plot = new QPushButton(tr("Plot"), this);
    plot->setObjectName(QStringLiteral("c1610"));
    plot->setVisible(false);
    connect(plot, &QPushButton::clicked, m_plot, qOverload<>(&QWidget::update));

    auto* exportPng = new QPushButton(tr("Save as PNG..."), this);
    exportPng->setObjectName(QStringLiteral("exportPngButton"));
    connect(exportPng, &QPushButton::clicked, this, &CGalvoCaliGraphics::ExportPng);
    // No button becomes the dialog's default, so Enter in the dialog triggers neither Browse nor
    // the export.
    for (QPushButton* button : {browse, plot, exportPng})
        button->setAutoDefault(false);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("File:"), this));
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(m_fillFull);
    optionRow->addSpacing(16);
    optionRow->addWidget(new QLabel(tr("CaliTableNo:"), this));
    optionRow->addWidget(m_tables);
    optionRow->addStretch(1);
    optionRow->addWidget(plot);
    optionRow->addWidget(exportPng);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    layout->addLayout(fileRow);
    layout->addLayout(optionRow);
    layout->addWidget(m_status);
    resize(820, 700);
}

void CGalvoCaliGraphics::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag keeps the load to the first one.
    if (m_opened)
        return;
    m_opened = true;
    // After the window is up, so that a missing default file is reported
    // over it rather than before it appears.
    QTimer::singleShot(0, this, [this] { Load(m_logic.Path()); });
}

void CGalvoCaliGraphics::Browse()
{
    // Opens in the folder of the current file; an empty path returns without loading.
    const QString path =
        m_context.FileChooser().OpenFile(tr("Open"), QFileInfo(m_logic.Path()).absolutePath(),
                                         QtFileFilter(Text(GalvoToolText::kConfigFilter)));
    if (path.isEmpty())
        return;
    Load(path);
}

void CGalvoCaliGraphics::Load(const QString& path)
{
    m_path->setText(QDir::toNativeSeparators(path));
    // A new file drops the previous export note from the status line.
    m_exportNote.clear();
    m_logic.Load(path);
    Redraw();
}

void CGalvoCaliGraphics::ReadControls()
{
    m_logic.SetFillFull(m_fillFull->isChecked());
    m_logic.SetSelection(m_tables->currentIndex());
}

void CGalvoCaliGraphics::Redraw()
{
    // Controls are read first, so the report and the plot follow the current check box and table.
    ReadControls();
    QString status = m_logic.Report();
    if (!m_exportNote.isEmpty())
        status += (status.isEmpty() ? QString() : QStringLiteral("\n")) + m_exportNote;
    m_status->setText(status);
    m_plot->update();
}

void CGalvoCaliGraphics::ExportPng()
{
    ReadControls();
    // Proposed beside the loaded file and named by the 1-based table number, so index 0 gives
    // calibration-table-1.png.
    const QString proposed =
        QFileInfo(m_logic.Path())
            .absoluteDir()
            .filePath(QStringLiteral("calibration-table-%1.png").arg(m_logic.Selection() + 1));
    const QString path = m_context.FileChooser().SaveFile(
        tr("Save as PNG"), proposed, QtFileFilter(Text(GalvoToolText::kPngFilter)), QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    const bool saved = m_plot->Render().save(path, "PNG");
    // The note stays through later redraws until the next Load clears it.
    m_exportNote = Text(saved ? GalvoToolText::kPngSaved : GalvoToolText::kPngNotSaved)
                       .arg(QDir::toNativeSeparators(path));
    Redraw();
}
