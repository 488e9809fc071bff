/*
 * Picks the report template for a sales document kind, finds it under the company's path, fills it
 * with the data DatosImpresionVenta reads and renders it to pages. Preparar loads the template
 * before reading the document, so a missing template fails before any statement runs. Rellenar is
 * separate so that a caller already holding the data can fill a template without reading the
 * document again.
 */
#include "sales/impresion/InformeVenta.h"

#include "components/context/clsEmpresa.h"
#include "printing/ReportRenderer.h"
#include "sales/impresion/DatosImpresionVenta.h"
#include "sales/documento/TiposDocumento.h"

QString InformeVenta::Plantilla(int tipoDoc, bool pendienteEntrega)
{
    // The pending-delivery note takes precedence over the kind: with it set, every tipoDoc gives
    // the same file.
    if (pendienteEntrega)
        return QStringLiteral("Pendiente de Entrega.xml");
    switch (tipoDoc) {
    case TipoDoc::Factura:
    case TipoDoc::Proforma:
    case TipoDoc::FacturaExtraordinaria:
        return QStringLiteral("Facturas.xml");
    case TipoDoc::Presupuesto:
        return QStringLiteral("Presupuestos.xml");
    // Any kind not listed above, AlbaranFacturable for one, prints with the delivery-note
    // template.
    default:
        return QStringLiteral("Albaranes.xml");
    }
}

QString InformeVenta::RutaPlantilla(const clsEmpresa &empresa, int tipoDoc, bool pendienteEntrega)
{
    return empresa.Ruta() + QStringLiteral("/Rpt/") + Plantilla(tipoDoc, pendienteEntrega);
}

ReportTemplate InformeVenta::Preparar(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave,
                                      bool pendienteEntrega)
{
    ReportTemplate plantilla = ReportTemplate::fromFile(RutaPlantilla(empresa, clave.tipoDoc, pendienteEntrega));
    Rellenar(plantilla, DatosImpresionVenta::Leer(conexion, empresa, clave, pendienteEntrega));
    return plantilla;
}

ReportDocument InformeVenta::Paginas(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave, QDate hoy)
{
    // No pendienteEntrega is passed, so this renders the document itself, never its
    // pending-delivery note.
    return ReportRenderer(hoy).render(Preparar(conexion, empresa, clave));
}

QString InformeVenta::Titulo(const ClaveVenta &clave)
{
    const TipoDocumento *tipo = TiposDocumento::Buscar(clave.tipoDoc);
    // An unknown kind gives an empty caption, so the title starts with a space, as " 2/15".
    return QStringLiteral("%1 %2/%3").arg(tipo ? tipo->caption : QString()).arg(clave.serie).arg(clave.codigo);
}

void InformeVenta::Rellenar(ReportTemplate &plantilla, const DatosImpresionVenta &datos)
{
    plantilla.setData(datos.lineas);
    plantilla.setSubreportData(QStringLiteral("Ajustes"), datos.ajustes);
    plantilla.setSubreportData(QStringLiteral("Impuestos"), datos.impuestos);
    plantilla.setSubreportData(QStringLiteral("Vencimientos"), datos.vencimientos);
}
