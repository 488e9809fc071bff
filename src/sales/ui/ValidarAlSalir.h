#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a field's check when the clerk leaves it for another field of the window (Tab, Enter as
// Tab, a click); a refused value keeps the focus in the field. A message box or a list's
// pop-up taking the focus is not leaving.
class ValidarAlSalir : public QObject
{
    Q_OBJECT
public:
    ValidarAlSalir(QWidget *campo, std::function<bool()> validar);

    // Runs the check now, for a value that arrives without the field being left (a picker); the
    // leaving that follows does not check the same value again.
    bool comprobar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_campo;
    std::function<bool()> m_validar;
    bool m_validando = false;
    bool m_comprobado = false;
};
