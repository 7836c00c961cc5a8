/*
 * Wraps CJOGDialog in a dock titled with text 31120, hides the dock when the dialog asks to exit,
 * and resizes it to its first size hint whenever it becomes floating.
 */
#include "motors/JOGPane.h"

#include "app/core/AppTexts.h"
#include "motors/JOGDialog.h"

namespace {

constexpr int kJogTitle = 31120;

} // namespace

CJOGPane::CJOGPane(CAppContext& context, QWidget* parent)
    : QDockWidget(AppTexts().Text(kJogTitle), parent), m_dialog(new CJOGDialog(context, this))
{
    setObjectName(QStringLiteral("CJOGPane"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(m_dialog);
    // Taken after setWidget so the hint includes the whole dialog.
    m_createdSize = sizeHint();
    connect(m_dialog, &CJOGDialog::exitRequested, this, &QDockWidget::hide);
    connect(this, &QDockWidget::topLevelChanged, this, &CJOGPane::KeepFloatingSize);
}

void CJOGPane::KeepFloatingSize(bool floating)
{
    if (floating && m_createdSize.isValid())
        resize(m_createdSize);
}
