/*
 * Brings documents into the sales window's working document: a stored or held document chosen in
 * the picker, one named by reference, or a received file. For a chosen document, recuperarUno
 * reads its rows, checks the customer, takes the header, asks for the tariffs to be confirmed, and
 * rebuilds each line from today's article data and prices. It then writes the new lines to the
 * working tables in one transaction; any refusal or error puts the document back as it was and
 * shows a message through DialogService. The file path runs through ConXml, which builds the
 * result on a copy, then escribir, and only then replaces the window's document. The line-building
 * methods share one clsArticulos, loading one article after another into it.
 */
#include "sales/recuperacion/RecuperacionDocumento.h"

#include "components/catalogue/clsArticulos.h"
#include "components/catalogue/clsClientes.h"
#include "components/catalogue/clsTarifas.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "platform/types/CurrencyError.h"
#include "sales/cabecera/AlmacenesFacturacion.h"
#include "sales/lineas/ConfirmacionTarifas.h"
#include "sales/lineas/LimitesLinea.h"
#include "sales/lineas/ParametrosLinea.h"
#include "sales/recuperacion/DocumentoXml.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"

#include <algorithm>

namespace {

const QString Atencion = QStringLiteral("¡ Atención !");
const QString Crlf = QStringLiteral("\r\n");

// The header discounts and financial expenses of a stored document or a file; their kinds only
// where the company lets the clerk choose the kind of a header discount.
template <typename Origen>
void tomarDescuentos(CabeceraVenta &cabecera, const Origen &origen, int dtoCabPermitido)
{
    // The discount kinds come over only when dtoCabPermitido is 2, and the header keeps its own
    // otherwise; the financial expense and its kind always come over.
    cabecera.dto1 = origen.dto1;
    cabecera.dto2 = origen.dto2;
    if (dtoCabPermitido == 2) {
        cabecera.tDto1 = origen.tDto1;
        cabecera.tDto2 = origen.tDto2;
    }
    cabecera.gdf = origen.gdf;
    cabecera.tGdf = origen.tGdf;
}

// The lines other parts of the suite write, which never come back into a window: the levies, kit
// comments, promotion lines and their savings comment; and articles of quantity 0.
const QString LineasQueVuelven = QStringLiteral(
    "Cod_Articulo <> -100 AND Cod_Articulo <> -101 AND ComentarioKit = 0 AND Tipo_Promocion = 0"
    " AND (Cod_Articulo < 0 OR Unidades <> 0) AND NOT (Cod_Articulo = -1 AND Descripcion = ?)");
// Bound to the last placeholder of LineasQueVuelven, so a comment line whose text is exactly this
// is left out. Lines with a negative code pass the quantity test even with 0 units.
const QString AhorroPromocion = QStringLiteral("AHORRO PROMOCION");

TablasTrabajo::Filas filasDe(const FamiliaDocumento &familia)
{
    // The table order is header, lines, serial numbers, lots, locations.
    return {familia.cabecera, familia.lineas(), familia.numerosSerie(), familia.tablaLotes(), familia.tablaUbicaciones()};
}

// The kinds whose lines may be pending delivery or supply orders.
bool tieneSuministro(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable;
}

// A fresh line holding only the comment code and its text, so nothing else of the stored row comes
// along.
LineaVenta comentario(const QString &texto)
{
    LineaVenta linea;
    linea.codArticulo = LineaVenta::Comentario;
    linea.descripcion = texto;
    return linea;
}

} // namespace

RecuperacionDocumento::RecuperacionDocumento(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos,
                                             Entorno entorno)
    : m_conexion(std::move(conexion)),
      m_empresa(empresa),
      m_dialogos(dialogos),
      m_entorno(std::move(entorno)),
      m_articulos(std::make_unique<clsArticulos>(m_conexion, empresa))
{
}

RecuperacionDocumento::~RecuperacionDocumento() = default;

void RecuperacionDocumento::error(const QString &texto) const
{
    // Every failure and notice goes out as an information box with the same title.
    m_dialogos.message(texto, Atencion, DialogIcon::Information);
}

int RecuperacionDocumento::Recuperar(const QList<DocumentoElegido> &elegidos, const OpcionesRecuperacion &opciones,
                                     DocumentoVenta &documento, TablasTrabajo &tablas)
{
    // A credit made from one stored document refers to it.
    const bool referencia = elegidos.size() == 1 && documento.cabecera.tipo != OperacionVenta::Venta;
    // Each chosen document is taken in turn and counted when it comes in. A failure with one does
    // not stop the next, and since each restores only its own step, documents already taken stay
    // in.
    int cargados = 0;
    for (const DocumentoElegido &elegido : elegidos)
        cargados += recuperarUno(elegido, opciones, documento, tablas, QStringLiteral("Documento no encontrado."), referencia) ? 1 : 0;
    return cargados;
}

// Uses the kind as the stored sub-kind and default options, never sets a reference, and has its
// own not-found message.
bool RecuperacionDocumento::RecuperarPorReferencia(int ejercicio, int serie, qint64 codigo, DocumentoVenta &documento,
                                                   TablasTrabajo &tablas)
{
    // The stored sub-kind of a document is its kind.
    return recuperarUno(DocumentoElegido::Definitivo(documento.tipoDoc, ejercicio, serie, codigo, documento.tipoDoc), {}, documento,
                        tablas, QStringLiteral("Documento no encontrado. Realize el procedimiento habitual a través del botón Recuperar"),
                        false);
}

bool RecuperacionDocumento::recuperarUno(const DocumentoElegido &elegido, const OpcionesRecuperacion &opciones,
                                         DocumentoVenta &documento, TablasTrabajo &tablas, const QString &noEncontrado,
                                         bool referencia)
{
    std::optional<DocumentoVenta> leido;
    try {
        leido = leer(elegido, tablas);
        // Locations are dropped from the read lines unless conUbicaciones keeps them. It may ask
        // the clerk, so the question comes before anything in the window's document changes.
        if (leido && !conUbicaciones(*leido, elegido, opciones, documento)) {
            for (LineaVenta &linea : leido->lineas)
                linea.ubicaciones.clear();
        }
    } catch (const DatabaseError &fallo) {
        error(QStringLiteral("Error al recuperar el documento") + Crlf + fallo.message());
        return false;
    }
    // Nothing read covers several cases: a document not found, a held document of another user or
    // the window's own, and an unknown family.
    if (!leido) {
        error(noEncontrado);
        return false;
    }

    // Every later refusal puts this copy back, so a failed step leaves the document as it was.
    const DocumentoVenta antes = documento;
    const int cliente = leido->cabecera.cliente;
    // Only a different customer is checked; for the same customer no question is asked.
    if (cliente != documento.cabecera.cliente) {
        if (!aceptarCliente(cliente, documento.tipoDoc)) {
            documento = antes;
            return false;
        }
        documento.cabecera.cliente = cliente;
    }
    tomarCabecera(*leido, elegido, opciones, documento.cabecera);
    // The reference is the stored document's code; a held document never sets one.
    if (referencia && !elegido.enEspera)
        documento.cabecera.refCliente = elegido.codigo;
    try {
        // Asked after the header is taken, so the question shows the new customer's tariffs.
        if (!confirmarTarifas(documento.cabecera)) {
            documento = antes;
            return false;
        }
    } catch (const DatabaseError &fallo) {
        documento = antes;
        error(QStringLiteral("Error al recuperar el documento") + Crlf + fallo.message());
        return false;
    }

    QString fallo;
    const std::optional<QList<LineaVenta>> lineas = lineasDe(leido->lineas, opciones, documento, fallo);
    if (!lineas) {
        documento = antes;
        error(QStringLiteral("Error al recuperar el documento") + Crlf + fallo);
        return false;
    }
    // The 1-based number of the first added line: with 3 lines already, it is 4, and escribir
    // saves from there.
    const int primera = int(documento.lineas.size()) + 1;
    documento.lineas += *lineas;
    // Totals are recomputed over all lines, old and new.
    documento.totales = TotalesDocumento::Calcular(documento.lineas);

    // A held document's rows go with the lines that now live under the window's own code. It is
    // taken first: one another session took in the meantime, or a window has open, does not come in.
    const auto borrarEspera = [&] {
        if (elegido.enEspera)
            TablasTrabajo::TomarEnEspera(m_conexion, m_empresa.Codigo(), m_empresa.Parametro(QStringLiteral("UsuarioActual")).toInt(),
                                         elegido.codigo);
    };
    // borrarEspera runs inside escribir's transaction, after the lines are saved and before the
    // commit.
    if (!escribir(documento, primera, tablas, borrarEspera)) {
        documento = antes;
        return false;
    }
    return true;
}

bool RecuperacionDocumento::conUbicaciones(const DocumentoVenta &leido, const DocumentoElegido &elegido,
                                           const OpcionesRecuperacion &opciones, const DocumentoVenta &documento) const
{
    // A held document and a document being changed are taken up as they were.
    if (elegido.enEspera || opciones.modificando)
        return true;
    // Locations come only when some line has them, the window's kind can have supply, the stock
    // warehouse controls locations, and the clerk agrees.
    const bool tiene = std::any_of(leido.lineas.cbegin(), leido.lineas.cend(), [](const LineaVenta &l) { return !l.ubicaciones.isEmpty(); });
    if (!tiene || !tieneSuministro(documento.tipoDoc))
        return false;
    const CabeceraVenta &cabecera = documento.cabecera;
    // The stock warehouse is used when set, and the header's warehouse otherwise.
    const int almacenStock = cabecera.almacenStock > 0 ? cabecera.almacenStock : cabecera.almacen;
    return AlmacenesFacturacion(m_conexion, m_empresa).controlUbicacion(almacenStock).activo
           && m_dialogos.question(QStringLiteral("¿Desea cargar las ubicaciones.?"), Atencion);
}

std::optional<DocumentoVenta> RecuperacionDocumento::leer(const DocumentoElegido &elegido, const TablasTrabajo &tablas) const
{
    TablasTrabajo::Filas filas;
    if (elegido.enEspera) {
        // Only the user's own held documents, and never the one the window holds.
        const QVariant usuario = m_conexion.scalar(QStringLiteral("SELECT Usuario FROM Temp_FactExt WHERE Cod_Empresa = ? AND Codigo = ?"),
                                                   {m_empresa.Codigo(), elegido.codigo});
        // A held code with no row gives a null user and is treated as not found.
        if (usuario.isNull() || usuario.toInt() != m_empresa.Parametro(QStringLiteral("UsuarioActual")).toInt()
            || elegido.codigo == tablas.Codigo())
            return std::nullopt;
        filas = {QStringLiteral("Temp_FactExt"), QStringLiteral("Temp_FactExt_Lineas"), QStringLiteral("Temp_FactExt_NSeries"),
                 QStringLiteral("Temp_FactExt_Lotes"), QStringLiteral("Temp_FactExt_Ubicaciones")};
        filas.condicion = QStringLiteral("Cod_Empresa = ? AND Codigo = ?");
        filas.clave = {m_empresa.Codigo(), elegido.codigo};
    } else {
        const TipoDocumento *tipo = TiposDocumento::Buscar(elegido.tipoDoc);
        if (!tipo || !tipo->familia.existe())
            return std::nullopt;
        filas = filasDe(tipo->familia);
        // A stored document is keyed by company, year, series, code and the stored sub-kind.
        filas.condicion = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND Codigo = ? AND TipoDoc = ?");
        filas.clave = {m_empresa.Codigo(), elegido.ejercicio, elegido.serie, elegido.codigo, elegido.subTipo};
    }
    // Held and stored documents are read with the same line filter.
    filas.condicionLineas = LineasQueVuelven;
    filas.valoresLineas = {AhorroPromocion};
    std::optional<DocumentoVenta> leido = TablasTrabajo::LeerFilas(m_conexion, filas);
    // A stored credit keeps its quantities signed; the window shows them as they were typed.
    if (leido && !elegido.enEspera) {
        // Quantities, packages and discount are multiplied by the operation's sign; with a sign of
        // −1, a stored −3 comes back as 3.
        const int signo = OperacionVenta::Signo(leido->cabecera.tipo);
        for (LineaVenta &linea : leido->lineas) {
            linea.unidades = linea.unidades * signo;
            linea.bultos *= signo;
            linea.descuento = linea.descuento * signo;
        }
    }
    return leido;
}

bool RecuperacionDocumento::aceptarCliente(int cliente, int tipoDoc)
{
    clsClientes clientes(m_conexion, m_empresa);
    // The load's own message is shown.
    if (!clientes.Cargar(cliente)) {
        error(clientes.ultimoError());
        return false;
    }
    const Cliente &datos = clientes.Datos();
    // The notice is always shown for a blocked customer; the document's kind decides whether that
    // customer may still come in.
    if (datos.bloqueado) {
        m_dialogos.message(QStringLiteral("El documento que intenta cargar pertenece a un cliente bloqueado.") + Crlf
                               + QStringLiteral("Cliente:%1 - %2").arg(datos.codigo).arg(datos.nombre),
                           QStringLiteral("¡ATENCION!"), DialogIcon::Information);
        if (!Cliente::admiteBloqueado(tipoDoc))
            return false;
    }
    // When the environment has its own check, it has the last word.
    return !m_entorno.aceptarCliente || m_entorno.aceptarCliente(cliente);
}

void RecuperacionDocumento::tomarCabecera(const DocumentoVenta &leido, const DocumentoElegido &elegido,
                                          const OpcionesRecuperacion &opciones, CabeceraVenta &cabecera) const
{
    const CabeceraVenta &origen = leido.cabecera;
    // A held document is the same document taken up again, and a stored one opened for change is
    // changed as it is: their header comes whole, operation included.
    if (elegido.enEspera || opciones.modificando) {
        cabecera = origen;
        // A document being changed gets its warehouse as stock warehouse when it has none, so
        // later price look-ups and location checks see one.
        if (opciones.modificando && cabecera.almacenStock <= 0)
            cabecera.almacenStock = cabecera.almacen;
        return;
    }
    // Otherwise only these fields come over; the window's customer, date, tariff, warehouse and
    // operation stay.
    cabecera.serie = origen.serie;
    tomarDescuentos(cabecera, origen, m_entorno.dtoCabPermitido);
    cabecera.agente = origen.agente;
    cabecera.agenteComV = origen.agenteComV;
    cabecera.agenteComC = origen.agenteComC;
    cabecera.portes = origen.portes;
    cabecera.vPortes = origen.vPortes;
    cabecera.tPortes = origen.tPortes;
    cabecera.formaPago = origen.formaPago;
    cabecera.transportista = origen.transportista;
    cabecera.entrega = origen.entrega;
    cabecera.decorador = origen.decorador;
    cabecera.observ = origen.observ;
    cabecera.observ2 = origen.observ2;
    cabecera.transpVolumen = origen.transpVolumen;
    cabecera.transpPeso = origen.transpPeso;
    cabecera.transpBultos = origen.transpBultos;
    cabecera.transpPalets = origen.transpPalets;
    cabecera.infoUbicacion = origen.infoUbicacion;
    cabecera.recogerEnAlmacen = origen.recogerEnAlmacen;
    cabecera.devAlbaranFirmado = origen.devAlbaranFirmado;
    cabecera.importeTotalExterno = origen.importeTotalExterno;
}

bool RecuperacionDocumento::confirmarTarifas(const CabeceraVenta &cabecera)
{
    // Confirmation is asked for only when this parameter is set.
    if (!m_empresa.Parametro(QStringLiteral("FactExt_VerificarTarifa")).toBool())
        return true;
    ConfirmacionTarifas::Tarifas tarifas;
    tarifas.lista = cabecera.codTarifa;
    tarifas.empresa = m_empresa.Tarifa();
    clsClientes clientes(m_conexion, m_empresa);
    // A customer that does not exist is no error here and simply adds no tariffs of its own; any
    // other load failure is thrown and handled by recuperarUno.
    if (!clientes.Cargar(cabecera.cliente) && !clientes.noExiste())
        throw DatabaseError(clientes.ultimoError());
    tarifas.cliente1 = clientes.Datos().tarifa1;
    tarifas.cliente2 = clientes.Datos().tarifa2;
    clsTarifas nombres(m_conexion, m_empresa);
    // Names are looked up only for tariffs above zero that load; a tariff listed twice just gets
    // its name again.
    for (const int tarifa : {tarifas.lista, tarifas.cliente1, tarifas.cliente2, tarifas.empresa}) {
        if (tarifa > 0 && nombres.Cargar(tarifa))
            tarifas.nombres.insert(tarifa, nombres.Datos().nombre);
    }
    return m_dialogos.question(ConfirmacionTarifas::Pregunta(tarifas, true), Atencion, false);
}

ConsultaPrecio RecuperacionDocumento::consultaBase(const CabeceraVenta &cabecera) const
{
    ConsultaPrecio consulta;
    consulta.cliente = cabecera.cliente;
    consulta.fecha = cabecera.fecha;
    consulta.tarifa = cabecera.codTarifa;
    // The same warehouse rule as in conUbicaciones.
    consulta.almacen = cabecera.almacenStock > 0 ? cabecera.almacenStock : cabecera.almacen;
    return consulta;
}

std::optional<QList<LineaVenta>> RecuperacionDocumento::lineasDe(QList<LineaVenta> leidas, const OpcionesRecuperacion &opciones,
                                                                 const DocumentoVenta &documento, QString &fallo)
{
    // A credit, or a change to a stored document, keeps the cost it was stored with.
    const bool costoPropio = documento.cabecera.tipo != OperacionVenta::Venta || opciones.modificando;
    QList<qsizetype> sinPrecio;
    for (qsizetype i = 0; i < leidas.size(); ++i) {
        LineaVenta &linea = leidas[i];
        // Negation comes first, so completar and repricing see the negated quantities.
        if (opciones.negar) {
            linea.unidades = -linea.unidades;
            for (UbicacionLinea &ubicacion : linea.ubicaciones)
                ubicacion.unidades = -ubicacion.unidades;
        }
        // A comment is its text; whatever else its row holds means nothing.
        if (linea.esComentario()) {
            linea = comentario(linea.descripcion);
            continue;
        }
        // One article that fails to load stops the whole list.
        if (!m_articulos->Cargar(linea.codArticulo)) {
            fallo = m_articulos->ultimoError();
            return std::nullopt;
        }
        const QString descripcionGuardada = linea.descripcion;
        if (!completar(linea, m_articulos->Datos(), costoPropio, documento, fallo))
            return std::nullopt;
        // The article's description of today, unless it has none.
        linea.descripcion = m_articulos->Datos().descripcion.isEmpty() ? descripcionGuardada : m_articulos->Datos().descripcion;
        // Lines to reprice are all of them when current prices are asked for, and otherwise only
        // those with a negative price; their positions are kept so the results go back in place.
        if (opciones.preciosActuales || linea.precio < Currency())
            sinPrecio << i;
    }
    if (!repreciar(leidas, sinPrecio, documento, fallo))
        return std::nullopt;
    return leidas;
}

std::optional<PrecioVenta> RecuperacionDocumento::completar(LineaVenta &linea, const Articulo &articulo, bool costoPropio,
                                                            const DocumentoVenta &documento, QString &fallo)
{
    ConsultaPrecio consulta = consultaBase(documento.cabecera);
    consulta.articulo = linea.codArticulo;
    consulta.cualidadX = linea.cualidadX;
    consulta.cualidadY = linea.cualidadY;
    // The price look-up goes through the environment; when it fails without a message, the article
    // is reported as not existing.
    const std::optional<PrecioVenta> precio = m_entorno.consultar(consulta, fallo);
    if (!precio) {
        if (fallo.isEmpty())
            fallo = QStringLiteral("El artículo %1 no existe.").arg(linea.codArticulo);
        return std::nullopt;
    }
    // Fills the article's data and the look-up's taxes and accounts, but keeps the line's own
    // price and quantities.
    linea.familia1 = articulo.familia1;
    linea.uxCaja = articulo.uxCaja;
    linea.medida1 = articulo.medida1;
    linea.medida2 = articulo.medida2;
    linea.medida3 = articulo.medida3;
    linea.controlLotes = articulo.controlLotes;
    linea.controlCaducidad = articulo.controlCaducidad;
    linea.controlNSerie = articulo.controlNSeries;
    linea.bloqueado = articulo.bloqueado;
    linea.bloqueadoVenta = articulo.bloqueadoVenta;
    linea.mensajeBloqueo = articulo.mensajeBloqueo;
    linea.puntos = precio->puntos;
    linea.precioG = precio->precioG;
    linea.tipoImpuesto1 = precio->tipoImpuesto1;
    linea.tipoImpuesto2 = precio->tipoImpuesto2;
    linea.tipoImpuestoAplicado = precio->tipoImpuestoAplicado;
    linea.ctaVentas = precio->ctaVentas;
    linea.ctaDVentas = precio->ctaDVentas;
    linea.raee = precio->raee;
    linea.ecoraee = precio->ecoraee;

    // A credit, and a stored document being changed, keep the cost and supply type they had.
    const Currency signo = documento.cabecera.tipo == OperacionVenta::Venta ? linea.unidades : -linea.unidades;
    // Otherwise the look-up's cost is used; the supply type comes from the environment only for
    // kinds with supply, and is Servido for the rest.
    if (!costoPropio) {
        linea.costo = precio->costo;
        linea.tipoSuministro = tieneSuministro(documento.tipoDoc) ? m_entorno.tipoSuministro : TipoSuministro::Servido;
    }
    // The signed quantity is the units on a sale and their negation otherwise. Zero or below means
    // nothing to deliver, so a sale line of −2 units becomes Servido.
    if (signo <= Currency())
        linea.tipoSuministro = TipoSuministro::Servido;
    // Valued only after every field it may need is set.
    PreciosVenta::Valorar(linea);
    return precio;
}

bool RecuperacionDocumento::repreciar(QList<LineaVenta> &lineas, const QList<qsizetype> &cuales, const DocumentoVenta &documento,
                                      QString &fallo) const
{
    if (cuales.isEmpty())
        return true;
    // The lines to price go through the one refresh of prices, as a document of their own.
    DocumentoVenta aPreciar;
    for (qsizetype i : cuales)
        aPreciar.lineas << lineas.at(i);
    // Uses the same base query as single lines, plus the header's increase and the environment's
    // decimals.
    const std::optional<QString> error = PreciosVenta::Refrescar_Precios(
        aPreciar, m_entorno.consultar, consultaBase(documento.cabecera), documento.cabecera.porcIncremento, m_entorno.decimales);
    if (error) {
        fallo = *error;
        return false;
    }
    for (qsizetype n = 0; n < cuales.size(); ++n)
        lineas[cuales.at(n)] = aPreciar.lineas.at(n);
    return true;
}

bool RecuperacionDocumento::escribir(const DocumentoVenta &documento, int primera, TablasTrabajo &tablas,
                                     const std::function<void()> &ademas)
{
    const qint64 codigoAntes = tablas.Codigo();
    try {
        Transaction transaccion = m_conexion.transaction();
        // Line numbers are 1-based, from the first added line up to the last.
        for (int n = primera; n <= documento.lineas.size(); ++n) {
            // Each save shows its own error.
            if (!tablas.Guardar_Temporal(documento, n, true)) {
                // When the window had no working code before, Olvidar drops it, so the window does
                // not keep a code it did not have.
                if (codigoAntes == 0)
                    tablas.Olvidar();
                return false;
            }
        }
        // A document without lines to add still brings its header.
        if (primera > documento.lineas.size() && !tablas.Actualizar_Cabecera(documento))
            return false;
        // Runs after the saves, so its work is committed together with them or not at all.
        if (ademas)
            ademas();
        transaccion.commit();
        return true;
    } catch (const DatabaseError &fallo) {
        // The same rule as a failed save: a code the window did not have before is dropped.
        if (codigoAntes == 0)
            tablas.Olvidar();
        error(QStringLiteral("Error al recuperar el documento") + Crlf + fallo.message());
        return false;
    }
}

std::optional<DocumentoVenta> RecuperacionDocumento::ConXml(const DocumentoXml &xml, bool modificando, const DocumentoVenta &documento,
                                                            QStringList &noEncontrados, QString &fallo)
{
    // Works on a copy; the window's document is untouched until the caller writes the result.
    DocumentoVenta resultado = documento;
    CabeceraVenta &cabecera = resultado.cabecera;
    // From the file's header, only discounts, expenses, observations and the external total come
    // over.
    tomarDescuentos(cabecera, xml, m_entorno.dtoCabPermitido);
    cabecera.observ = xml.observ;
    cabecera.observ2 = xml.observ2;
    cabecera.importeTotalExterno = xml.importeTotalExterno;

    const bool costoPropio = cabecera.tipo != OperacionVenta::Venta || modificando;
    const Currency maximoDescuento = ParametrosLinea::leer(m_empresa).maxDtoPLin;
    // Counts every line of the file, comments and unknown bar codes included, so messages name the
    // line as it is in the file.
    int numero = 0;
    for (const LineaXml &deFichero : xml.lineas) {
        ++numero;
        if (deFichero.esComentario()) {
            resultado.lineas << comentario(deFichero.descripcion);
            continue;
        }
        LineaVenta linea;
        linea.descripcion = deFichero.descripcion.trimmed();
        const QString codigoBarras = deFichero.codBarras.trimmed();
        // A bar code that is not found is listed and skipped; any other load failure ends the
        // whole read.
        if (!m_articulos->CargarCodigoBarras(codigoBarras)) {
            if (!m_articulos->noExiste()) {
                fallo = m_articulos->ultimoError();
                return std::nullopt;
            }
            // Each entry reads "bar code - description", with the description as the file gives
            // it.
            noEncontrados << codigoBarras + QStringLiteral(" - ") + deFichero.descripcion;
            continue;
        }
        const Articulo &articulo = m_articulos->Datos();
        linea.codArticulo = articulo.codigo;
        // The article's description wins when it has one; otherwise the file's text, trimmed,
        // stays.
        if (!articulo.descripcion.isEmpty())
            linea.descripcion = articulo.descripcion;
        linea.bultos = deFichero.bultos;
        linea.unidades = deFichero.unidades;
        linea.peso = deFichero.peso;
        linea.pvpBase = deFichero.pvpBase;
        linea.precio = deFichero.precio;
        linea.convenio = deFichero.convenio;
        linea.pDescuento = deFichero.pDescuento;
        linea.costo = deFichero.costo;
        // Checked before the line is valued: within its limits a line's amount always fits.
        if (const QString fuera = LimitesLinea::Comprobar(linea); !fuera.isEmpty()) {
            fallo = QStringLiteral("Línea %1 del fichero: %2").arg(numero).arg(fuera);
            return std::nullopt;
        }
        // Valued with the file's price and the line's costoPropio rule.
        const std::optional<PrecioVenta> consulta = completar(linea, articulo, costoPropio, resultado, fallo);
        if (!consulta)
            return std::nullopt;
        // The file's discount is what a clerk typed, held to the cap the entry line holds it to;
        // the look-up's own discount is not typed.
        if (linea.pDescuento != consulta->descuentoLinea() && !PreciosVenta::DescuentoPermitido(linea.pDescuento, maximoDescuento)) {
            // The cap is checked only when the file's discount differs from the look-up's own: a
            // file discount equal to it passes whatever the cap, while a different one above the
            // cap is refused.
            fallo = QStringLiteral("El descuento sobrepasa el límite permitido: línea %1 del fichero (%2, %3 %).")
                        .arg(numero)
                        .arg(linea.descripcion, linea.pDescuento.toString());
            return std::nullopt;
        }
        resultado.lineas << linea;
    }
    try {
        // Totals that overflow a Currency throw CurrencyError, which becomes a message here.
        resultado.totales = TotalesDocumento::Calcular(resultado.lineas);
    } catch (const CurrencyError &) {
        fallo = QStringLiteral("Los importes del fichero sobrepasan el máximo que un documento puede guardar.");
        return std::nullopt;
    }
    return resultado;
}

QString RecuperacionDocumento::MensajeNoEncontrados(const DocumentoXml &xml, const QStringList &noEncontrados)
{
    // A heading, then the document's name, then one line per article not found.
    return QStringLiteral("Artículos no encontrados:") + Crlf + QStringLiteral("Documento: ") + xml.Nombre() + Crlf
           + noEncontrados.join(Crlf);
}

// The file path asks no question about customer or tariffs; it only reads, builds and writes.
bool RecuperacionDocumento::RecuperarXml(const QString &ruta, bool modificando, DocumentoVenta &documento, TablasTrabajo &tablas)
{
    QString fallo;
    const std::optional<DocumentoXml> xml = DocumentoXml::Leer(ruta, fallo);
    if (!xml) {
        error(QStringLiteral("Error al leer fichero Articulos en XML: ") + fallo);
        return false;
    }
    QStringList noEncontrados;
    const std::optional<DocumentoVenta> conFichero = ConXml(*xml, modificando, documento, noEncontrados, fallo);
    if (!conFichero) {
        error(QStringLiteral("Error al recuperar el documento") + Crlf + fallo);
        return false;
    }
    const int primera = int(documento.lineas.size()) + 1;
    // The lines are written before the window's document is replaced, so a failed write leaves it
    // unchanged.
    if (!escribir(*conFichero, primera, tablas))
        return false;
    documento = *conFichero;
    // The list of missing articles is shown after the rest of the file is already in.
    if (!noEncontrados.isEmpty())
        error(MensajeNoEncontrados(*xml, noEncontrados));
    return true;
}
