/*
 * Turns a typed article code or bar code into a fully priced entry line. Entrar resolves the text
 * to an article loaded in clsArticulos. entrarCargado then keeps what the clerk typed, picks
 * qualities, looks up the price, runs the blocking and warning checks, sets the discount and fills
 * the line. Asociado takes a shorter path of load, price and fill, with no question. Each entry
 * overwrites m_precio, m_descuento and m_fueraDeSurtido, which the accessors read afterwards.
 */
#include "sales/lineas/EntradaArticulo.h"

#include "components/context/clsEmpresa.h"
#include "platform/services/DialogService.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/documento/TiposDocumento.h"

namespace {

const QString Atencion = QStringLiteral("¡ Atención !");
const QString TituloError = QStringLiteral("frmFacturacion:txtCodigo_KeyPress");
const QString cr = QStringLiteral("\r");
const QString Unica = QStringLiteral("UNI");

// The article's message after a warning: CR CR "Mensaje:" CR message; nothing without one.
QString conMensaje(const QString &aviso, const QString &mensaje)
{
    // With aviso "A" and mensaje "B" the result is "A\r\rMensaje:\rB".
    return mensaje.isEmpty() ? aviso : aviso + cr + cr + QStringLiteral("Mensaje:") + cr + mensaje;
}

}

EntradaArticulo::Reglas EntradaArticulo::Reglas::leer(const clsEmpresa &empresa)
{
    // Reglas is passed to the constructor by value, so a parameter changed later is not seen by an
    // existing EntradaArticulo.
    return {.tallaColorUnica = empresa.Parametro(QStringLiteral("TallaColorUnica")).toBool(),
            .avisoPedidosPendientes = empresa.Parametro(QStringLiteral("FactExt_AvisoArtPedClientePendiente")).toBool(),
            .bloqueoDescuento = empresa.Parametro(QStringLiteral("FactExt_BloquearDtoLinea")).toInt()};
}

EntradaArticulo::EntradaArticulo(clsArticulos &articulos, const PreciosVenta::Consulta &consultar,
                                 const ExistenciasLinea &existencias, DialogService &dialogos, SelectoresLinea &selectores,
                                 Reglas reglas)
    : m_articulos(articulos), m_consultar(consultar), m_existencias(existencias), m_dialogos(dialogos),
      m_selectores(selectores), m_reglas(reglas)
{
}

std::optional<int> EntradaArticulo::CodigoArticulo(const QString &texto)
{
    const QString codigo = texto.trimmed();
    // Only ASCII digits count, so a sign, an inner space or any other character makes the text not
    // an article code.
    for (const QChar c : codigo)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool valido = false;
    const int numero = codigo.toInt(&valido);
    // toInt fails on an empty text and on a value beyond int, so a 13-digit bar code is never an
    // article code; 0 is refused as well.
    return valido && numero > 0 ? std::optional<int>(numero) : std::nullopt;
}

EntradaArticulo::Resultado EntradaArticulo::Entrar(int codigo, const Documento &documento, LineaVenta &entrada)
{
    // Code 0 means nothing was typed; clsArticulos is not asked.
    if (codigo == 0)
        return Resultado::Vacio;
    if (!m_articulos.Cargar(codigo)) {
        // A failed load empties the entry line before anything is told, whether the article is
        // missing or the read failed.
        entrada = LineaVenta();
        return m_articulos.noExiste() ? noExiste() : fallo(m_articulos.ultimoError());
    }
    return entrarCargado(documento, entrada);
}

EntradaArticulo::Resultado EntradaArticulo::Entrar(const QString &texto, const Documento &documento, LineaVenta &entrada)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return Resultado::Vacio;
    const std::optional<int> articulo = CodigoArticulo(codigo);
    // The article code is tried first. The bar-code lookup runs when the text is not a code, or
    // when it is a code no article has. It does not run when loading the code failed for another
    // reason.
    bool cargado = articulo && m_articulos.Cargar(*articulo);
    if (!cargado && (!articulo || m_articulos.noExiste()))
        cargado = m_articulos.CargarCodigoBarras(codigo);
    if (cargado)
        return entrarCargado(documento, entrada);
    entrada = LineaVenta();
    // After a failed load or bar-code lookup, a read error ends in Error rather than in "not
    // found".
    if (!m_articulos.noExiste())
        return fallo(m_articulos.ultimoError());
    // Only a text that was an article code offers creation; an unknown bar code gets a message and
    // NoExiste.
    if (articulo)
        return noExiste();
    m_dialogos.message(QStringLiteral("No hay ningún artículo con el código de barras %1.").arg(codigo), Atencion,
                       DialogIcon::Warning);
    return Resultado::NoExiste;
}

EntradaArticulo::Resultado EntradaArticulo::entrarCargado(const Documento &documento, LineaVenta &entrada)
{
    const Articulo &articulo = m_articulos.Datos();
    const int codigo = articulo.codigo;
    // What the clerk typed and, for the same article, what its line already chose stay.
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.bultos = entrada.bultos;
    linea.unidades = entrada.unidades;
    // Matching codes mean the same article is entered again, as when a line is changed. A
    // different article drops the previous one's qualities, lot, serials and locations.
    if (entrada.codArticulo == codigo) {
        linea.descripcion = entrada.descripcion;
        linea.cualidadX = entrada.cualidadX;
        linea.cualidadY = entrada.cualidadY;
        linea.nombCualidadX = entrada.nombCualidadX;
        linea.nombCualidadY = entrada.nombCualidadY;
        linea.nSeries = entrada.nSeries;
        linea.ubicaciones = entrada.ubicaciones;
        linea.codLote = entrada.codLote;
        linea.lote = entrada.lote;
        linea.caducidad = entrada.caducidad;
        linea.tono = entrada.tono;
        linea.calibre = entrada.calibre;
    }
    // Reset here so fueraDeSurtido() does not report the previous article when this entry stops
    // before avisos runs.
    m_fueraDeSurtido = false;

    // Both a cancelled matrix and a failed matrix read end here as Cancelado, with the entry line
    // emptied.
    if (!elegirCualidades(articulo, linea)) {
        entrada = LineaVenta();
        return Resultado::Cancelado;
    }

    QString error;
    const std::optional<PrecioVenta> precio = consultar(linea, documento, error);
    if (!precio) {
        entrada = LineaVenta();
        // An empty error means the look-up found no price rather than failing to read. That case
        // is treated like an unknown article and offers creation.
        return error.isEmpty() ? noExiste() : fallo(error);
    }
    m_precio = *precio;

    // The price is looked up before the blocking check, so m_precio holds the blocked article's
    // price even when Bloqueado is answered.
    if (bloqueado(articulo, documento)) {
        entrada = LineaVenta();
        return Resultado::Bloqueado;
    }
    const std::optional<bool> seguir = avisos(articulo, documento);
    if (!seguir) {
        entrada = LineaVenta();
        return Resultado::Error;
    }
    // A No to a warning leaves entrada untouched, unlike every other stop, so the line keeps what
    // it held before this entry.
    if (!*seguir)
        return Resultado::Cancelado;

    // Only the percentage goes into the line; the rest of the initial discount is read through
    // descuento().
    m_descuento = PreciosVenta::Descuento(m_precio, m_reglas.bloqueoDescuento, documento.maximoDecorador);
    linea.pDescuento = m_descuento.porcentaje;
    llenar(articulo, documento, linea);
    // entrada is replaced as a whole only on success.
    entrada = std::move(linea);
    return Resultado::Cargado;
}

std::optional<LineaVenta> EntradaArticulo::Asociado(int codigo, const Documento &documento)
{
    // A missing associated article stays silent; only a failed read is shown.
    if (!m_articulos.Cargar(codigo)) {
        if (!m_articulos.noExiste())
            fallo(m_articulos.ultimoError());
        return std::nullopt;
    }
    LineaVenta linea;
    linea.codArticulo = codigo;
    QString error;
    // The line holds only the article code, so the look-up gets no qualities. The discount and the
    // m_descuento and m_fueraDeSurtido fields are untouched, but m_precio now answers for the
    // associated article.
    const std::optional<PrecioVenta> precio = consultar(linea, documento, error);
    if (!precio) {
        if (!error.isEmpty())
            fallo(error);
        return std::nullopt;
    }
    m_precio = *precio;
    llenar(m_articulos.Datos(), documento, linea);
    return linea;
}

std::optional<PrecioVenta> EntradaArticulo::consultar(const LineaVenta &linea, const Documento &documento, QString &error) const
{
    const ConsultaPrecio consulta{.articulo = linea.codArticulo, .cliente = documento.cliente, .fecha = documento.fecha,
                                  .tarifa = documento.tarifa, .almacen = documento.almacenStock, .cantidad = Currency(),
                                  .cualidadX = linea.cualidadX, .cualidadY = linea.cualidadY};
    return m_consultar(consulta, error);
}

void EntradaArticulo::llenar(const Articulo &articulo, const Documento &documento, LineaVenta &linea) const
{
    linea.familia1 = articulo.familia1;
    // An article without description takes the one typed, or its line's when it is changed.
    if (!articulo.descripcion.isEmpty())
        linea.descripcion = articulo.descripcion;
    linea.uxCaja = articulo.uxCaja;
    linea.peso = articulo.peso;
    linea.medida1 = articulo.medida1;
    linea.medida2 = articulo.medida2;
    linea.medida3 = articulo.medida3;
    linea.puntos = m_precio.puntos;
    linea.tipoImpuesto1 = m_precio.tipoImpuesto1;
    linea.tipoImpuesto2 = m_precio.tipoImpuesto2;
    linea.tipoImpuestoAplicado = m_precio.tipoImpuestoAplicado;
    linea.ctaVentas = m_precio.ctaVentas;
    linea.ctaDVentas = m_precio.ctaDVentas;
    linea.controlLotes = articulo.controlLotes;
    linea.controlCaducidad = articulo.controlCaducidad;
    linea.controlNSerie = articulo.controlNSeries;
    linea.sinControlUbicacion = articulo.sinControlUbicacion;
    linea.articuloAsociado = articulo.articuloAsociado;
    linea.bloqueado = articulo.bloqueado;
    linea.bloqueadoVenta = articulo.bloqueadoVenta;
    linea.mensajeBloqueo = articulo.mensajeBloqueo;
    PreciosVenta::Preciar(linea, m_precio, documento.incrementoDocumento, documento.decimales);
}

bool EntradaArticulo::elegirCualidades(const Articulo &articulo, LineaVenta &linea)
{
    // An article without qualities clears any carried-over ones, so a line never keeps qualities
    // its article lacks.
    if (!articulo.tieneCualidades()) {
        linea.cualidadX = linea.cualidadY = 0;
        linea.nombCualidadX.clear();
        linea.nombCualidadY.clear();
        return true;
    }
    // Under the single size and colour rule, both qualities become 1, named "UNI", with no matrix.
    // This overrides any carried-over qualities.
    if (m_reglas.tallaColorUnica) {
        linea.cualidadX = linea.cualidadY = 1;
        linea.nombCualidadX = linea.nombCualidadY = Unica;
        return true;
    }
    // Qualities kept from the same article's line are reused, so changing a line does not reopen
    // the matrix. If either one is 0, the matrix opens.
    if (linea.cualidadX != 0 && linea.cualidadY != 0)
        return true;
    // A failed matrix read is shown as critical, yet returns false like a cancel, so entrarCargado
    // answers Cancelado.
    const std::optional<MallaCualidades> malla = m_existencias.Malla(articulo.codigo);
    if (!malla) {
        m_dialogos.critical(m_existencias.ultimoError(), TituloError);
        return false;
    }
    const std::optional<CualidadesElegidas> elegidas = m_selectores.Cualidades(*malla);
    if (!elegidas)
        return false;
    linea.cualidadX = elegidas->x.codigo;
    linea.cualidadY = elegidas->y.codigo;
    linea.nombCualidadX = elegidas->x.nombre;
    linea.nombCualidadY = elegidas->y.nombre;
    return true;
}

bool EntradaArticulo::bloqueado(const Articulo &articulo, const Documento &documento)
{
    const bool presupuesto = documento.tipoDoc == TipoDoc::Presupuesto;
    // An article blocked outright always stops. One blocked for sale stops too, except on a
    // quotation when sinControlUbicacion is set. For example, blocked for sale on a quotation with
    // sinControlUbicacion false is still blocked.
    const bool bloqueado = articulo.bloqueado || (articulo.bloqueadoVenta && (!presupuesto || !articulo.sinControlUbicacion));
    if (bloqueado)
        m_dialogos.message(conMensaje(QStringLiteral("El artículo está bloqueado. No puede continuar."), articulo.mensajeBloqueo),
                           Atencion, DialogIcon::Warning);
    return bloqueado;
}

std::optional<bool> EntradaArticulo::avisos(const Articulo &articulo, const Documento &documento)
{
    // Every look-up failure in this method is shown through fallo and ends it with std::nullopt,
    // before any further question.
    const std::optional<bool> fuera = m_existencias.FueraDeSurtido(documento.almacenStock, articulo.codigo);
    if (!fuera) {
        fallo(m_existencias.ultimoError());
        return std::nullopt;
    }
    m_fueraDeSurtido = *fuera;
    // Being out of the assortment only warns, carrying the article's message if it has one.
    // Otherwise that message, when present, is shown alone as information.
    if (m_fueraDeSurtido) {
        m_dialogos.message(conMensaje(QStringLiteral("El artículo solicitado no está en el surtido del almacén: %1")
                                          .arg(documento.almacenStock),
                                      articulo.mensajeBloqueo),
                           Atencion, DialogIcon::Warning);
    } else if (!articulo.mensajeBloqueo.isEmpty()) {
        m_dialogos.message(QStringLiteral("Mensaje:") + cr + articulo.mensajeBloqueo, Atencion, DialogIcon::Information);
    }

    const bool venta = documento.tipoDoc == TipoDoc::Factura || documento.tipoDoc == TipoDoc::AlbaranFacturable;
    const bool abono = documento.operacion == OperacionVenta::Abono || documento.operacion == OperacionVenta::RectificacionDevolucion;
    // The APA question is asked only on invoices and billable delivery notes whose operation is a
    // credit or a return rectification; answering No stops the entry.
    if (venta && abono) {
        const std::optional<bool> apa = m_existencias.EnDocumentoAPA(documento.almacenStock, articulo.codigo);
        if (!apa) {
            fallo(m_existencias.ultimoError());
            return std::nullopt;
        }
        if (*apa && !m_dialogos.question(QStringLiteral("El artículo ya pertenece a un documento APA. ¿Desea continuar?"), Atencion, false))
            return false;
    }
    // Pending orders are checked for the document's customer only when the company parameter asks
    // for it.
    if (m_reglas.avisoPedidosPendientes) {
        const std::optional<bool> pendientes = m_existencias.PedidosPendientes(documento.cliente, articulo.codigo);
        if (!pendientes) {
            fallo(m_existencias.ultimoError());
            return std::nullopt;
        }
        if (*pendientes
            && !m_dialogos.question(QStringLiteral("El artículo contiene pedidos pendientes de servir.\r\n\r\n¿Desea continuar?"), Atencion,
                                    false))
            return false;
    }
    return true;
}

EntradaArticulo::Resultado EntradaArticulo::noExiste()
{
    const bool crear = m_dialogos.question(QStringLiteral("El código de artículo no existe. ¿Desea crearlo.?"),
                                           QStringLiteral("Atención"), false);
    // Crear only tells the window to open the article window; nothing is created here.
    return crear ? Resultado::Crear : Resultado::NoExiste;
}

EntradaArticulo::Resultado EntradaArticulo::fallo(const QString &texto)
{
    m_dialogos.critical(texto, TituloError);
    return Resultado::Error;
}
