/*
 * Delivers a synthetic Tab press and release to a widget, and offers an event filter that replaces
 * Enter with that Tab.
 */
#include "platform/ui/EnviarTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void EnviarTab(QWidget *from)
{
    if (!from)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(from, &press);
    // As with a real key, the release goes where the focus is now.
    QWidget *now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(now ? now : from, &release);
}

bool EnterComoTab::eventFilter(QObject *watched, QEvent *event)
{
    // Only widgets can be cast for EnviarTab.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnviarTab(static_cast<QWidget *>(watched));
            // Returning true keeps Enter from reaching the widget.
            return true;
        }
    }
    // Other events, and keys other than Enter, pass on untouched.
    return QObject::eventFilter(watched, event);
}
