/*
 * Prints a committed invoice by handing its key to SeguimientoVenta once per copy chosen in the
 * mask. After the first failure it stops printing for good.
 */
#include "invoicing/ImpresionFacturasInforme.h"

#include "invoicing/FacturaResumen.h"
#include "sales/impresion/SeguimientoVenta.h"
#include "sales/documento/TiposDocumento.h"

ImpresionFacturasInforme::ImpresionFacturasInforme(Connection conexion, const clsEmpresa &empresa, const Clock &reloj,
                                                   DialogService &dialogos, SalidaImpresora &impresora, QString destino)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_reloj(reloj), m_dialogos(dialogos), m_impresora(impresora),
      m_destino(std::move(destino))
{
}

bool ImpresionFacturasInforme::Imprimir(const FacturaResumen &factura, int mascaraCopias)
{
    // Once a print has failed, every later invoice is reported unprinted without trying again.
    if (m_fallo)
        return false;
    SeguimientoVenta seguimiento(m_conexion, m_empresa, m_reloj, m_dialogos, {m_impresora});
    SeguimientoVenta::Documento documento;
    documento.clave = {factura.ejercicio, factura.serie, factura.numero, TipoDoc::Factura};
    documento.impresora = m_destino;
    // copias &= copias - 1 clears the lowest set bit, so the loop runs once per copy in the mask.
    // A mask of 5 (binary 101) makes two calls; a mask of 0 makes none and answers true.
    for (int copias = mascaraCopias; copias != 0 && !m_fallo; copias &= copias - 1)
        m_fallo = !seguimiento.tras_grabar(documento);
    return !m_fallo;
}
