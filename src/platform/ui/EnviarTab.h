#pragma once

#include <QObject>

class QWidget;

// Moves the focus on from the widget as the Tab key would: the widget gets a Tab key press, so
// widgets that handle Tab themselves still do.
void EnviarTab(QWidget *from);

// Lets Enter (main keyboard or keypad) move on like Tab in the widgets it is installed on; the
// Enter key itself is consumed. One filter can serve every widget of a window.
class EnterComoTab : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
