/*
 * Decides from the line count what the exit button says and whether cancelling must ask; nuevo()
 * clears the working code and the line count.
 */
#include "sales/CicloDocumento.h"

#include "platform/services/DialogService.h"

QString CicloDocumento::textoSalir() const
{
    return hayLineas() ? QStringLiteral("E&spera") : QStringLiteral("&Salir");
}

bool CicloDocumento::confirmarCancelar() const
{
    if (!hayLineas())
        return true;
    // The question defaults to No.
    return m_dialogos.message(QStringLiteral("¿Esta seguro que desea cancelar el documento?"), QStringLiteral("Confirmar"),
                              DialogIcon::Question, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == DialogButton::Yes;
}

void CicloDocumento::nuevo()
{
    m_codigoTrabajo = 0;
    m_lineas = 0;
}
