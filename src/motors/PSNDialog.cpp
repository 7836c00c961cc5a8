/*
 * Shows the per-motor readouts as two side-by-side colour lists inside a scroll dialog, labels on
 * the left and values on the right. CPSNLogic polls only while the dialog is shown and drives the
 * value list through signals: a full rebuild arrives as a clear, a series of appends and a finish,
 * and a single change arrives as a replace. Each value row has a ReadoutStamp at the same index in
 * m_stamps, and that row's tool tip shows it.
 */
#include "motors/PSNDialog.h"

#include "app/core/ReadoutToolTip.h"
#include "app/ui/ListColorBox.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>

namespace {

QColor ColourOf(Rgb colour)
{
    // Splits the packed Rgb into its channels for QColor.
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void StyleList(CListColorBox& list)
{
    list.SetBackgroundColour(ColourOf(CPSNLogic::kBackground));
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, ColourOf(CPSNLogic::kWhite));
    list.setPalette(palette);
    list.setFrameShape(QFrame::NoFrame);
    list.setFocusPolicy(Qt::NoFocus);
}

} // namespace

CPSNDialog::CPSNDialog(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent), m_logic(context), m_labels(new CListColorBox(false, Content())),
      m_values(new CListColorBox(false, Content()))
{
    setObjectName(QStringLiteral("CPSNDialog"));
    m_labels->setObjectName(QStringLiteral("labels1416"));
    m_values->setObjectName(QStringLiteral("values1417"));
    QFont font(QStringLiteral("Microsoft Sans Serif"), 9);
    font.setStyleHint(QFont::SansSerif);
    Content()->setFont(font);
    auto* layout = new QHBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_labels, 1);
    layout->addWidget(m_values, 1);
    QPalette background = Content()->palette();
    background.setColor(QPalette::Window, ColourOf(CPSNLogic::kBackground));
    Content()->setPalette(background);
    Content()->setAutoFillBackground(true);
    StyleList(*m_labels);
    StyleList(*m_values);
    FillLists();
    // Tool-tip events on the values viewport go to eventFilter, so each row shows its own stamp.
    m_values->viewport()->installEventFilter(this);

    connect(&m_logic, &CPSNLogic::valuesCleared, this, &CPSNDialog::ClearValues);
    connect(&m_logic, &CPSNLogic::valueAppended, this, &CPSNDialog::AppendValue);
    connect(&m_logic, &CPSNLogic::valuesFinished, this, &CPSNDialog::FinishValues);
    connect(&m_logic, &CPSNLogic::valueReplaced, this, &CPSNDialog::ReplaceValue);
    // Room for 16 lines of the dialog's font height plus 8 pixels.
    SetFullSize(QSize(200, 16 * fontMetrics().height() + 8));
}

CPSNDialog::~CPSNDialog()
{
    m_logic.Stop();
}

void CPSNDialog::FillLists()
{
    m_labels->ResetContent();
    m_values->ResetContent();
    // Rows run from motor 1 to kRowCount. Values start at "0", and each row gets an empty stamp so
    // that m_stamps matches the list.
    for (int motor = 1; motor <= CPSNLogic::kRowCount; ++motor) {
        m_labels->AddLine(CPSNLogic::LabelText(motor), ColourOf(CPSNLogic::LabelColour(motor)));
        m_values->AddLine(QStringLiteral("0"), ColourOf(CPSNLogic::InitialValueColour(motor)));
    }
    m_stamps.assign(CPSNLogic::kRowCount, ReadoutStamp{});
}

void CPSNDialog::showEvent(QShowEvent* event)
{
    CScrollDialog::showEvent(event);
    // Polling starts on show and is stopped on hide and in the destructor.
    m_logic.Start();
}

void CPSNDialog::hideEvent(QHideEvent* event)
{
    m_logic.Stop();
    CScrollDialog::hideEvent(event);
}

void CPSNDialog::ClearValues()
{
    // Painting stays off from the clear until FinishValues, so a rebuild appears all at once.
    m_values->setUpdatesEnabled(false);
    m_values->ResetContent();
    m_stamps.clear();
}

void CPSNDialog::AppendValue(const QString& text, Rgb colour, const ReadoutStamp& stamp)
{
    m_values->AddLine(text, ColourOf(colour));
    m_stamps.push_back(stamp);
}

void CPSNDialog::FinishValues()
{
    m_values->setUpdatesEnabled(true);
    m_values->viewport()->update();
}

void CPSNDialog::ReplaceValue(int row, const QString& text, Rgb colour, const ReadoutStamp& stamp)
{
    // One row at a time; the list may hold fewer rows after a rebuild that
    // was cut short, and the row then goes where it belongs or at the end.
    m_values->setUpdatesEnabled(false);
    m_values->DeleteLine(row);
    // The index is capped at the current count. For example, row 5 with only 3 lines left goes in
    // at index 3. If the insert fails, the text is appended instead.
    int shownAt = m_values->InsertLine(std::min(row, m_values->GetCount()), text, ColourOf(colour));
    if (shownAt < 0)
        shownAt = m_values->AddLine(text, ColourOf(colour));
    m_values->setUpdatesEnabled(true);
    // Stamps follow the list's count, so the stamp is stored at the index where the text actually
    // landed.
    m_stamps.resize(static_cast<size_t>(m_values->GetCount()));
    m_stamps.at(static_cast<size_t>(shownAt)) = stamp;
}

QString CPSNDialog::ValueToolTip(int row) const
{
    // Any row outside the stamps, such as a negative one, gives an empty tip.
    if (row < 0 || row >= static_cast<int>(m_stamps.size()))
        return {};
    return ReadoutToolTip(m_stamps[static_cast<size_t>(row)]);
}

bool CPSNDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_values->viewport() && event->type() == QEvent::ToolTip) {
        ShowValueToolTip(*static_cast<QHelpEvent*>(event));
        // Returning true keeps the list's own tool-tip handling from also running.
        return true;
    }
    return CScrollDialog::eventFilter(watched, event);
}

void CPSNDialog::ShowValueToolTip(QHelpEvent& event)
{
    const QString text = ValueToolTip(m_values->LineAt(event.pos()));
    // An empty text hides any tip already shown, so pointing off the rows clears it.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), text, m_values->viewport());
}
