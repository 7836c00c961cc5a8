/*
 * Shows a modal QMessageBox built from the prompt's icon and button set, and maps the clicked
 * button back to a PromptAnswer. Show runs the box directly when there is no application or the
 * caller is already on the application's thread. From any other thread it queues ShowHere onto the
 * application object and blocks until it has run. ShowHere replaces any answer that PromptAllows
 * rejects for the buttons asked for with the PromptDismissAnswer of those buttons.
 */
#include "app/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// PromptIcon::None and any value not listed fall through to NoIcon.
QMessageBox::Icon IconOf(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok, and any value not listed, gives a box with the single Ok button.
QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// button is exec's result; a value other than the four standard buttons becomes the dismiss answer
// of the set shown.
PromptAnswer AnswerOf(int button, PromptButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptDismissAnswer(buttons);
    }
}

} // namespace

PromptAnswer CMessageBoxPrompter::ShowHere(const QString& title, const QString& text, PromptIcon icon,
                                           PromptButtons buttons)
{
    // The QPointer turns null once the given window is destroyed, so the box then sits over
    // whatever window is active.
    QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox box(IconOf(icon), title, text, ButtonsOf(buttons), parent);
    // Plain text keeps a message that looks like HTML from being drawn as rich text.
    box.setTextFormat(Qt::PlainText);
    const PromptAnswer answer = AnswerOf(box.exec(), buttons);
    return PromptAllows(buttons, answer) ? answer : PromptDismissAnswer(buttons);
}

PromptAnswer CMessageBoxPrompter::Show(const QString& title, const QString& text, PromptIcon icon,
                                       PromptButtons buttons)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application there is no other thread to hand over to, and on its own thread a
    // blocking queued call would wait on itself forever.
    if (app == nullptr || QThread::currentThread() == app->thread())
        return ShowHere(title, text, icon, buttons);
    // Widgets live on the user-interface thread only.
    PromptAnswer answer = PromptDismissAnswer(buttons);
    // The blocking connection keeps this frame alive until the lambda has run, so capturing locals
    // by reference holds; if the call is never delivered, answer keeps the dismiss answer.
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowHere(title, text, icon, buttons); }, Qt::BlockingQueuedConnection);
    return answer;
}
