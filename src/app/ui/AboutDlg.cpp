/*
 * Builds the About dialog's widgets, lets the logic object gather its texts, and writes them into
 * three labels and a read-only text box. The constructor builds first, initialises the logic
 * second and shows the texts last, so every widget exists before ShowTexts writes to it. Each
 * widget gets an object name, so it can be found by name.
 */
#include "app/ui/AboutDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;
// Lines of the controller's reply shown without scrolling.
constexpr int kReplyLines = 5;

// The controller ends its lines as it likes; the edit breaks at '\n' only.
QString WithPlainLineEnds(QString text)
{
    // Windows pairs become one '\n' first and lone '\r's after: "a\r\nb\rc" becomes "a\nb\nc".
    // Doing '\r' first would turn each pair into two breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A version line as the box's template writes it ("VerUda,1.0"); nothing
// for a version that is not known.
QString VersionLine(const char* name, const QString& version)
{
    // For name "VerUda" and version "1.0" this gives "VerUda, 1.0"; an empty version leaves the
    // label blank.
    return version.isEmpty() ? QString() : QStringLiteral("%1, %2").arg(QLatin1String(name), version);
}

} // namespace

CAboutDlg::CAboutDlg(CAppContext& context, QWidget* parent, std::optional<std::string> configPath)
    : QDialog(parent), m_logic(context, std::move(configPath))
{
    BuildControls();
    m_logic.Initialise();
    ShowTexts();
}

void CAboutDlg::BuildControls()
{
    setWindowTitle(tr("About VerUda"));

    m_applicationVersion = new QLabel(this);
    m_applicationVersion->setObjectName(QStringLiteral("applicationVersion"));
    QFont bold = m_applicationVersion->font();
    bold.setBold(true);
    m_applicationVersion->setFont(bold);
    m_libraryVersion = new QLabel(this);
    m_libraryVersion->setObjectName(QStringLiteral("libraryVersion"));
    m_companyText = new QLabel(this);
    m_companyText->setObjectName(QStringLiteral("companyText"));
    m_companyText->setWordWrap(true);
    m_controllerVersion = new QPlainTextEdit(this);
    m_controllerVersion->setObjectName(QStringLiteral("controllerVersion"));
    m_controllerVersion->setReadOnly(true);
    m_controllerVersion->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_controllerVersion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits five lines at the font's line spacing, plus 12 pixels. Longer replies scroll
    // vertically; lines wrap at the widget's width, so no horizontal bar is needed.
    m_controllerVersion->setFixedHeight(m_controllerVersion->fontMetrics().lineSpacing() * kReplyLines + 12);
    auto* confirm = new QPushButton(tr("Confirm"), this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // Default, so Enter accepts the dialog.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QGridLayout;
    // The application's icon where it has one; an empty corner otherwise.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("applicationIcon"));
        iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
        // The icon spans the three text rows in column 0, top-aligned. Without an icon, column 0
        // stays empty and the texts still sit in column 1, the only stretching column.
        texts->addWidget(iconLabel, 0, 0, 3, 1, Qt::AlignTop);
    }
    texts->addWidget(m_applicationVersion, 0, 1);
    texts->addWidget(m_libraryVersion, 1, 1);
    texts->addWidget(m_companyText, 2, 1);
    texts->setColumnStretch(1, 1);
    texts->setHorizontalSpacing(16);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(m_controllerVersion);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

void CAboutDlg::ShowTexts()
{
    m_applicationVersion->setText(VersionLine("VerUda", m_logic.ApplicationVersion()));
    m_libraryVersion->setText(VersionLine("libvek", m_logic.LibraryVersion()));
    m_companyText->setText(m_logic.CompanyText());
    m_controllerVersion->setPlainText(WithPlainLineEnds(m_logic.ControllerVersion()));
}
