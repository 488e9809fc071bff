/*
 * Checks a field when the focus leaves it, through an event filter the object installs on the
 * field it is parented to. m_validando stops focus-outs raised while the check runs from starting
 * it again. m_comprobado lets the first leaving after a passed comprobar() go by unchecked.
 */
#include "sales/ui/ValidarAlSalir.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

ValidarAlSalir::ValidarAlSalir(QWidget *campo, std::function<bool()> validar)
    : QObject(campo), m_campo(campo), m_validar(std::move(validar))
{
    campo->installEventFilter(this);
}

bool ValidarAlSalir::comprobar()
{
    m_validando = true;
    m_comprobado = m_validar();
    m_validando = false;
    return m_comprobado;
}

bool ValidarAlSalir::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the field again clears an earlier comprobar, so the next leaving checks the value
    // anew.
    if (watched == m_campo && event->type() == QEvent::FocusIn)
        m_comprobado = false;
    // Only a comprobar that passed skips the check, and only once, because the flag is cleared
    // here.
    if (watched == m_campo && event->type() == QEvent::FocusOut && m_comprobado) {
        m_comprobado = false;
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_campo && event->type() == QEvent::FocusOut && !m_validando) {
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(event)->reason();
        // A disabled field is never checked.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && m_campo->isEnabled()) {
            m_validando = true;
            const bool aceptado = m_validar();
            m_validando = false;
            if (!aceptado) {
                // The focus is still on its way to the other field: it is taken back once it lands.
                QTimer::singleShot(0, m_campo, [campo = m_campo] { campo->setFocus(Qt::OtherFocusReason); });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
