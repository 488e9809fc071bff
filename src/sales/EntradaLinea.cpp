/*
 * Checks and places a line of a sales document. Reglas reads the company parameters for one
 * document type. Confirmar checks a copy of the line, places it in the document's lines and
 * totals, and saves it to the work tables, restoring the lines and totals when the save fails.
 * Line numbers start at 1, and 0 means a new line.
 */
#include "sales/EntradaLinea.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "sales/PreciosVenta.h"
#include "sales/TablasTrabajo.h"
#include "sales/TiposDocumento.h"
#include "sales/TotalesDocumento.h"

namespace {

const QString Atencion = QStringLiteral("¡ Atención !");

// Only these four types have a no-repeats parameter; any other type gets an empty key, which
// leaves noRepetidos false.
QString claveRepetidos(int tipoDoc)
{
    switch (tipoDoc) {
    case TipoDoc::Factura:
        return QStringLiteral("Factura_NoArticulosRepetidos");
    case TipoDoc::AlbaranFacturable:
        return QStringLiteral("Albaran_NoArticulosRepetidos");
    case TipoDoc::Presupuesto:
        return QStringLiteral("Presup_NoArticulosRepetidos");
    case TipoDoc::Proforma:
        return QStringLiteral("Proforma_NoArticulosRepetidos");
    default:
        return QString();
    }
}

// Serial numbers are checked for whole units only in these three document types.
bool controlaNSeries(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable
           || tipoDoc == TipoDoc::AlbaranServicioTecnico;
}

// True when the fixed-point value has no fraction. With a scale of 100, 3.00 is raw 300 and leaves
// no remainder, while 2.50 is raw 250 and leaves 50.
bool entera(Currency cantidad)
{
    return cantidad.raw() % Currency::Scale == 0;
}

}

EntradaLinea::Reglas EntradaLinea::Reglas::leer(const clsEmpresa &empresa, int tipoDoc)
{
    const QString repetidos = claveRepetidos(tipoDoc);
    return {.noRepetidos = !repetidos.isEmpty() && empresa.Parametro(repetidos).toBool(),
            .pvpVsCosto = empresa.Parametro(QStringLiteral("FactExt_PvpvsCosto")).toInt(),
            .tipoSuministro = empresa.Parametro(QStringLiteral("Vtas_TipoSuministroDF")).toInt(),
            .maximoDecorador = clsUtilidades::LeerNumero(empresa.Parametro(QStringLiteral("Decor_DtoMaximo")).texto())};
}

EntradaLinea::EntradaLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos, Reglas reglas)
    : m_documento(documento), m_tablas(tablas), m_dialogos(dialogos), m_reglas(reglas)
{
}

bool EntradaLinea::ArticuloRepetido(int articulo, int lineaCambiada) const
{
    // Skips index i when i + 1 equals lineaCambiada, so a changed line does not clash with itself;
    // with 0, every line is compared.
    for (qsizetype i = 0; i < m_documento.lineas.size(); ++i)
        if (i + 1 != lineaCambiada && m_documento.lineas[i].codArticulo == articulo)
            return true;
    return false;
}

bool EntradaLinea::Confirmar(const LineaVenta &entrada, int lineaCambiada)
{
    // Works on a copy because comprobar may lower the discount and Valorar rewrites the line.
    LineaVenta linea = entrada;
    if (!comprobar(linea, lineaCambiada))
        return false;

    // This snapshot is what the document returns to when the save fails.
    const QList<LineaVenta> lineas = m_documento.lineas;
    const TotalesVenta totales = m_documento.totales;
    colocar(std::move(linea), lineaCambiada);
    const int numLinea = lineaCambiada != 0 ? lineaCambiada : int(m_documento.lineas.size());
    // The save shows its own error; the document goes back to what it was.
    if (!m_tablas.Guardar_Temporal(m_documento, numLinea, true)) {
        m_documento.lineas = lineas;
        m_documento.totales = totales;
        return false;
    }
    return true;
}

bool EntradaLinea::comprobar(LineaVenta &linea, int lineaCambiada) const
{
    // A line without an article is refused without a message.
    if (linea.codArticulo == 0)
        return false;
    if (m_reglas.noRepetidos && ArticuloRepetido(linea.codArticulo, lineaCambiada)) {
        m_dialogos.message(QStringLiteral("No se permiten añadir Artículos Repetidos."), Atencion, DialogIcon::Warning);
        return false;
    }
    // The discount is capped before valuing, so the amount uses the capped discount.
    if (!limitarDescuentoDecorador(linea))
        return false;
    PreciosVenta::Valorar(linea);
    // Avisar warns and carries on, while Detener warns and refuses the line.
    switch (PreciosVenta::PrecioContraCosto(linea.precio, linea.pDescuento, linea.costo, m_reglas.pvpVsCosto)) {
    case PreciosVenta::ControlCosto::Aceptar:
        break;
    case PreciosVenta::ControlCosto::Avisar:
        m_dialogos.message(QStringLiteral("El PVP especificado, es menor que el COSTO del artículo."),
                           QStringLiteral("¡¡¡ ATENCIÓN !!!"), DialogIcon::Warning);
        break;
    case PreciosVenta::ControlCosto::Detener:
        m_dialogos.message(QStringLiteral("El PVP especificado, es menor que el COSTO del artículo."),
                           QStringLiteral("¡¡¡ PROHIBIDO CONTINUAR !!!"), DialogIcon::Warning);
        return false;
    }
    // Zero units are refused without a message, and only after the price checks.
    if (linea.unidades.isZero())
        return false;
    if (linea.controlNSerie && controlaNSeries(m_documento.tipoDoc) && !entera(linea.unidades)) {
        m_dialogos.message(QStringLiteral("No puede controlar los números de serie de cantidades no enteras"), Atencion,
                           DialogIcon::Warning);
        return false;
    }
    return true;
}

bool EntradaLinea::limitarDescuentoDecorador(LineaVenta &linea) const
{
    // The cap applies only when the header has a decorador. Declining the question refuses the
    // line, and the default answer is no.
    if (m_documento.cabecera.decorador == 0 || linea.pDescuento <= m_reglas.maximoDecorador)
        return true;
    linea.pDescuento = m_reglas.maximoDecorador;
    return m_dialogos.question(QStringLiteral("El descuento que ha aplicado es superior al máximo permitido para el "
                                              "Decorador, se ha aplicado automáticamente el máximo descuento. "
                                              "¿Desea continuar?"),
                               Atencion, false);
}

void EntradaLinea::colocar(LineaVenta linea, int lineaCambiada)
{
    const bool venta = m_documento.tipoDoc == TipoDoc::Factura || m_documento.tipoDoc == TipoDoc::AlbaranFacturable;
    // The units are negated when the operation is not a sale, so a supply type is set only on an
    // invoice or delivery note whose signed quantity is positive.
    const Currency signo = m_documento.cabecera.tipo == OperacionVenta::Venta ? linea.unidades : -linea.unidades;
    linea.tipoSuministro = venta && signo > Currency() ? m_reglas.tipoSuministro : 0;
    // The new line is added to the totals first. For a changed line, the old line's amounts are
    // then taken off before it is overwritten.
    TotalesDocumento::Sumar(m_documento.totales, linea);
    if (lineaCambiada == 0) {
        m_documento.lineas.append(std::move(linea));
        return;
    }
    LineaVenta &cambiada = m_documento.lineas[lineaCambiada - 1];
    TotalesDocumento::Restar(m_documento.totales, cambiada);
    cambiada = std::move(linea);
}
