/*
 * Commits one sale line into the open document. Confirmar runs comprobar, comprobarDevolucion and
 * the pickers of elegir on a copy of the entry. Then colocar adds the line's amounts to the
 * running totals and places it, and TablasTrabajo saves it. Reglas holds company parameters read
 * for one document kind; Selecciones, set through usarSelecciones, supplies the pickers, stock
 * reads and customer flags that the later steps use. Lines and totals are snapshotted before
 * placing and restored on overflow or a failed save; a saved line may be followed by a serial
 * comment and, when added, by its associated article's line.
 */
#include "sales/lineas/EntradaLinea.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "platform/types/CurrencyError.h"
#include "sales/cabecera/AutorizacionPin.h"
#include "sales/cabecera/ComentarioSeries.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/lineas/LimitesLinea.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/lineas/SelectoresLinea.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"

namespace {

const QString Atencion = QStringLiteral("¡ Atención !");
// Shown whenever placing a line throws CurrencyError, both in Confirmar and in anadirAsociado.
const QString ImporteExcesivo = QStringLiteral("Con esta línea, los totales del documento sobrepasarían el máximo que se puede guardar.");

// The company parameter that forbids repeated articles, per document kind; any other kind gets an
// empty key, which Reglas::leer reads as no ban without asking for the parameter.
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

// Kinds where serial numbers are checked and picked; the same set also gates the location picker
// in elegirUbicaciones.
bool controlaNSeries(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable
           || tipoDoc == TipoDoc::AlbaranServicioTecnico;
}

// Kinds where a lot can be asked, before the company's Lotes_ModeloUsar rule is applied on top.
bool conLotes(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable || tipoDoc == TipoDoc::AlbaranLogistica;
}

// Returns-check parameter per kind; only invoices and billable delivery notes have one, so any
// other kind skips the check.
QString claveDevoluciones(int tipoDoc)
{
    switch (tipoDoc) {
    case TipoDoc::Factura:
        return QStringLiteral("Facturas_CheckDevoluciones");
    case TipoDoc::AlbaranFacturable:
        return QStringLiteral("Albaranes_CheckDevoluciones");
    default:
        return QString();
    }
}

constexpr int SinLotes = 4;   // "Lotes_ModeloUsar": lots are not used

// Absolute value, taking a default Currency as zero; lets negative return figures be compared in
// size with positive sold figures.
Currency absoluto(Currency valor)
{
    return valor < Currency() ? -valor : valor;
}

// Whole-quantity test on the raw fixed-point value: 3 units is 3 × Scale and leaves no remainder,
// while 2.5 units leaves half a Scale.
bool entera(Currency cantidad)
{
    return cantidad.raw() % Currency::Scale == 0;
}

}

// The document kind picks the kind-specific keys (repeats, returns checks); the other parameters
// are company-wide.
EntradaLinea::Reglas EntradaLinea::Reglas::leer(const clsEmpresa &empresa, int tipoDoc)
{
    const QString repetidos = claveRepetidos(tipoDoc);
    return {.noRepetidos = !repetidos.isEmpty() && empresa.Parametro(repetidos).toBool(),
            .pvpVsCosto = empresa.Parametro(QStringLiteral("FactExt_PvpvsCosto")).toInt(),
            .tipoSuministro = empresa.Parametro(QStringLiteral("Vtas_TipoSuministroDF")).toInt(),
            .maximoDecorador = clsUtilidades::LeerNumero(empresa.Parametro(QStringLiteral("Decor_DtoMaximo")).texto()),
            .checkDevoluciones = !claveDevoluciones(tipoDoc).isEmpty() && empresa.Parametro(claveDevoluciones(tipoDoc)).toBool(),
            .sinLotes = empresa.Parametro(QStringLiteral("Lotes_ModeloUsar")).toInt() == SinLotes,
            .ubicacionCalculada = empresa.Parametro(QStringLiteral("FactExt_ManualUbicPicking")).toBool()};
}

// Keeps references to the document, tables and dialogs, so all three must outlive this object;
// Selecciones starts empty until usarSelecciones, so no picker opens and no associated line is
// added.
EntradaLinea::EntradaLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos, Reglas reglas)
    : m_documento(documento), m_tablas(tablas), m_dialogos(dialogos), m_reglas(reglas)
{
}

// Line numbers are 1-based while the list is 0-based, hence i + 1; with lineaCambiada 0 no line is
// excluded and every line counts.
bool EntradaLinea::ArticuloRepetido(int articulo, int lineaCambiada) const
{
    for (qsizetype i = 0; i < m_documento.lineas.size(); ++i)
        if (i + 1 != lineaCambiada && m_documento.lineas[i].codArticulo == articulo)
            return true;
    return false;
}

bool EntradaLinea::Confirmar(const LineaVenta &entrada, int lineaCambiada)
{
    // Works on a copy, so a refused check or a cancelled picker leaves the caller's entry
    // untouched.
    LineaVenta linea = entrada;
    // The pickers come before the line is placed: a cancelled one leaves the document untouched.
    if (!comprobar(linea, lineaCambiada) || !comprobarDevolucion(linea) || !elegir(linea, lineaCambiada))
        return false;

    // Snapshot taken only after the pickers, right before the document changes; both the overflow
    // and the failed save roll back to it.
    const QList<LineaVenta> lineas = m_documento.lineas;
    const TotalesVenta totales = m_documento.totales;
    // Read before the move into colocar, since linea is not usable afterwards.
    const bool conSeries = !linea.nSeries.isEmpty();
    try {
        colocar(std::move(linea), lineaCambiada);
    } catch (const CurrencyError &) {
        m_documento.lineas = lineas;
        m_documento.totales = totales;
        m_dialogos.message(ImporteExcesivo, Atencion, DialogIcon::Warning);
        return false;
    }
    // The saved line's 1-based number: the changed line, or the one just appended, e.g. a document
    // with 3 lines gives 4 after adding.
    const int numLinea = lineaCambiada != 0 ? lineaCambiada : int(m_documento.lineas.size());
    // The save shows its own error; the document goes back to what it was.
    if (!m_tablas.Guardar_Temporal(m_documento, numLinea, true)) {
        m_documento.lineas = lineas;
        m_documento.totales = totales;
        return false;
    }
    // The line is saved; a serial comment that could not be saved has been told, and the line stays.
    if (conSeries && m_selecciones.comentarioSeries)
        comentarSeries(numLinea, lineaCambiada != 0);
    // Associated articles follow only an added line; the new line sits at index numLinea - 1.
    if (lineaCambiada == 0)
        anadirAsociado(m_documento.lineas.at(numLinea - 1));
    return true;
}

void EntradaLinea::anadirAsociado(const LineaVenta &principal)
{
    // Nothing is added when the article has no associated one or no provider was set; the provider
    // itself may also return nothing.
    if (principal.articuloAsociado == 0 || !m_selecciones.asociado)
        return;
    std::optional<LineaVenta> asociada = m_selecciones.asociado(principal.articuloAsociado);
    if (!asociada)
        return;
    // The associated line copies boxes, quantity, weight and locations, drops discount, lot and
    // expiry control and serials, and is priced again before placing.
    asociada->bultos = principal.bultos;
    asociada->unidades = principal.unidades;
    asociada->peso = principal.peso;
    asociada->pDescuento = Currency();
    asociada->controlLotes = asociada->controlCaducidad = false;
    asociada->nSeries.clear();
    asociada->ubicaciones = principal.ubicaciones;
    PreciosVenta::Valorar(*asociada);
    // Only totals are snapshotted: with 0, colocar sums before appending, so an overflow throws
    // before the list changes, and a failed save undoes the append with removeLast.
    const TotalesVenta totales = m_documento.totales;
    try {
        colocar(std::move(*asociada), 0);
    } catch (const CurrencyError &) {
        m_documento.totales = totales;
        m_dialogos.message(ImporteExcesivo, Atencion, DialogIcon::Warning);
        return;
    }
    if (!m_tablas.Guardar_Temporal(m_documento, int(m_documento.lineas.size()), true)) {
        m_documento.lineas.removeLast();
        m_documento.totales = totales;
    }
}

Currency EntradaLinea::unidadesConSigno(const LineaVenta &linea) const
{
    // Venta keeps the quantity and any other operation negates it, so 2 units on a non-sale
    // operation count as -2, a return.
    return m_documento.cabecera.tipo == OperacionVenta::Venta ? linea.unidades : -linea.unidades;
}

bool EntradaLinea::comprobarDevolucion(LineaVenta &linea) const
{
    // Cleared first so a line that is no longer a return keeps no stale link to a sold line.
    linea.origen = {};
    // Only negative signed quantities are checked; the parameter off or no selectores lets the
    // line through unchecked.
    if (!m_reglas.checkDevoluciones || !m_selecciones.selectores || unidadesConSigno(linea) >= Currency())
        return true;
    const std::optional<QList<LineaFacturada>> facturadas =
        m_selecciones.existencias->Facturadas(m_documento.tipoDoc, m_documento.cabecera.cliente, linea.codArticulo);
    if (!facturadas) {
        m_dialogos.critical(m_selecciones.existencias->ultimoError(), Atencion);
        return false;
    }
    const std::optional<LineaFacturada> elegida = m_selecciones.selectores->Devolucion(linea.codArticulo, *facturadas);
    if (!elegida)
        return false;
    // The return may not exceed the sold line in amount or quantity, compared by size: returning 5
    // units against a sold line of 3 needs the PIN; declining, lacking an AutorizacionPin or a
    // failed PIN stops the commit.
    if (absoluto(linea.importeLinea) > absoluto(elegida->importe) || absoluto(linea.unidades) > absoluto(elegida->unidades)) {
        if (!m_dialogos.question(QStringLiteral("No está permitido devolver un importe ó número de artículos mayor al facturado.\n"
                                                "¿Tiene un PIN de seguridad para autorizar?"),
                                 Atencion, false))
            return false;
        if (!m_selecciones.autorizacion || !m_selecciones.autorizacion->Pedir())
            return false;
    }
    // Links the return to the sold line the user chose.
    linea.origen = elegida->origen;
    return true;
}

bool EntradaLinea::elegir(LineaVenta &linea, int lineaCambiada) const
{
    if (!m_selecciones.selectores)
        return true;
    // The pickers run in this order and stop at the first cancel or read error.
    return elegirLote(linea) && elegirSeries(linea, lineaCambiada) && elegirUbicaciones(linea);
}

bool EntradaLinea::elegirLote(LineaVenta &linea) const
{
    const bool aplica = conLotes(m_documento.tipoDoc) && !m_reglas.sinLotes;
    // Lots are controlled when the article asks for them and the stock warehouse keeps lots, or
    // when the customer demands them; expiry follows the article or the customer. Neither applies
    // outside lot kinds or with lots disabled.
    linea.controlLotes = aplica && ((linea.controlLotes && m_selecciones.almacenConLotes) || m_selecciones.clienteLotes);
    linea.controlCaducidad = aplica && (linea.controlCaducidad || m_selecciones.clienteCaducidad);
    // A line without a lot has its lot fields cleared, so nothing from an earlier entry survives.
    if (!linea.llevaLote()) {
        linea.codLote = 0;
        linea.lote.clear();
        linea.caducidad = LineaVenta::sinCaducidad();
        linea.tono.clear();
        linea.calibre.clear();
        return true;
    }
    const std::optional<QList<LoteDisponible>> lotes =
        m_selecciones.existencias->Lotes(m_documento.cabecera.almacenStock, linea.codArticulo);
    if (!lotes) {
        m_dialogos.critical(m_selecciones.existencias->ultimoError(), Atencion);
        return false;
    }
    // The picker gets the signed quantity, so it can tell a return from a sale.
    const std::optional<LoteDisponible> lote = m_selecciones.selectores->Lote(linea.codArticulo, unidadesConSigno(linea), *lotes);
    if (!lote)
        return false;
    linea.codLote = lote->codLote;
    linea.lote = lote->lote;
    linea.caducidad = lote->caducidad;
    linea.tono = lote->tono;
    linea.calibre = lote->calibre;
    return true;
}

bool EntradaLinea::elegirSeries(LineaVenta &linea, int lineaCambiada) const
{
    if (!linea.controlNSerie || !controlaNSeries(m_documento.tipoDoc))
        return true;
    SeleccionSeries seleccion;
    seleccion.articulo = linea.codArticulo;
    // Whole units with the sign dropped; comprobar already refused non-whole quantities for
    // serial-controlled lines, e.g. -3 units asks for 3 serials.
    seleccion.cantidad = int(absoluto(linea.unidades).raw() / Currency::Scale);
    seleccion.devolucion = unidadesConSigno(linea) < Currency();
    const std::optional<QStringList> series =
        m_selecciones.existencias->NumerosSerie(m_documento.cabecera.almacen, linea.codArticulo, seleccion.devolucion);
    if (!series) {
        m_dialogos.critical(m_selecciones.existencias->ultimoError(), Atencion);
        return false;
    }
    // Serials held by other lines of the same article are left out, so one serial is not used
    // twice in the document; the changed line's own serials stay offered and preselected.
    QStringList enOtrasLineas;
    for (qsizetype i = 0; i < m_documento.lineas.size(); ++i)
        if (i + 1 != lineaCambiada && m_documento.lineas[i].codArticulo == linea.codArticulo)
            enOtrasLineas << m_documento.lineas[i].nSeries;
    for (const QString &serie : *series)
        if (!enOtrasLineas.contains(serie))
            seleccion.disponibles << serie;
    if (lineaCambiada != 0)
        seleccion.elegidas = linea.nSeries;
    const std::optional<QStringList> elegidas = m_selecciones.selectores->NumerosSerie(seleccion);
    if (!elegidas)
        return false;
    linea.nSeries = *elegidas;
    return true;
}

bool EntradaLinea::elegirUbicaciones(LineaVenta &linea) const
{
    // Locations are asked only in serial kinds, with a location-controlled warehouse, and for an
    // article not marked without location control.
    const bool aplica = controlaNSeries(m_documento.tipoDoc) && m_selecciones.almacenConUbicaciones && !linea.sinControlUbicacion;
    if (!aplica)
        return true;
    const int almacen = m_documento.cabecera.almacenStock;
    const ExistenciasLinea &existencias = *m_selecciones.existencias;
    // In computed mode the stored routine picks one location for the whole quantity and no picker
    // opens.
    if (m_reglas.ubicacionCalculada) {
        const std::optional<UbicacionLinea> ubicacion = existencias.UbicacionCalculada(almacen, linea.codArticulo, linea.unidades);
        if (!ubicacion) {
            m_dialogos.critical(existencias.ultimoError(), Atencion);
            return false;
        }
        linea.ubicaciones = {*ubicacion};
        return true;
    }
    const std::optional<QList<UbicacionDisponible>> ubicaciones = existencias.Ubicaciones(almacen, linea.codArticulo);
    if (!ubicaciones) {
        m_dialogos.critical(existencias.ultimoError(), Atencion);
        return false;
    }
    // The picker starts from the line's current locations, so changing a line shows its earlier
    // choice.
    const std::optional<QList<UbicacionLinea>> elegidas =
        m_selecciones.selectores->Ubicaciones(linea.codArticulo, linea.unidades, *ubicaciones, linea.ubicaciones);
    if (!elegidas)
        return false;
    linea.ubicaciones = *elegidas;
    return true;
}

void EntradaLinea::comentarSeries(int numLinea, bool cambiando)
{
    // numLinea is 1-based: the line itself is at index numLinea - 1 and the line after it at
    // numLinea.
    const QString texto = ComentarioSeries::Texto(m_documento.lineas.at(numLinea - 1).nSeries);
    // When a changed line is already followed by a serial comment, that comment is rewritten and
    // saved as line numLinea + 1; if the save fails its old text comes back.
    if (cambiando && numLinea < m_documento.lineas.size() && ComentarioSeries::Es(m_documento.lineas.at(numLinea))) {
        const QString antes = m_documento.lineas.at(numLinea).descripcion;
        m_documento.lineas[numLinea].descripcion = texto;
        if (!m_tablas.Guardar_Temporal(m_documento, numLinea + 1, false))
            m_documento.lineas[numLinea].descripcion = antes;
        return;
    }
    // Otherwise a new comment line is inserted right after the line and into the working tables;
    // if that fails, the list insert is undone.
    LineaVenta comentario;
    comentario.codArticulo = LineaVenta::Comentario;
    comentario.descripcion = texto;
    m_documento.lineas.insert(numLinea, comentario);
    if (!m_tablas.Insertar_Linea(m_documento, numLinea + 1))
        m_documento.lineas.remove(numLinea);
}

bool EntradaLinea::comprobar(LineaVenta &linea, int lineaCambiada) const
{
    // An empty article stops silently, with no message.
    if (linea.codArticulo == 0)
        return false;
    if (const QString fuera = LimitesLinea::Comprobar(linea); !fuera.isEmpty()) {
        m_dialogos.message(fuera, Atencion, DialogIcon::Warning);
        return false;
    }
    if (m_reglas.noRepetidos && ArticuloRepetido(linea.codArticulo, lineaCambiada)) {
        m_dialogos.message(QStringLiteral("No se permiten añadir Artículos Repetidos."), Atencion, DialogIcon::Warning);
        return false;
    }
    // The decorator cap runs before Valorar, so the amounts come from the capped discount.
    if (!limitarDescuentoDecorador(linea))
        return false;
    PreciosVenta::Valorar(linea);
    // The cost rule decides: accept, warn and go on, or block the commit.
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
    // Checked after valuation; a zero quantity stops silently.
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
    // Applies only when the header has a decorator and the discount exceeds the cap: with a cap of
    // 10, a typed 15 becomes 10, and the user must still accept.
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
    // Sales kinds with a positive signed quantity take the company's default supply type; returns
    // and every other kind are marked as served.
    linea.tipoSuministro = venta && unidadesConSigno(linea) > Currency() ? m_reglas.tipoSuministro : TipoSuministro::Servido;
    // Totals are summed first, so a CurrencyError here leaves the list unchanged; when replacing,
    // the old line's amounts are subtracted before it is overwritten.
    TotalesDocumento::Sumar(m_documento.totales, linea);
    if (lineaCambiada == 0) {
        m_documento.lineas.append(std::move(linea));
        return;
    }
    LineaVenta &cambiada = m_documento.lineas[lineaCambiada - 1];
    TotalesDocumento::Restar(m_documento.totales, cambiada);
    cambiada = std::move(linea);
}
