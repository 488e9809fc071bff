/*
 * Turns a goods receipt into rendered pages from templates in the company's Rpt folder. For a
 * stored receipt, Paginas checks the format first, then reads the data with
 * DatosImpresionEntrada::Leer, fills the template through Rellenar and renders it, appending the
 * differences printout's pages when there are difference rows. Previsualizar refuses an incomplete
 * or foreign-currency receipt before reading anything, then builds its data from what the window
 * holds. Both paths fill their templates through Rellenar, so they hand the same subreport names
 * to their templates.
 */
#include "receipts/impresion/InformeEntrada.h"

#include "components/context/clsEmpresa.h"
#include "printing/ReportError.h"
#include "printing/ReportRenderer.h"
#include "receipts/documento/EntradaEnCurso.h"
#include "receipts/impresion/DatosImpresionEntrada.h"
#include "receipts/impresion/FormatosCompra.h"

const QString InformeEntrada::PlantillaDiferencias = QStringLiteral("Compras Diferencias.xml");
const QString InformeEntrada::PlantillaPrevisualizar = QStringLiteral("Compras previsualizar.xml");

QString InformeEntrada::RutaPlantilla(const clsEmpresa &empresa, const QString &plantilla)
{
    // Plain concatenation: Ruta is used exactly as the company gives it.
    return empresa.Ruta() + QStringLiteral("/Rpt/") + plantilla;
}

ReportDocument InformeEntrada::Paginas(const Connection &conexion, const clsEmpresa &empresa, const ClaveEntrada &clave, int formato,
                                       QDate hoy)
{
    // Chosen before any file or statement is touched, so a bad or unavailable format is refused
    // without reading the template or the database.
    const FormatosCompra::Formato &elegido = FormatosCompra::Elegir(formato);
    ReportTemplate plantilla = ReportTemplate::fromFile(RutaPlantilla(empresa, elegido.plantilla()));
    // Only a format with columnasTarifa (index 10) pays for the extra tariff statement.
    const DatosImpresionEntrada datos = DatosImpresionEntrada::Leer(conexion, empresa, clave, elegido.columnasTarifa);
    Rellenar(plantilla, datos);
    // One renderer, set to the given day, draws both the format and the differences, so both carry
    // the same date.
    const ReportRenderer renderer(hoy);
    ReportDocument paginas = renderer.render(plantilla);
    // The differences template is loaded only when there are rows; only its pages are kept,
    // appended after the format's pages.
    if (datos.diferencias->rowCount() > 0) {
        ReportTemplate diferencias = ReportTemplate::fromFile(RutaPlantilla(empresa, PlantillaDiferencias));
        diferencias.setData(datos.diferencias);
        paginas.pages += renderer.render(diferencias).pages;
    }
    return paginas;
}

ReportDocument InformeEntrada::Previsualizar(const Connection &conexion, const clsEmpresa &empresa, const EntradaEnCurso &entrada)
{
    const DocumentoEntrada &documento = entrada.Documento();
    // Checked first because the warehouse and supplier are dereferenced below.
    if (!entrada.EnCurso() || !entrada.Almacen() || !entrada.Proveedor())
        throw ImpresionRechazada(QStringLiteral("La entrada no tiene líneas: no hay nada que imprimir."));
    // Refused only when the company enables currency and the receipt has a non-zero currency type;
    // with the parameter off, such a receipt previews with the usual template.
    if (documento.tipoDivisa != 0 && empresa.Parametro(QStringLiteral("Habilitar_Divisa")).toBool())
        throw ImpresionRechazada(QStringLiteral("La vista previa de entradas en divisa («Compras previsualizar2») todavía no está disponible en esta versión."));
    ReportTemplate plantilla = ReportTemplate::fromFile(RutaPlantilla(empresa, PlantillaPrevisualizar));
    Rellenar(plantilla, DatosImpresionEntrada::DeDocumento(conexion, empresa, documento, entrada.Regimen(), *entrada.Almacen(),
                                                           *entrada.Proveedor(), entrada.Impuestos()));
    // Rendered on the receipt's own date, not on the current day.
    return ReportRenderer(documento.fecha).render(plantilla);
}

QString InformeEntrada::Titulo(const ClaveEntrada &clave)
{
    return QStringLiteral("Entrada %1/%2/%3").arg(clave.almacen).arg(clave.ejercicio).arg(clave.codigo);
}

void InformeEntrada::Rellenar(ReportTemplate &plantilla, const DatosImpresionEntrada &datos)
{
    // The templates must name their subreports "Impuestos" and "NSeries"; the difference rows are
    // not given here, because Paginas hands them to their own template.
    plantilla.setData(datos.lineas);
    plantilla.setSubreportData(QStringLiteral("Impuestos"), datos.impuestos);
    plantilla.setSubreportData(QStringLiteral("NSeries"), datos.series);
}
