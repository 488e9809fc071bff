#include "shell/ui/MensajeEspera.h"

#include "shell/ui/frmMsg.h"

#include <QApplication>
#include <QPointer>

namespace {

// Loaded on first use and kept for the next one.
QPointer<frmMsg> ventana;
// Whether the wait pointer on the override stack is ours: hiding pops only what showing pushed.
bool punteroEspera = false;

} // namespace

void MensajeEspera(bool mostrar, const QString &mensaje)
{
    if (!mostrar) {
        if (punteroEspera) {
            QApplication::restoreOverrideCursor();
            punteroEspera = false;
        }
        if (ventana)
            ventana->hide();
        return;
    }

    if (!punteroEspera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        punteroEspera = true;
    }
    if (!ventana)
        ventana = new frmMsg;
    ventana->setMensaje(mensaje);
    ventana->show();
    ventana->raise();
    ventana->repaint();
    // The caller blocks next: let the window system map and paint the window now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
