/*
 * Confirms a sales document from the window. The confirmation checks run on a copy, the hand-over
 * adjustments are applied to it, and whatever changed is written back to the working tables. The
 * document is then stored, and the window reacts to the store's result. Comprobar chains the
 * checks in a fixed order and stops at the first one that refuses. Each check either warns (always
 * answering false), asks a yes/no question, or highlights rows through VentanaConfirmacion. The
 * window's document takes the copy's changes only after the working rows are written, since the
 * store reads those rows by the working code.
 */
#include "sales/grabacion/ConfirmacionVenta.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "sales/lineas/ComprobacionStock.h"
#include "sales/lineas/FaltasExistencias.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/grabacion/ReaccionesGrabacion.h"
#include "sales/impuestos/RegimenDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"
#include "sales/grabacion/VentanaConfirmacion.h"

#include <QSet>

#include <exception>

namespace {

// Default title for every warning from avisar and every question from preguntar. Crlf below joins
// the lines of a question's text.
const QString Atencion = QStringLiteral("¡ Atención !");
const QString NoPuedeContinuar = QStringLiteral("¡ Atención, no puede continuar !");
const QString Crlf = QStringLiteral("\r\n");

// Lot models of "Lotes_ModeloUsar": 4 asks for no lot at confirmation; 1 and 4 serve every line now.
constexpr int LotesSinComprobar = 4;
constexpr int LotesServirTodo = 1;

// True when tipoDoc is one of tipos. The checks use it to limit each rule to the kinds it
// concerns.
bool esTipo(int tipoDoc, std::initializer_list<int> tipos) { return std::find(tipos.begin(), tipos.end(), tipoDoc) != tipos.end(); }
constexpr int TipoFacturaComprobacion = 7;   // kind 7 is only ever checked together with invoices

} // namespace

ConfirmacionVenta::ConfirmacionVenta(Connection conexion, const clsEmpresa &empresa, const Clock &reloj, DialogService &dialogos,
                                     VentanaConfirmacion &ventana)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_reloj(reloj), m_dialogos(dialogos), m_ventana(ventana)
{
}

// Always answers false, so a check can stop the chain with return avisar(...). An empty titulo
// falls back to the attention title.
bool ConfirmacionVenta::avisar(const QString &texto, const QString &titulo)
{
    m_dialogos.message(texto, titulo.isEmpty() ? Atencion : titulo, DialogIcon::Warning);
    return false;
}

// Shows a database or company error as critical, under the window's fixed error title. It also
// answers false, so the caller stops.
bool ConfirmacionVenta::fallar(const QString &error)
{
    m_dialogos.message(error, QStringLiteral("frmFacturacion:cmdImprimir_Click"), DialogIcon::Critical);
    return false;
}

// No is the default button, so the confirmation stops unless the clerk picks Yes.
bool ConfirmacionVenta::preguntar(const QString &texto)
{
    return m_dialogos.message(texto, Atencion, DialogIcon::Warning, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == DialogButton::Yes;
}

// Collects the 0-based indexes of the lines that are not comments and meet condicion. This is the
// form the window's highlighting takes.
QList<int> ConfirmacionVenta::filas(const DocumentoVenta &d, const std::function<bool(const LineaVenta &)> &condicion) const
{
    QList<int> resultado;
    for (int fila = 0; fila < d.lineas.size(); ++fila) {
        if (!d.lineas.at(fila).esComentario() && condicion(d.lineas.at(fila)))
            resultado << fila;
    }
    return resultado;
}

// With no rows the check passes. Otherwise the rows are highlighted, stay highlighted after the
// warning, and the answer is false.
bool ConfirmacionVenta::resaltarYDetener(const QList<int> &filas, const QString &texto, const QString &titulo)
{
    if (filas.isEmpty())
        return true;
    m_ventana.resaltarFilas(filas);
    return avisar(texto, titulo);
}

// The && chain runs the checks in this order and skips every one after the first that answers
// false, so a refused date never reaches the delivery question. tiposSuministro runs last and is
// the only check that changes propuesto.
bool ConfirmacionVenta::Comprobar(DocumentoVenta &propuesto, const Contexto &contexto)
{
    return fecha(propuesto, contexto) && cliente(propuesto, contexto) && vende(propuesto)
           && descuentosCabecera(propuesto) && entrega(propuesto, contexto) && articulosBloqueados(propuesto)
           && documentoApa(propuesto) && lotesYUbicaciones(propuesto) && preguntasLineas(propuesto, contexto)
           && tiposSuministro(propuesto);
}

// Checks 1 to 5.
bool ConfirmacionVenta::fecha(const DocumentoVenta &d, const Contexto &c)
{
    const QDate fecha = d.cabecera.fecha;
    // fechaValida tells whether the window's date field held a date at all. Both that case and an
    // invalid QDate give the same message.
    if (!c.fechaValida || !fecha.isValid())
        return avisar(QStringLiteral("Especifique un valor de fecha válido."));
    // A stored document being changed must keep the year of the date it was loaded with.
    if (c.modificando && fecha.year() != c.fechaCarga.year())
        return avisar(QStringLiteral("El ejercicio del documento no se corresponde con la fecha original (%1).")
                          .arg(clsUtilidades::FormatoFecha(c.fechaCarga)));
    const QDate hoy = m_reloj.today();
    // A future date passes only when the company parameter allows it.
    if (fecha > hoy && !m_empresa.Parametro(QStringLiteral("FactAlbPermitirFechaMayorActual")).toBool())
        return avisar(QStringLiteral("La fecha del documento no puede ser mayor a la fecha actual"));
    if (esTipo(d.tipoDoc, {TipoDoc::Factura, TipoFacturaComprobacion})) {
        // Example: with the parameter at 10 and today the 15th, the limit is the 5th and a date of
        // the 4th is refused. An unset parameter (0) makes today the earliest date allowed.
        const QDate limite = hoy.addDays(-m_empresa.Parametro(QStringLiteral("FactExt_FechaDiasMenosActual")).toInt());
        if (fecha < limite)
            return avisar(QStringLiteral("La fecha del documento no puede ser menor a ") + clsUtilidades::FormatoFecha(limite));
    }
    // Quotations, proformas and extraordinary invoices skip the closed-month check.
    if (!esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable, TipoDoc::AlbaranServicioTecnico, TipoFacturaComprobacion,
                            TipoDoc::AlbaranLogistica}))
        return true;
    const std::optional<bool> cerrado = m_empresa.MesCerrado(fecha, d.cabecera.almacenStock);
    // An empty answer from MesCerrado means the company could not tell. Its last error is shown
    // and the check stops.
    if (!cerrado)
        return fallar(m_empresa.ultimoError());
    if (*cerrado) {
        // The message names the warehouse by its Nombre, read from Almacenes.
        const QString nombre = m_conexion
                                   .scalar(QStringLiteral("SELECT Nombre FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                           {m_empresa.Codigo(), d.cabecera.almacenStock})
                                   .toString();
        return avisar(QStringLiteral("El Almacén Stock %1 en el mes de la fecha %2 está cerrado.").arg(nombre, clsUtilidades::FormatoFecha(fecha)),
                      QStringLiteral("¡ Atención, imposible continuar !"));
    }
    return true;
}

// Checks 6 and 7.
bool ConfirmacionVenta::cliente(const DocumentoVenta &d, const Contexto &c)
{
    // Both a positive customer code and a non-empty customer name are needed.
    if (d.cabecera.cliente <= 0 || c.nombreCliente.isEmpty())
        return avisar(QStringLiteral("Especifique un cliente valido"));
    // comprobarCliente is an optional further check supplied by the caller. When it is unset, the
    // customer passes.
    return !c.comprobarCliente || c.comprobarCliente();
}

// Check 8. Without lines F9 is off, so that stop needs no message; comments alone sell nothing
// and are not stored either, and the clerk who pressed F9 is told why.
bool ConfirmacionVenta::vende(const DocumentoVenta &d)
{
    if (d.lineas.isEmpty())
        return false;
    return std::any_of(d.lineas.cbegin(), d.lineas.cend(), [](const LineaVenta &l) { return !l.esComentario(); })
           || avisar(QStringLiteral("El documento sólo tiene comentarios: no hay ningún artículo que confirmar."));
}

// Check 9. "FactExt_DtoCabPermitido": 0 percent only, 1 amount only, 2 both, 3 none (the fields are locked).
bool ConfirmacionVenta::descuentosCabecera(const DocumentoVenta &d)
{
    const int permitido = m_empresa.Parametro(QStringLiteral("FactExt_DtoCabPermitido")).toInt();
    const Currency maximo = m_empresa.Parametro(QStringLiteral("FactExt_MaxDtoPCab")).toCurrency();
    const CabeceraVenta &c = d.cabecera;
    // Both header discounts go through the same rules, and a zero value is never refused.
    // Parameter values 2 and 3 refuse no discount type here. Example: with a maximum of 10, a dto1
    // of 12 percent is refused and 10 percent exactly passes.
    for (const auto &[tipo, valor] : {std::pair{c.tDto1, c.dto1}, std::pair{c.tDto2, c.dto2}}) {
        if (valor.isZero())
            continue;
        if (permitido == 0 && tipo == CabeceraVenta::Importe)
            return avisar(QStringLiteral("No se permiten descuentos en cabecera en €"));
        if (permitido == 1 && tipo == CabeceraVenta::Porcentaje)
            return avisar(QStringLiteral("No se permiten descuentos en cabecera en %"));
        // An unset maximum (0) would refuse every percent: it means no maximum.
        if (tipo == CabeceraVenta::Porcentaje && !maximo.isZero() && valor > maximo)
            return avisar(QStringLiteral("No se permiten descuentos en cabecera mayores al %1%").arg(maximo.toString()));
    }
    return true;
}

// Check 10.
bool ConfirmacionVenta::entrega(const DocumentoVenta &d, const Contexto &c)
{
    const QString nombre = d.cabecera.entrega.nombre.trimmed();
    // With no delivery name the clerk may still continue: the answer to the question is the
    // check's result.
    if (nombre.isEmpty())
        return preguntar(QStringLiteral("No se ha especificado información de entrega.") + Crlf + QStringLiteral("¿Desea Continuar?"));
    // Trimmed names are compared, so trailing spaces on either side do not raise the question.
    if (m_empresa.Parametro(QStringLiteral("FactExt_ComprobarNombreClienteEntrega")).toBool() && nombre != c.nombreCliente.trimmed())
        return preguntar(QStringLiteral("El nombre del cliente no coincide con los datos de entrega.") + Crlf + QStringLiteral("¿Desea Continuar?"));
    return true;
}

// Checks 11 and 12. A quotation may hold an article blocked for sale (and, blocked or not, is not highlighted).
bool ConfirmacionVenta::articulosBloqueados(const DocumentoVenta &d)
{
    const bool presupuesto = d.tipoDoc == TipoDoc::Presupuesto;
    for (const LineaVenta &linea : d.lineas) {
        // The first blocked line stops the check with a message naming its article and, when set,
        // its blocking message. Being blocked for sale counts only outside quotations.
        if (linea.esComentario() || !(linea.bloqueado || (linea.bloqueadoVenta && !presupuesto)))
            continue;
        QString texto = QStringLiteral("El artículo %1 está bloqueado. No puede continuar.").arg(linea.codArticulo);
        if (!linea.mensajeBloqueo.isEmpty())
            texto += QStringLiteral("\r\rMensaje:\r") + linea.mensajeBloqueo;
        return avisar(texto);
    }
    return presupuesto
           || resaltarYDetener(filas(d, [](const LineaVenta &l) { return l.bloqueado || l.bloqueadoVenta; }),
                               QStringLiteral("Existen artículos bloqueados"), NoPuedeContinuar);
}

// Check 13: a credit against an APA document needs that document for the customer.
bool ConfirmacionVenta::documentoApa(const DocumentoVenta &d)
{
    // Only an APA credit is checked. Its reference is looked up as the Codigo of
    // Clientes_PendienteAbono, together with the stock warehouse and the customer.
    if (d.cabecera.tipo != OperacionVenta::AbonoAPA)
        return true;
    const int existe = m_conexion
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes_PendienteAbono"
                                                  " WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Codigo = ? AND Cod_Cliente = ?"),
                                   {m_empresa.Codigo(), d.cabecera.almacenStock, d.cabecera.refCliente, d.cabecera.cliente})
                           .toInt();
    if (existe == 0) {
        // Focus moves to the reference field so the clerk can correct the code.
        m_ventana.enfocar(ReaccionGrabacion::Foco::Referencia);
        return avisar(QStringLiteral("El documento APA no existe para el cliente especificado."), NoPuedeContinuar);
    }
    return true;
}

// Checks 14 and 15.
bool ConfirmacionVenta::lotesYUbicaciones(const DocumentoVenta &d)
{
    // Only invoices, chargeable delivery notes and logistics delivery notes have their lots and
    // locations checked.
    if (!esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable, TipoDoc::AlbaranLogistica}))
        return true;
    // A pending-delivery line gets its lot when it is served.
    if (m_empresa.Parametro(QStringLiteral("Lotes_ModeloUsar")).toInt() != LotesSinComprobar) {
        const QList<int> sinLote
            = filas(d, [](const LineaVenta &l) { return l.llevaLote() && l.codLote == 0 && l.tipoSuministro != TipoSuministro::PendienteEntrega; });
        if (!sinLote.isEmpty()) {
            // Lines lacking a lot get the <?> mark the message tells the clerk to look for.
            m_ventana.marcarSinLote(sinLote);
            return avisar(QStringLiteral("Existen artículos con control de lotes y no se ha especificado.\rRevise lineas con marca <?>"));
        }
    }
    // The location rules apply only when the stock warehouse controls locations.
    const bool controla = m_conexion
                              .scalar(QStringLiteral("SELECT ControlUbicacion FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), d.cabecera.almacenStock})
                              .toBool();
    if (!controla)
        return true;
    // The articles' kit and location flags, read once for the whole document.
    QVariantList articulos{m_empresa.EmpresaArticulos()};
    // The company code stays first, as the query's first value. Each article code is added once.
    for (const LineaVenta &linea : d.lineas) {
        if (!linea.esComentario() && !articulos.contains(linea.codArticulo))
            articulos << linea.codArticulo;
    }
    // A size of 1 means only the company code is there, so the document has no article lines to
    // check.
    if (articulos.size() == 1)
        return true;
    QSet<int> kits;
    QSet<int> sinControl;
    // Example: the company and three articles make a size of 4, which gives three placeholders for
    // IN. The LEFT JOIN gives a non-null Cod_Principal when the article heads a kit; several rows
    // for the same kit end up once in the set.
    for (ResultSet fila = m_conexion.query(
             QStringLiteral("SELECT a.Codigo, a.SinControlUbicacion, k.Cod_Principal FROM Articulos a"
                            " LEFT JOIN Articulos_Kit2 k ON k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo"
                            " WHERE a.Cod_Empresa = ? AND a.Codigo IN (%1)")
                 .arg(QStringList(articulos.size() - 1, QStringLiteral("?")).join(QStringLiteral(", "))),
             articulos);
         fila.next();) {
        if (!fila.isNull(QStringLiteral("Cod_Principal")))
            kits.insert(fila.integer(QStringLiteral("Codigo")));
        if (fila.flag(QStringLiteral("SinControlUbicacion")))
            sinControl.insert(fila.integer(QStringLiteral("Codigo")));
    }
    // Kits are refused outright in a location-controlled warehouse, before the location units are
    // compared.
    if (!resaltarYDetener(filas(d, [&](const LineaVenta &l) { return kits.contains(l.codArticulo); }),
                          QStringLiteral("Existen artículos kit que no son permitidos si en el almacén se controlan ubicaciones.\r"
                                         "Revise los artículos de las líneas resaltadas")))
        return false;
    return resaltarYDetener(filas(d,
                                  [&](const LineaVenta &l) {
                                      // Example: a line of 5 units with locations of 3 and 2
                                      // passes. With only 3 it is highlighted, unless its article
                                      // is marked without location control.
                                      Currency suma;
                                      for (const UbicacionLinea &u : l.ubicaciones)
                                          suma += u.unidades;
                                      return !sinControl.contains(l.codArticulo) && suma != l.unidades;
                                  }),
                            QStringLiteral("Existen artículos que no se les ha especificado la ubicación.\r"
                                           "Revise las ubicaciones de los artículos de las líneas resaltadas"));
}

// Checks 16 to 19.
bool ConfirmacionVenta::preguntasLineas(const DocumentoVenta &d, const Contexto &c)
{
    const int maximo = m_empresa.Parametro(QStringLiteral("FactExt_ObservMMaxLineas")).toInt();
    // Example: with a maximum of 3, observations containing three line breaks make four lines and
    // are refused. A maximum of 0 sets no limit.
    if (maximo > 0 && d.cabecera.observ2.split(QLatin1Char('\n')).size() > maximo)
        return avisar(QStringLiteral("Las observaciones para la factura superan el número de líneas permitido (%1)").arg(maximo));
    // The remaining questions concern invoices and chargeable delivery notes only.
    if (!esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable}))
        return true;
    // Unlike resaltarYDetener, this clears the highlighting after the answer, whichever answer it
    // is.
    const auto preguntarFilas = [&](const QList<int> &filas, const QString &texto) {
        if (filas.isEmpty())
            return true;
        m_ventana.resaltarFilas(filas);
        const bool seguir = preguntar(texto);
        m_ventana.resaltarFilas({});
        return seguir;
    };
    if (!preguntarFilas(filas(d, [](const LineaVenta &l) { return l.precio.isZero(); }),
                        QStringLiteral("Existen artículos con precio 0, (se muestran las líneas resaltadas). ¿Desea continuar?")))
        return false;
    // Lines with tax type 0 are questioned only when the company asks for that warning.
    if (m_empresa.Parametro(QStringLiteral("Facturacion_AvisarIGIC0")).toBool()
        && !preguntarFilas(filas(d, [](const LineaVenta &l) { return l.tipoImpuestoAplicado == 0; }),
                           QStringLiteral("Existen artículos con IGIC 0, (se muestran las líneas resaltadas). ¿Desea continuar?")))
        return false;
    // The earlier-credit lookup comes from the caller and runs only for credits and return
    // rectifications. A lookup that finds nothing lets the document through.
    if ((d.cabecera.tipo == OperacionVenta::Abono || d.cabecera.tipo == OperacionVenta::RectificacionDevolucion) && c.abonoAnterior) {
        if (const auto abono = c.abonoAnterior())
            return preguntar(QStringLiteral("El documento %1 ya ha sido abonado.").arg(d.cabecera.refCliente) + Crlf
                             + QStringLiteral("Abono: %1 - %2").arg(abono->serie).arg(abono->codigo) + Crlf + Crlf
                             + QStringLiteral("¿Desea continuar?"));
    }
    return true;
}

// Checks 20 and 21.
bool ConfirmacionVenta::tiposSuministro(DocumentoVenta &d)
{
    const int modelo = m_empresa.Parametro(QStringLiteral("Lotes_ModeloUsar")).toInt();
    // With lot model 1 or 4, every line of these kinds is marked served, comments included.
    // Invoices and chargeable notes are then left with no supply order, so the question below can
    // appear only under other models.
    if ((modelo == LotesServirTodo || modelo == LotesSinComprobar)
        && esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable, TipoDoc::AlbaranLogistica})) {
        for (LineaVenta &linea : d.lineas)
            linea.tipoSuministro = TipoSuministro::Servido;
    }
    if (esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable})
        && !filas(d, [](const LineaVenta &l) { return l.tipoSuministro == TipoSuministro::OrdenSuministro; }).isEmpty())
        return preguntar(QStringLiteral("Se van a generar ORDENES DE SUMINISTRO. ¿Desea continuar?"));
    return true;
}

bool ConfirmacionVenta::entregar(DocumentoVenta &d, const Contexto &c)
{
    // A new technical-service or logistics note takes its series from the company parameter, and
    // an unset or non-positive value gives series 1. A document being changed keeps its own
    // series.
    if (!c.modificando && esTipo(d.tipoDoc, {TipoDoc::AlbaranServicioTecnico, TipoDoc::AlbaranLogistica})) {
        const int serie = m_empresa.Parametro(QStringLiteral("FactExterna_SerieAlbaran")).toInt();
        d.cabecera.serie = serie > 0 ? serie : 1;
    }
    if (!esTipo(d.tipoDoc, {TipoDoc::Factura, TipoDoc::AlbaranFacturable}))
        return true;
    // The cap keeps the line's eco fees in its amount, as every amount does.
    bool topado = false;
    const Currency maximo = m_empresa.Parametro(QStringLiteral("Decor_DtoMaximo")).toCurrency();
    // Only a document with a decorator gets the per-line discount cap.
    if (d.cabecera.decorador > 0) {
        for (LineaVenta &linea : d.lineas) {
            if (linea.esComentario() || linea.pDescuento <= maximo)
                continue;
            // Example: with a cap of 20 and a line at 25 percent, the line drops to 20. Its amount
            // is recomputed from units, price and 20, and its eco fees are added back.
            linea.pDescuento = maximo;
            linea.importeLinea = PreciosVenta::Calcular_Importe(linea.unidades, linea.precio, maximo) + PreciosVenta::Ecotasas(linea);
            topado = true;
        }
    }
    // Totals are recomputed for every invoice and chargeable note, capped or not, so that they
    // match the lines to be stored.
    d.totales = TotalesDocumento::Calcular(d.lineas);
    // A one-line document is capped without the question.
    if (topado && d.lineas.size() > 1)
        return preguntar(QStringLiteral("El descuento que ha aplicado en alguno de los artículos es superior al máximo permitido para el "
                                        "Decorador, se ha aplicado automáticamente el máximo descuento. ¿Desea continuar?"));
    return true;
}

int ConfirmacionVenta::Confirmar(DocumentoVenta &documento, TablasTrabajo &tablas, const Contexto &contexto)
{
    // The checks and the hand-over work on a copy, so a refusal leaves the window's document
    // untouched.
    DocumentoVenta propuesto = documento;
    try {
        if (!Comprobar(propuesto, contexto) || !entregar(propuesto, contexto))
            return Detenida;
    } catch (const DatabaseError &error) {
        fallar(error.message());
        return Detenida;
    }
    // The buttons stay disabled from here until reaccionar enables them, or until the failed write
    // below does.
    m_ventana.habilitarBotones(ReaccionGrabacion::Botones::Ninguno);

    // What the checks and the hand-over changed reaches the working rows the store reads.
    bool escrito = tablas.Actualizar_Cabecera(propuesto);
    for (int n = 1; escrito && n <= propuesto.lineas.size(); ++n) {
        if (propuesto.lineas.at(n - 1) != documento.lineas.at(n - 1))
            escrito = tablas.Guardar_Temporal(propuesto, n, false);
    }
    if (!escrito) {
        m_ventana.habilitarBotones(ReaccionGrabacion::Botones::Todos);
        return Detenida;
    }
    // The window's document takes the changes only once the working rows hold them.
    documento = propuesto;

    GrabacionDocumento grabacion(m_conexion, m_empresa.Codigo(), m_empresa.Parametro(QStringLiteral("UsuarioActual")).toInt(), m_reloj);
    // Unset, the parameter takes its default: selling without stock is allowed.
    const ParametroValor sinStock = m_empresa.Parametro(QStringLiteral("Facturar_sStock"));
    // Example: an empty parameter allows selling without stock. Only a value equal to
    // ComprobacionStock::Rechazar makes the store refuse it.
    grabacion.setRechazarSinExistencias(!sinStock.isEmpty() && sinStock.toInt() == ComprobacionStock::Rechazar);
    const GrabacionDocumento::Porcentaje porcentaje = RegimenDocumento(m_conexion, m_empresa).Porcentaje(documento.regimen);
    // A changed document is stored over the one it was loaded from, and a new one is stored as
    // new. Both read the working rows by tablas.Codigo().
    const ResultadoGrabacion resultado = contexto.modificando
                                             ? grabacion.GrabarCambios(documento, tablas.Codigo(), *contexto.modificando, porcentaje)
                                             : grabacion.GrabarNuevo(documento, tablas.Codigo(), porcentaje);
    reaccionar(resultado, documento, tablas);
    // The caller gets the store's result code, while Detenida marks a stop before storing.
    return resultado.codigo;
}

void ConfirmacionVenta::reaccionar(const ResultadoGrabacion &resultado, DocumentoVenta &documento, TablasTrabajo &tablas)
{
    const ReaccionGrabacion reaccion = ReaccionGrabacion::Para(resultado.codigo);
    if (reaccion.despues == ReaccionGrabacion::Despues::NuevoDocumento) {
        // The stored document leaves the window before anything that may fail.
        tablas.Olvidar();
        documento.lineas.clear();
        documento.totales = {};
        m_ventana.nuevoDocumento();
        m_ventana.habilitarBotones(reaccion.botones);
        try {
            m_ventana.imprimir(resultado);
        } catch (const std::exception &error) {
            m_dialogos.message(QString::fromUtf8(error.what()), QStringLiteral("frmFacturacion:cmdImprimir_Click"), DialogIcon::Critical);
        }
        return;
    }

    // A message fixed by the reaction takes precedence over the store's own message.
    const QString mensaje = reaccion.mensaje.isEmpty() ? resultado.mensaje : reaccion.mensaje;
    switch (reaccion.aviso) {
    case ReaccionGrabacion::Aviso::Ninguno:
        break;
    case ReaccionGrabacion::Aviso::Advertencia:
        m_dialogos.message(mensaje, ReaccionGrabacion::Titulo(reaccion.aviso), DialogIcon::Warning);
        break;
    case ReaccionGrabacion::Aviso::Error:
        m_dialogos.message(mensaje, ReaccionGrabacion::Titulo(reaccion.aviso), DialogIcon::Critical);
        break;
    case ReaccionGrabacion::Aviso::Tarea:
        m_dialogos.message(QStringLiteral("El importe total de la factua, no coincide con el importe del pedido") + Crlf + Crlf + mensaje,
                           ReaccionGrabacion::Titulo(reaccion.aviso), DialogIcon::Critical);
        break;
    }
    if (reaccion.pestana != ReaccionGrabacion::SinPestana)
        m_ventana.seleccionarPestana(reaccion.pestana);
    if (reaccion.foco != ReaccionGrabacion::Foco::Ninguno)
        m_ventana.enfocar(reaccion.foco);
    // Shortage rows are read by tablas.Codigo(), which still holds the working code because
    // Olvidar runs only on the new-document path. A database error there is shown, and the buttons
    // still come back below.
    if (reaccion.despues == ReaccionGrabacion::Despues::ComprobarExistencias) {
        try {
            m_ventana.marcarFaltas(FaltasExistencias::Filas(m_conexion, m_empresa.Codigo(), m_empresa.EmpresaArticulos(),
                                                            documento.cabecera.almacenStock, tablas.Codigo()));
        } catch (const DatabaseError &error) {
            m_dialogos.message(error.message(), QStringLiteral("Error frmFacturacion.Comprobar_Stock_Documentos"), DialogIcon::Critical);
        }
    }
    m_ventana.habilitarBotones(reaccion.botones);
}
