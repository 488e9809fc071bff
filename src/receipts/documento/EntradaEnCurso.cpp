/*
 * Keeps one goods receipt while it is typed: its header, the supplier and warehouse taken, the
 * article of the line being entered, and its lines, each saved to the working tables through
 * m_tablas as it is confirmed. Supplier and warehouse must be taken before an article can be
 * looked up, and an article must be looked up before its line can be confirmed. Every change to
 * the lines is costed with costear, which reads the regime and tax rates from m_proveedor and
 * m_almacen and replaces m_impuestos. Each step that writes works on a copy or keeps a snapshot,
 * and m_documento takes the result only once the tables accept it. Confirmar, Espera and Cancelar
 * all end in Nueva, which starts an empty receipt and keeps the warehouse.
 */
#include "receipts/documento/EntradaEnCurso.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "receipts/cabecera/RegimenEntrada.h"
#include "receipts/costes/CostesEntrada.h"
#include "receipts/grabacion/ConfirmacionEntrada.h"
#include "receipts/grabacion/GrabacionEntrada.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "receipts/lineas/CantidadEntrada.h"
#include "receipts/lineas/SelectoresEntrada.h"

namespace {

const QString atencion = QStringLiteral("¡ Atención !");
// Name of the control that takes the focus when the article must be typed again, or after a line
// is stored.
const QString campoArticulo = QStringLiteral("txtCodigo");
// Decimals ModificarLinea uses when it writes units and the discount back into the entry row.
constexpr int decimalesUnidades = 3;
constexpr int decimalesDescuento = 2;

// A whole number as typed, or -1, which no article, bar code or reference is.
int comoCodigo(const QString &texto)
{
    bool valido = false;
    const int codigo = texto.toInt(&valido);
    // "0012" gives 12, while "0", "-5" and "12A" give -1. A 13-digit bar code does not fit in an
    // int, so toInt fails and it also gives -1.
    return valido && codigo > 0 ? codigo : -1;
}

} // namespace

// Each helper is built on the same connection, and most of them also take the company.
EntradaEnCurso::EntradaEnCurso(Connection conexion, const clsEmpresa &empresa, int usuario, DialogService &dialogos,
                               SelectoresEntrada &selectores)
    : m_conexion(conexion), m_empresa(empresa), m_usuario(usuario), m_dialogos(dialogos), m_selectores(selectores),
      m_tablas(conexion, dialogos), m_proveedores(conexion, empresa), m_almacenes(conexion, empresa), m_articulos(conexion, empresa),
      m_comprobacion(conexion, empresa), m_series(conexion, empresa), m_existencias(conexion, empresa)
{
    // The first receipt starts under the company's code, as Nueva does for every later one.
    m_documento.clave.empresa = empresa.Codigo();
}

bool EntradaEnCurso::TomarCabecera(const DocumentoEntrada &cabecera)
{
    // Key, lines, supplier and printed distribution are not edited through the header, so they
    // come from the current receipt. The comparison then sees only real header changes.
    DocumentoEntrada nueva = cabecera;
    nueva.clave = m_documento.clave;
    nueva.lineas = m_documento.lineas;
    nueva.proveedor = m_documento.proveedor;
    nueva.repartoImpreso = m_documento.repartoImpreso;
    // Once lines exist, the operation type and currency they were typed with stay, whatever the
    // window sends.
    if (EnCurso()) {
        nueva.tipo = m_documento.tipo;
        nueva.tipoDivisa = m_documento.tipoDivisa;
        nueva.contravalor = m_documento.contravalor;
    }
    // An unchanged header writes nothing.
    if (nueva == m_documento)
        return true;
    // With lines, the new header is first written to the working tables. On failure m_documento is
    // left as it was.
    if (EnCurso() && !m_tablas.Espera(nueva))
        return false;
    m_documento = nueva;
    // The header's discount and expenses are in every line's cost.
    if (EnCurso())
        costear(m_documento, false);
    return true;
}

bool EntradaEnCurso::TomarProveedor(int codigo)
{
    // With lines, only the same code passes. It is reloaded and checked again.
    if (EnCurso() && codigo != m_documento.proveedor)
        return avisar(QStringLiteral("El proveedor no puede cambiar en una entrada con líneas."), atencion);
    // 0 clears the supplier and is always accepted while there are no lines.
    if (codigo == 0) {
        m_proveedor.reset();
        m_documento.proveedor = 0;
        return true;
    }
    // No message is given here when Permitido refuses.
    if (!m_proveedores.Permitido(m_usuario, codigo))
        return false;
    const std::optional<DatosProveedorEntrada> datos = m_proveedores.Cargar(codigo);
    if (!datos)
        return avisar(QStringLiteral("El proveedor especificado no existe."), atencion);
    // A blocked supplier is only reported for information, and it is not taken.
    if (const QString aviso = ProveedorEntrada::AvisoBloqueo(*datos); !aviso.isEmpty()) {
        m_dialogos.message(aviso, QStringLiteral("Zelvorin"), DialogIcon::Information);
        return false;
    }
    m_proveedor = datos;
    m_documento.proveedor = codigo;
    // The account notice comes after the supplier is taken and does not refuse it.
    if (const QString aviso = m_proveedores.AvisoCuenta(*datos); !aviso.isEmpty())
        m_dialogos.message(aviso, atencion, DialogIcon::Information);
    return true;
}

bool EntradaEnCurso::TomarAlmacen(int codigo)
{
    // Same rule as the supplier: with lines, any other warehouse is refused.
    if (EnCurso() && codigo != m_documento.clave.almacen)
        return avisar(QStringLiteral("El almacén no puede cambiar en una entrada con líneas."), atencion);
    if (codigo == 0) {
        m_almacen.reset();
        m_documento.clave.almacen = 0;
        return true;
    }
    const std::optional<DatosAlmacenEntrada> datos = m_almacenes.Cargar(codigo);
    if (!datos)
        return avisar(QStringLiteral("El almacén especificado no existe."), atencion);
    // A blocked warehouse is refused with a warning, and the previous one stays.
    if (const QString aviso = AlmacenEntrada::AvisoBloqueo(*datos); !aviso.isEmpty()) {
        m_dialogos.message(aviso, atencion, DialogIcon::Warning);
        return false;
    }
    m_almacen = datos;
    m_documento.clave.almacen = codigo;
    return true;
}

int EntradaEnCurso::Regimen() const
{
    // Needs both: the regime depends on the supplier's territory and on the warehouse's VAT flag,
    // as well as on the company's DeclaraIgic parameter.
    if (!m_proveedor || !m_almacen)
        return 0;
    return RegimenEntrada::Determinar(m_empresa.Parametro(QStringLiteral("DeclaraIgic")).toBool(), m_proveedor->territorioIva,
                                      m_almacen->iva);
}

bool EntradaEnCurso::BuscarArticulo(const QString &texto)
{
    // Any earlier article is dropped first, so a failed lookup always leaves none.
    m_articulo.reset();
    const QString buscado = texto.trimmed();
    // Blank text fails without a message.
    if (buscado.isEmpty())
        return false;
    if (!m_almacen)
        return avisar(QStringLiteral("Debe especificar el almacén de la entrada."), atencion);
    // The article's own code first, then a bar code, then this supplier's reference.
    const int empresaArticulos = m_empresa.EmpresaArticulos();
    // COALESCE takes the first match in this order: the exact code, then the lowest article
    // carrying the bar code, then the lowest one with this supplier's reference. Because
    // comoCodigo gives -1, non-numeric text can match only the last two.
    const QVariant codigo = m_conexion.scalar(
        QStringLiteral("SELECT COALESCE((SELECT a.Codigo FROM Articulos a WHERE a.Cod_Empresa = ? AND a.Codigo = ?),"
                       " (SELECT MIN(b.Cod_Articulo) FROM Articulos_CBarras b WHERE b.Cod_Empresa = ? AND b.Cod_Barras = ?),"
                       " (SELECT MIN(r.Cod_Articulo) FROM Articulos_Ref r WHERE r.Cod_Empresa = ? AND r.Cod_Prov = ? AND r.Ref = ?))"),
        {empresaArticulos, comoCodigo(buscado), empresaArticulos, buscado, empresaArticulos, m_documento.proveedor, buscado});
    // A null scalar means none of the three matched. Cargar may still find nothing, and that gets
    // the same message.
    const std::optional<DatosArticuloEntrada> datos =
        codigo.isNull() ? std::nullopt : m_articulos.Cargar(codigo.toInt(), m_documento.proveedor, *m_almacen);
    if (!datos)
        return avisar(QStringLiteral("No hay ningún artículo con el código, código de barras o referencia %1.").arg(buscado), atencion);
    // Any notice from the article check stops the lookup and is shown with its own title.
    if (const auto aviso = m_comprobacion.AlBuscar(datos->codigo, m_documento.proveedor, m_almacen->codigo))
        return avisar(aviso->mensaje, aviso->titulo);
    // An article restricted to its main supplier is refused unless it is that supplier's main
    // reference.
    if (datos->soloProveedorPrincipal && !datos->referenciaPrincipal) {
        m_dialogos.message(QStringLiteral("El artículo no es referencia principal de este proveedor."), QStringLiteral("¡ Error !"),
                           DialogIcon::Critical);
        return false;
    }
    // What the user is told of the article before typing its line; neither stops it.
    if (!datos->relacionado)
        m_dialogos.message(QStringLiteral("Este artículo no está relacionado con este proveedor."), atencion, DialogIcon::Information);
    // A warning is given only when both the retail and the promotional price are zero and the
    // company asks for it.
    if (datos->pvp.isZero() && datos->pvpPromocion.isZero() && m_empresa.Parametro(QStringLiteral("Compras_AdvertirPvpCero")).toBool())
        m_dialogos.message(QStringLiteral("El artículo: [%1 - %2] no tiene definido Pvp en el Almacén: [%3 - %4]")
                               .arg(datos->codigo)
                               .arg(datos->descripcion)
                               .arg(m_almacen->codigo)
                               .arg(m_almacen->nombre),
                           atencion, DialogIcon::Warning);
    // It is set before pedirCualidades, which reads m_articulo. A cancelled qualities dialog
    // undoes it.
    m_articulo = datos;
    if (datos->cualidades && !pedirCualidades()) {
        m_articulo.reset();
        return false;
    }
    return true;
}

std::optional<Currency> EntradaEnCurso::UnidadesCualidades() const
{
    // No value means the units come from what is typed; an article kept by qualities always has
    // one.
    if (!m_articulo || !m_articulo->cualidades)
        return std::nullopt;
    // The sum over the chosen combinations: 2 and 3 units give 5. With no combinations the result
    // is zero.
    Currency total;
    for (const CualidadEntrada &cualidad : m_cualidades)
        total += cualidad.unidades;
    return total;
}

void EntradaEnCurso::LimpiarLinea()
{
    m_articulo.reset();
    m_cualidades.clear();
    // 0 means the next ConfirmarLinea appends a new line.
    m_modificando = 0;
}

EntradaEnCurso::Paso EntradaEnCurso::ConfirmarLinea(const CabeceraTecleada &cabecera, const LineaTecleada &tecleada)
{
    // Without an article, the focus goes back to the article field.
    if (!m_articulo)
        return {false, campoArticulo};
    // The header is validated only for the first line. After that it is already on the working
    // tables.
    if (!EnCurso()) {
        const ValidacionCabeceraEntrada validacion(m_conexion, m_empresa);
        if (const auto aviso = validacion.Validar(cabecera)) {
            m_dialogos.message(aviso->mensaje, ValidacionCabeceraEntrada::Titulo(), DialogIcon::Warning);
            return {false, aviso->campo};
        }
    }
    // An article kept by qualities comes in by the units of its combinations, without boxes.
    const std::optional<Currency> porCualidades = UnidadesCualidades();
    // For an article kept by qualities the typed boxes and units are ignored.
    const CantidadEntrada::Unidades cantidad =
        porCualidades ? CantidadEntrada::Unidades{Validacion::correcta(), 0, *porCualidades}
                      : CantidadEntrada::Leer(tecleada.cajas, tecleada.unidades, m_articulo->unidadesPorCaja);
    if (!cantidad.validacion.aceptada) {
        avisar(cantidad.validacion.mensaje, cantidad.validacion.titulo);
        // The focus goes to the boxes or the units field, whichever the error came from.
        return {false, cantidad.enCajas ? QStringLiteral("txtCajas") : QStringLiteral("txtCant")};
    }
    const CantidadEntrada::Valor precio = CantidadEntrada::Precio(tecleada.precio, tecleada.precioGrande);
    if (!precio.validacion.aceptada) {
        avisar(precio.validacion.mensaje, precio.validacion.titulo);
        return {false, QStringLiteral("txtPrecio")};
    }
    const CantidadEntrada::Valor descuento = CantidadEntrada::Descuento(tecleada.descuento);
    if (!descuento.validacion.aceptada) {
        avisar(descuento.validacion.mensaje, descuento.validacion.titulo);
        return {false, QStringLiteral("txtDto")};
    }
    // A return stores its quantities negative: returning 4 units stores -4.
    const int signo = devolucion() ? -1 : 1;
    const Currency unidades = cantidad.unidades * signo;
    if (const auto aviso = m_comprobacion.AlConfirmar(m_articulo->codigo, m_documento.clave.almacen, unidades, m_articulo->controlSeries)) {
        avisar(aviso->mensaje, aviso->titulo);
        // When the check fails, the focus goes to units if there are none, and otherwise back to
        // the article.
        return {false, unidades.isZero() ? QStringLiteral("txtCant") : campoArticulo};
    }

    // A changed line starts from its stored copy, so fields not set below keep their values.
    LineaEntrada linea = m_modificando > 0 ? m_documento.lineas.at(m_modificando - 1) : LineaEntrada();
    completar(linea, *m_articulo);
    const int decimales = m_empresa.Decimales();
    linea.bultos = cantidad.cajas * signo;
    linea.unidades = unidades;
    // The typed price is in the receipt's currency and is stored in euros using the exchange
    // value.
    linea.precio = CantidadEntrada::PrecioEuros(precio.valor, m_documento.contravalor, decimales);
    linea.pDescuento = descuento.valor;
    linea.cualidades.clear();
    // Quality units take the same sign as the line.
    for (CualidadEntrada cualidad : m_cualidades) {
        cualidad.unidades = cualidad.unidades * signo;
        linea.cualidades << cualidad;
    }
    // The line is costed before the lot and serial dialogs, which are given the line.
    CostesEntrada::Calcular_Linea(linea);

    // A lot is asked when the article controls lots, or when both the article and the warehouse
    // control expiry.
    const bool conLote = m_articulo->controlLotes || (m_articulo->controlCaducidad && m_almacen->controlCaducidad);
    if (conLote) {
        const std::optional<LoteEntrada> lote = pedirLote(linea);
        if (!lote)
            return {false, QStringLiteral("txtImporte")};
        linea.lote = lote->lote;
        // A lot without a valid expiry is stored with the no-date marker.
        linea.caducidad = lote->caducidad.isValid() ? lote->caducidad : LineaEntrada::sinFecha();
        linea.tono = lote->tono;
        linea.calibre = lote->calibre;
    } else {
        // Without lot control, the fields are cleared so a changed line drops old values.
        linea.lote.clear();
        linea.caducidad = LineaEntrada::sinFecha();
        linea.tono.clear();
        linea.calibre.clear();
    }
    // Serial numbers are asked only for a nonzero quantity.
    if (m_articulo->controlSeries && !unidades.isZero()) {
        const std::optional<QStringList> series = pedirSeries(linea);
        if (!series)
            return {false, QStringLiteral("txtImporte")};
        linea.nSeries = *series;
    } else {
        linea.nSeries.clear();
    }

    // Snapshot restored if the working tables refuse the line.
    const DocumentoEntrada antes = m_documento;
    // Lines are numbered from 1, and a new line takes size + 1.
    const int numLinea = m_modificando > 0 ? m_modificando : int(m_documento.lineas.size()) + 1;
    if (m_modificando > 0)
        m_documento.lineas[numLinea - 1] = linea;
    else
        m_documento.lineas.append(linea);
    // The whole receipt is costed again, because the header's discount and expenses spread over
    // every line.
    costear(m_documento, false);
    if (!m_tablas.Guardar_Linea(m_documento, numLinea)) {
        // On failure the article and line being changed are kept, so the user can retry.
        m_documento = antes;
        return {false, QStringLiteral("txtImporte")};
    }
    LimpiarLinea();
    return {true, campoArticulo};
}

std::optional<LineaTecleada> EntradaEnCurso::ModificarLinea(int numLinea)
{
    // The line number must be between 1 and the number of lines, and a warehouse is needed to load
    // the article.
    if (numLinea < 1 || numLinea > m_documento.lineas.size() || !m_almacen)
        return std::nullopt;
    const LineaEntrada &linea = m_documento.lineas.at(numLinea - 1);
    const std::optional<DatosArticuloEntrada> datos = m_articulos.Cargar(linea.codArticulo, m_documento.proveedor, *m_almacen);
    if (!datos) {
        avisar(QStringLiteral("El artículo %1 de la línea ya no existe.").arg(linea.codArticulo), atencion);
        return std::nullopt;
    }
    m_articulo = datos;
    m_modificando = numLinea;
    // The sign is undone so the row shows positive quantities even for a return.
    const int signo = devolucion() ? -1 : 1;
    const Currency unidades = linea.unidades * signo;
    const int cajas = linea.bultos * signo;
    // Loose units are what is left after the boxes: 30 units in 2 boxes of 12 show 6. Without
    // boxes, or with 0 units per box, all units show.
    const Currency sueltas = cajas != 0 && datos->unidadesPorCaja > Currency() ? unidades - datos->unidadesPorCaja * cajas : unidades;
    const int decimales = m_empresa.Decimales();
    const auto numero = [](Currency valor, int decimales) { return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales); };
    // The price goes back into the receipt's currency: 10 in euros at an exchange value of 1.1
    // shows 11, rounded to the company's decimals.
    return LineaTecleada{.cajas = cajas == 0 ? QString() : QString::number(cajas),
                         .unidades = numero(sueltas, decimalesUnidades),
                         .precio = numero((linea.precio * m_documento.contravalor).round(decimales), decimales),
                         .descuento = numero(linea.pDescuento, decimalesDescuento)};
}

bool EntradaEnCurso::EliminarLinea(int numLinea)
{
    // Costing and clearing happen only after the working tables accept the removal.
    if (!m_tablas.Eliminar_Linea(m_documento, numLinea))
        return false;
    costear(m_documento, false);
    LimpiarLinea();
    return true;
}

bool EntradaEnCurso::InvertirUnidades()
{
    // Works on a copy, so a refused save leaves the lines unchanged.
    DocumentoEntrada invertido = m_documento;
    for (LineaEntrada &linea : invertido.lineas) {
        linea.bultos = -linea.bultos;
        linea.unidades = -linea.unidades;
        linea.importe = -linea.importe;
        linea.descuento = -linea.descuento;
        for (CualidadEntrada &cualidad : linea.cualidades) {
            cualidad.unidades = -cualidad.unidades;
            for (RepartoCualidad &reparto : cualidad.reparto)
                reparto.unidades = -reparto.unidades;
        }
    }
    // Forced costing makes the header amount the sum of the inverted lines.
    costear(invertido, true);
    if (!m_tablas.Guardar_Lineas(invertido)) {
        // Costing the copy replaced m_impuestos, so the untouched receipt is costed again to
        // restore its taxes.
        costear(m_documento, false);
        return false;
    }
    m_documento = invertido;
    LimpiarLinea();
    return true;
}

bool EntradaEnCurso::CargarPedidos(const QList<int> &codigos)
{
    // Only a receipt without lines can load orders.
    if (EnCurso())
        return avisar(QStringLiteral("Los pedidos se cargan en una entrada sin líneas: ponga esta en espera o cancélela antes."), atencion);
    // The date is needed for the year of the key checked against held purchases.
    if (!m_documento.fecha.isValid() || m_documento.fecha == LineaEntrada::sinFecha())
        return avisar(QStringLiteral("Especifique la fecha de la entrada antes de cargar pedidos."), atencion);
    const PedidosProveedor pedidos(m_conexion, m_empresa);
    QList<PedidoProveedor> cargados;
    // Every order is checked before anything changes. The first failure stops with its message.
    for (int codigo : codigos) {
        const std::optional<PedidoProveedor> pedido = pedidos.Cargar(codigo);
        if (!pedido)
            return avisar(QStringLiteral("El número de pedido especificado no existe"), atencion);
        // A fully received order is refused for a receipt but accepted for a return.
        if (!devolucion() && !pedido->pendiente)
            return avisar(QStringLiteral("El pedido especificado ha sido recibido completamente"), atencion);
        // Every order must share the first one's warehouse and supplier.
        if (!cargados.isEmpty() && (pedido->almacen != cargados.first().almacen || pedido->proveedor != cargados.first().proveedor))
            return avisar(QStringLiteral("Los pedidos %1 y %2 son de proveedores o almacenes distintos: una entrada recibe los de uno solo.")
                              .arg(cargados.first().codigo)
                              .arg(codigo),
                          atencion);
        // Key under which this receipt would be held: company, year of its date, the order's
        // warehouse and the current code.
        const ClaveEntrada clave{m_empresa.Codigo(), m_documento.fecha.year(), pedido->almacen, m_documento.clave.codigo};
        if (pedidos.EnEspera(codigo, clave))
            return avisar(QStringLiteral("Ya existe una compra en espera con el pedido: %1").arg(codigo), atencion);
        cargados << *pedido;
    }
    // An empty list fails silently. Warehouse and supplier come from the first order, and either
    // may refuse with its own message.
    if (cargados.isEmpty() || !TomarAlmacen(cargados.first().almacen) || !TomarProveedor(cargados.first().proveedor))
        return false;

    DocumentoEntrada documento = m_documento;
    documento.codPedido = cargados.first().codigo;
    documento.tipoDivisa = cargados.first().tipoDivisa;
    // A zero exchange value becomes 1 (a raw value of Scale).
    documento.contravalor = cargados.first().contravalor.isZero() ? Currency::fromRaw(Currency::Scale) : cargados.first().contravalor;
    // Lines of every order are appended in the order given.
    for (const PedidoProveedor &pedido : cargados)
        documento.lineas += pedidos.Lineas(pedido, devolucion());
    if (documento.lineas.isEmpty())
        return avisar(QStringLiteral("Los pedidos no tienen unidades que recibir."), atencion);
    QList<int> articulos;
    for (const LineaEntrada &linea : documento.lineas)
        articulos << linea.codArticulo;
    // The catalogue is read once for all the articles.
    const QHash<int, DatosArticuloEntrada> catalogo = m_articulos.Cargar(articulos, documento.proveedor, *m_almacen);
    for (LineaEntrada &linea : documento.lineas) {
        // The order's own description and agreed costs stand; the catalogue gives the rest.
        const LineaEntrada pedida = linea;
        // An article missing from the catalogue keeps only what the order gave.
        if (catalogo.contains(linea.codArticulo))
            completar(linea, catalogo.value(linea.codArticulo));
        // Computed first, so the restored agreed costs below override it.
        CostesEntrada::Calcular_Linea(linea);
        if (!pedida.descripcion.isEmpty())
            linea.descripcion = pedida.descripcion;
        if (!pedida.ref.isEmpty())
            linea.ref = pedida.ref;
        linea.netoSinImp = pedida.netoSinImp;
        linea.costoFra = pedida.costoFra;
        linea.costoFraSinImp = pedida.costoFraSinImp;
        linea.costoInv = pedida.costoInv;
        linea.costoInvSinImp = pedida.costoInvSinImp;
        linea.impuesto = pedida.impuesto;
    }
    costear(documento, false);
    const Currency umbral = m_empresa.Parametro(QStringLiteral("UmbralDifCosto")).toCurrency();
    bool cambios = false;
    for (LineaEntrada &linea : documento.lineas) {
        // The mark depends on the absolute gap between the recalculated and the last purchase
        // price. With a threshold of 0.05, prices of 10.20 and 10.10 differ by 0.10 and the line
        // is marked.
        const Currency diferencia = linea.precioG - linea.puCompra;
        linea.costeCambiado = (diferencia < Currency() ? -diferencia : diferencia) >= umbral;
        cambios = cambios || linea.costeCambiado;
    }
    if (!m_tablas.Guardar_Lineas(documento)) {
        // As in InvertirUnidades, the taxes of the untouched receipt are restored.
        costear(m_documento, false);
        return false;
    }
    m_documento = documento;
    // The orders are recorded only once their lines are saved.
    for (const PedidoProveedor &pedido : cargados)
        m_pedidos << pedido.codigo;
    if (cambios)
        m_dialogos.message(QStringLiteral("Se han producido cambios de costo. Debe revisar el Pvp para las líneas resaltadas. "
                                          "Para ignorar cambios, pulse F8 sobre la línea resaltada."),
                           atencion, DialogIcon::Information);
    return true;
}

void EntradaEnCurso::QuitarMarca(int numLinea)
{
    // Out-of-range numbers are ignored.
    if (numLinea >= 1 && numLinea <= m_documento.lineas.size())
        m_documento.lineas[numLinea - 1].costeCambiado = false;
}

std::optional<ClaveEntrada> EntradaEnCurso::Confirmar()
{
    // Nothing is done without lines, supplier and warehouse, and no message is given.
    if (!EnCurso() || !m_proveedor || !m_almacen)
        return std::nullopt;
    // The checks work on a copy, which they can change through the two callbacks below.
    DocumentoEntrada propuesto = m_documento;
    const ConfirmacionEntrada::Contexto contexto{
        .proveedor = *m_proveedor,
        .almacen = *m_almacen,
        .usuario = m_usuario,
        .modificando = m_almacenada.has_value(),
        .recalcularCostos = [this](DocumentoEntrada &d) { costear(d, true); },
        .guardarLineas =
            [this](DocumentoEntrada &d) {
                // Lines are saved as the check changed them. m_documento follows only if the save
                // succeeds.
                costear(d, false);
                if (!m_tablas.Guardar_Lineas(d))
                    return false;
                m_documento = d;
                return true;
            },
    };
    if (!ConfirmacionEntrada(m_conexion, m_empresa, m_dialogos).Comprobar(propuesto, contexto))
        return std::nullopt;
    const GrabacionEntrada grabacion(m_conexion, m_usuario);
    // A changed stored receipt is written over its stored key; otherwise a new one is written.
    // Both use the regime and the taxes of the last costing.
    const ResultadoGrabacionEntrada resultado = m_almacenada ? grabacion.GrabarCambios(propuesto, *m_almacenada, Regimen(), m_impuestos)
                                                             : grabacion.Grabar(propuesto, Regimen(), m_impuestos);
    if (!resultado.correcto) {
        // A refusal is said as the other refusals are; the error box is the database's.
        m_dialogos.message(resultado.mensaje, atencion, resultado.falloBaseDatos ? DialogIcon::Critical : DialogIcon::Warning);
        return std::nullopt;
    }
    // The next receipt keeps the warehouse.
    Nueva(m_documento.clave.almacen);
    return resultado.clave;
}

bool EntradaEnCurso::Espera()
{
    // On failure the receipt stays in progress.
    if (!m_tablas.Espera(m_documento))
        return false;
    Nueva(m_documento.clave.almacen);
    return true;
}

QString EntradaEnCurso::PreguntaCancelar() const
{
    const QString pregunta = QStringLiteral("¿Esta seguro que desea cancelar la entrada actual?");
    // Only a receipt taken up from hold adds the warning that it will be deleted, with its code.
    if (!m_reanudada)
        return pregunta;
    return QStringLiteral("¡¡ATENCION!!\r\n\r\nEsta operación eliminará la compra en espera %1\r\n\r\n").arg(m_documento.clave.codigo)
        + pregunta;
}

QList<ResumenEntrada> EntradaEnCurso::EnEspera() const
{
    // Filtered by the company and by the company that keeps its suppliers.
    return m_tablas.EnEspera(m_empresa.Codigo(), m_empresa.EmpresaProveedores());
}

QList<ResumenEntrada> EntradaEnCurso::Confirmadas() const
{
    return m_tablas.Confirmadas(m_empresa.Codigo(), m_empresa.EmpresaProveedores());
}

bool EntradaEnCurso::Cancelar()
{
    if (!m_tablas.Cancelar(m_documento))
        return false;
    Nueva(m_documento.clave.almacen);
    return true;
}

bool EntradaEnCurso::Reanudar(const ClaveEntrada &clave)
{
    std::optional<DocumentoEntrada> leido = m_tablas.Leer(clave);
    if (!leido)
        return avisar(QStringLiteral("La entrada %1 no está en espera.").arg(clave.codigo), atencion);
    // tomar calls Nueva, which clears the flag, so the flag is set only afterwards.
    if (!tomar(*leido))
        return false;
    m_reanudada = true;
    return true;
}

bool EntradaEnCurso::Modificar(const ClaveEntrada &almacenada)
{
    std::optional<DocumentoEntrada> leido = m_tablas.LeerAlmacenada(almacenada);
    if (!leido)
        return avisar(QStringLiteral("La entrada %1 del almacén %2 y el ejercicio %3 no está guardada.")
                          .arg(almacenada.codigo)
                          .arg(almacenada.almacen)
                          .arg(almacenada.ejercicio),
                      atencion);
    // Its rows become a working receipt of their own, typed on as any other.
    leido->clave.codigo = 0;
    // The rows are written to the working tables before they are taken. m_almacenada is set after
    // tomar, since Nueva clears it.
    if (!m_tablas.Guardar_Lineas(*leido) || !tomar(*leido))
        return false;
    m_almacenada = almacenada;
    return true;
}

bool EntradaEnCurso::tomar(DocumentoEntrada leido)
{
    const std::optional<DatosAlmacenEntrada> almacen = m_almacenes.Cargar(leido.clave.almacen);
    const std::optional<DatosProveedorEntrada> proveedor = m_proveedores.Cargar(leido.proveedor);
    // If either one is missing, the receipt is refused and nothing in progress changes.
    if (!almacen || !proveedor)
        return avisar(QStringLiteral("El proveedor o el almacén de la entrada %1 ya no existen.").arg(leido.clave.codigo), atencion);
    // The catalogue data of the receipt's articles refresh each line, then every line is costed.
    const QHash<int, DatosArticuloEntrada> articulos = m_articulos.CargarDeEntrada(leido.clave, leido.proveedor, *almacen);
    for (LineaEntrada &linea : leido.lineas) {
        if (articulos.contains(linea.codArticulo))
            completar(linea, articulos.value(linea.codArticulo));
        CostesEntrada::Calcular_Linea(linea);
    }
    // Clears the previous state first, keeping the warehouse only if it is the same one. Only then
    // is the read receipt put in place.
    Nueva(leido.clave.almacen);
    m_documento = std::move(leido);
    m_almacen = almacen;
    m_proveedor = proveedor;
    // Costing comes after m_almacen and m_proveedor are set, because Regimen and porcentajes read
    // them.
    costear(m_documento, false);
    return true;
}

void EntradaEnCurso::Nueva(int almacen)
{
    m_documento = DocumentoEntrada();
    m_documento.clave.empresa = m_empresa.Codigo();
    // The warehouse is kept only when the one loaded has that code. Otherwise it is cleared along
    // with its data.
    m_documento.clave.almacen = m_almacen && m_almacen->codigo == almacen ? almacen : 0;
    if (m_documento.clave.almacen == 0)
        m_almacen.reset();
    m_proveedor.reset();
    m_reanudada = false;
    m_almacenada.reset();
    m_pedidos.clear();
    // The taxes are emptied until the next costing.
    m_impuestos = TablaImpuestosEntrada();
    LimpiarLinea();
}

void EntradaEnCurso::costear(DocumentoEntrada &documento, bool forzado)
{
    // The result replaces m_impuestos even when a copy is costed. That is why callers cost
    // m_documento again after a refused save.
    m_impuestos = CostesEntrada(ParametrosCostes::leer(m_empresa), Regimen(), porcentajes()).Recalcular_Costos(documento, forzado);
}

QHash<int, Currency> EntradaEnCurso::porcentajes() const
{
    // Rates are read for each of the 11 types, chosen by the warehouse's VAT flag (1 or 0).
    // Without a warehouse the table is empty.
    constexpr int tiposImpuesto = 11;   // types 0 to 10
    QHash<int, Currency> tasas;
    if (!m_almacen)
        return tasas;
    for (int tipo = 0; tipo < tiposImpuesto; ++tipo)
        tasas.insert(tipo, RegimenImpuesto::Tipo_Impuesto_Porcentaje(m_empresa, m_almacen->iva ? 1 : 0, tipo));
    return tasas;
}

void EntradaEnCurso::completar(LineaEntrada &linea, const DatosArticuloEntrada &articulo) const
{
    // Only catalogue fields are overwritten. Quantities, price, discount, lot and series stay.
    linea.codArticulo = articulo.codigo;
    linea.descripcion = articulo.descripcion;
    linea.familia = articulo.familia;
    linea.uxCaja = articulo.unidadesPorCaja;
    linea.impuesto = articulo.tipoImpuesto;
    linea.puCompra = articulo.ultimoPrecioCompra;
    linea.pMedio = articulo.precioMedio;
    linea.pvp = articulo.pvp;
    linea.pvpP = articulo.pvpPromocion;
    linea.stock = articulo.stock;
    linea.ean = articulo.ean;
    linea.ref = articulo.referencia;
    linea.controlLotes = articulo.controlLotes;
    linea.controlCaducidad = articulo.controlCaducidad;
    linea.controlNSeries = articulo.controlSeries;
}

bool EntradaEnCurso::pedirCualidades()
{
    // On failure, the message is the error from the stock helper.
    const std::optional<MallaCualidades> malla = m_existencias.Malla(m_articulo->codigo);
    if (!malla)
        return avisar(m_existencias.ultimoError(), atencion);
    // A changed line offers its stored combinations; a new one offers those already chosen.
    QList<CualidadEntrada> actuales = m_modificando > 0 ? m_documento.lineas.at(m_modificando - 1).cualidades : m_cualidades;
    // The line keeps its units signed; the dialog shows what was received or returned.
    for (CualidadEntrada &cualidad : actuales)
        if (cualidad.unidades < Currency())
            cualidad.unidades = -cualidad.unidades;
    // The dialog reopens until a valid choice, and its cancel gives false.
    while (const std::optional<QList<CualidadEntrada>> elegidas = m_selectores.Cualidades(*malla, actuales)) {
        const bool negativas = std::any_of(elegidas->begin(), elegidas->end(), [](const CualidadEntrada &c) { return c.unidades < Currency(); });
        const bool alguna = std::any_of(elegidas->begin(), elegidas->end(), [](const CualidadEntrada &c) { return c.unidades > Currency(); });
        if (negativas)
            avisar(QStringLiteral("Las unidades de una combinación no pueden ser negativas."), atencion);
        else if (!alguna)
            avisar(QStringLiteral("Indique las unidades de alguna combinación."), atencion);
        else {
            // Only combinations with units are kept: a 0 row is dropped.
            m_cualidades.clear();
            for (const CualidadEntrada &cualidad : *elegidas)
                if (cualidad.unidades > Currency())
                    m_cualidades << cualidad;
            return true;
        }
    }
    return false;
}

std::optional<LoteEntrada> EntradaEnCurso::pedirLote(const LineaEntrada &linea)
{
    const bool conCaducidad = m_articulo->controlCaducidad && m_almacen->controlCaducidad;
    // The no-date marker is shown as an empty date.
    const LoteEntrada actual{linea.lote, linea.caducidad == LineaEntrada::sinFecha() ? QDate() : linea.caducidad, linea.tono,
                             linea.calibre};
    // The dialog reopens until the lot, or the expiry date when both sides control it, is filled
    // in. Cancelling gives nothing.
    while (const std::optional<LoteEntrada> lote = m_selectores.Lote(linea.codArticulo, linea.unidades, actual, conCaducidad)) {
        if (m_articulo->controlLotes && lote->lote.trimmed().isEmpty())
            avisar(QStringLiteral("Debe indicar el lote."), atencion);
        else if (conCaducidad && !lote->caducidad.isValid())
            avisar(QStringLiteral("Debe indicar la caducidad."), atencion);
        else
            return lote;
    }
    return std::nullopt;
}

std::optional<QStringList> EntradaEnCurso::pedirSeries(const LineaEntrada &linea)
{
    // Series already on other lines of the same article, leaving out the line being changed.
    QStringList otrasLineas;
    for (int i = 0; i < m_documento.lineas.size(); ++i)
        if (i + 1 != m_modificando && m_documento.lineas.at(i).codArticulo == linea.codArticulo)
            otrasLineas += m_documento.lineas.at(i).nSeries;
    const QStringList enAlmacen = m_series.EnAlmacen(m_documento.clave.almacen, linea.codArticulo);
    // The quantity is the whole part of the absolute units: -3.000 asks for 3 serial numbers.
    PeticionSeries peticion{.articulo = linea.codArticulo,
                            .cantidad = int((linea.unidades < Currency() ? -linea.unidades : linea.unidades).raw() / Currency::Scale),
                            .devolucion = linea.unidades < Currency(),
                            .actuales = m_modificando > 0 ? linea.nSeries : QStringList()};
    // A return is offered the warehouse's series not already used on another line.
    if (peticion.devolucion)
        for (const QString &serie : enAlmacen)
            if (!otrasLineas.contains(serie))
                peticion.disponibles << serie;
    // The dialog reopens until SeriesEntrada accepts the series, or until it is cancelled.
    while (const std::optional<QStringList> series = m_selectores.NumerosSerie(peticion)) {
        const Validacion validacion = SeriesEntrada::Comprobar(peticion, *series, otrasLineas, enAlmacen);
        if (validacion.aceptada)
            return series;
        avisar(validacion.mensaje, validacion.titulo);
    }
    return std::nullopt;
}

bool EntradaEnCurso::avisar(const QString &mensaje, const QString &titulo)
{
    // Always returns false, so callers can return its result directly.
    m_dialogos.message(mensaje, titulo, DialogIcon::Warning);
    return false;
}
