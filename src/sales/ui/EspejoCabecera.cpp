/*
 * Both calls read the header shown on screen afresh and pass it to the document's cycle, returning
 * its answer.
 */
#include "sales/ui/EspejoCabecera.h"

#include "sales/documento/CicloDocumento.h"
#include "sales/ui/CamposCabecera.h"

bool EspejoCabecera::actualizar()
{
    return m_ciclo.actualizarCabecera(m_campos.leer());
}

bool EspejoCabecera::espera()
{
    return m_ciclo.espera(m_campos.leer());
}
