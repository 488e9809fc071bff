#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

// Types a text into the widget with the focus as a user would: key by key, and through the input
// method for what no key gives (characters outside the basic plane, invisible format marks).
inline void teclear(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            continue;
        }
        if (c.isPrint()) {
            // A key of a Spanish or foreign keyboard: no key code of its own, the text it gives.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            continue;
        }
        const qsizetype n = c.isHighSurrogate() ? 2 : 1;
        QInputMethodEvent evento;
        evento.setCommitString(texto.mid(i, n));
        QApplication::sendEvent(QApplication::focusWidget(), &evento);
        i += n - 1;
    }
}
