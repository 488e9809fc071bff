/*
 * Prices an article for a sales line. Consultar has leer build the catalogue answer from one
 * statement that returns every candidate price, cost and stock figure in a single row. It then
 * asks the added sources in order, and the first with a price replaces price, base, agreement and
 * tariff. Last, tarifa fills in the name and decimals of whichever tariff was finally chosen, from
 * a cache per articles company. Database errors stop at Consultar and leave their reason in
 * m_ultimoError.
 */
#include "components/catalogue/DatosVentaArticulo.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"

namespace {

// Every candidate price of the article comes back in one row: the asked tariff (p), the
// customer's tariffs (t1, t2), the company's default tariff (td) and the customer's best
// agreement in force (cv) with its tariff's price (tc).
const QString consultaPrecio = QStringLiteral(
    "SELECT a.PU_Compra, a.RAEE, a.ECORAEE, a.Puntos, a.TipoImpuesto, a.TipoImpuesto2, a.CtaVentas, a.CtaDVentas, "
    "c.Codigo AS Cliente, COALESCE(c.Tarifa1, 0) AS Tarifa1, COALESCE(c.Tarifa2, 0) AS Tarifa2, "
    "COALESCE(c.ModoCosto, 0) AS ModoCosto, COALESCE(c.PorcIncremento, 0) AS PorcIncremento, "
    "COALESCE(w.TipoImpuesto, 0) AS ImpuestoAlmacen, "
    "COALESCE(s.Stock_Actual, 0) AS Stock_Actual, COALESCE(s.Pend_Servir, 0) AS Pend_Servir, "
    "COALESCE(s.PU_Compra, 0) AS PUC_Almacen, COALESCE(s.P_Medio, 0) AS P_Medio, "
    "p.Pvp AS Pvp_P, p.Dto AS Dto_P, t1.Pvp AS Pvp_1, t1.Dto AS Dto_1, t2.Pvp AS Pvp_2, t2.Dto AS Dto_2, "
    "td.Pvp AS Pvp_D, td.Dto AS Dto_D, "
    "cv.Id AS Conv_Id, cv.Pvp AS Conv_Pvp, cv.Dto AS Conv_Dto, cv.Cod_Tarifa AS Conv_Tarifa, cv.Nombre AS Conv_Nombre, "
    "tc.Pvp AS Pvp_C "
    "FROM Articulos a "
    "LEFT JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = ? "
    "LEFT JOIN Almacenes w ON w.Cod_Empresa = ? AND w.Codigo = ? "
    "LEFT JOIN Almacen_Articulos s ON s.Cod_Empresa = w.Cod_Empresa AND s.Cod_Almacen = w.Codigo AND s.Cod_Articulo = a.Codigo "
    "LEFT JOIN Articulos_Tarifas p ON p.Cod_Empresa = a.Cod_Empresa AND p.Cod_Tarifa = ? AND p.Cod_Articulo = a.Codigo "
    "LEFT JOIN Articulos_Tarifas t1 ON t1.Cod_Empresa = a.Cod_Empresa AND t1.Cod_Tarifa = c.Tarifa1 AND t1.Cod_Articulo = a.Codigo "
    "LEFT JOIN Articulos_Tarifas t2 ON t2.Cod_Empresa = a.Cod_Empresa AND t2.Cod_Tarifa = c.Tarifa2 AND t2.Cod_Articulo = a.Codigo "
    "LEFT JOIN Articulos_Tarifas td ON td.Cod_Empresa = a.Cod_Empresa AND td.Cod_Tarifa = ? AND td.Cod_Articulo = a.Codigo "
    "LEFT JOIN Clientes_Convenios cv ON cv.Id = ("
    "SELECT x.Id FROM Clientes_Convenios x "
    "WHERE x.Cod_Empresa = c.Cod_Empresa AND x.Cod_Cliente = c.Codigo "
    "AND (x.Cod_Articulo = a.Codigo OR (x.Cod_Articulo = 0 AND x.Familia_1 IN (0, a.Familia_1))) "
    "AND x.FechaI <= ? AND (x.FechaF >= ? OR x.FechaF = '1900-01-01') AND x.Unidades_Desde <= ? "
    "ORDER BY x.Cod_Articulo DESC, x.Familia_1 DESC, x.Unidades_Desde DESC, x.FechaI DESC, x.Id DESC LIMIT 1) "
    "LEFT JOIN Articulos_Tarifas tc ON tc.Cod_Empresa = a.Cod_Empresa AND tc.Cod_Tarifa = cv.Cod_Tarifa AND tc.Cod_Articulo = a.Codigo "
    "WHERE a.Cod_Empresa = ? AND a.Codigo = ?");

// One tariff's code with the price and discount the row holds for it.
struct PrecioTarifa
{
    int tarifa = 0;
    Currency pvp;
    Currency dto;
};

// sufijo picks one join's column pair: "P" reads Pvp_P and Dto_P, "D" reads Pvp_D and Dto_D.
PrecioTarifa precioTarifa(const ResultSet &fila, int tarifa, const char *sufijo)
{
    return {tarifa, fila.money(QStringLiteral("Pvp_") + QLatin1String(sufijo)), fila.money(QStringLiteral("Dto_") + QLatin1String(sufijo))};
}

} // namespace

DatosVentaArticulo::DatosVentaArticulo(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<PrecioVenta> DatosVentaArticulo::Consultar(const ConsultaPrecio &consulta) const
{
    // Cleared first, so an empty ultimoError beside no answer means the article does not exist.
    m_ultimoError.clear();
    try {
        std::optional<PrecioVenta> precio = leer(consulta);
        if (!precio)
            return std::nullopt;
        // Sources see the catalogue answer already complete, agreement included; the first answer
        // stops the loop.
        for (const FuentePrecio *fuente : m_fuentes) {
            if (const std::optional<FuentePrecio::Precio> especial = fuente->Consultar(consulta, *precio)) {
                precio->precio = especial->precio;
                precio->pvpBase = especial->pvpBase;
                precio->convenio = especial->convenio;
                precio->tarifa = especial->tarifa;
                break;
            }
        }
        // Runs after the sources because they may change the tariff; e.g. a size and colour price
        // from tariff 2 takes tariff 2's name and decimals.
        const Tarifa datosTarifa = tarifa(precio->tarifa);
        precio->nombreTarifa = datosTarifa.nombre;
        precio->decimalesTarifa = datosTarifa.decimales;
        return precio;
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudo leer el precio del artículo %1: %2").arg(consulta.articulo).arg(error.message());
        return std::nullopt;
    }
}

std::optional<PrecioVenta> DatosVentaArticulo::leer(const ConsultaPrecio &c) const
{
    // Values follow consultaPrecio's placeholders: customer, warehouse, asked tariff, default
    // tariff, the date twice for the agreement's start and end, the quantity for Unidades_Desde,
    // then the article.
    const QDate fecha = c.fecha.isValid() ? c.fecha : m_empresa.FechaTrabajo();
    ResultSet fila = m_conexion.query(consultaPrecio,
                                      {m_empresa.EmpresaClientes(), c.cliente, m_empresa.Codigo(), c.almacen, c.tarifa,
                                       m_empresa.Tarifa(), fecha, fecha, QVariant::fromValue(c.cantidad),
                                       m_empresa.EmpresaArticulos(), c.articulo});
    if (!fila.next())
        return std::nullopt;

    PrecioVenta r;
    r.raee = fila.money(QStringLiteral("RAEE"));
    r.ecoraee = fila.money(QStringLiteral("ECORAEE"));
    r.puntos = fila.integer(QStringLiteral("Puntos"));
    r.tipoImpuesto1 = fila.integer(QStringLiteral("TipoImpuesto"));
    r.tipoImpuesto2 = fila.integer(QStringLiteral("TipoImpuesto2"));
    // ImpuestoAlmacen 0, which COALESCE also gives when no warehouse matches, selects the
    // article's first tax type.
    r.tipoImpuestoAplicado = fila.integer(QStringLiteral("ImpuestoAlmacen")) == 0 ? r.tipoImpuesto1 : r.tipoImpuesto2;
    r.ctaVentas = fila.text(QStringLiteral("CtaVentas"));
    r.ctaDVentas = fila.text(QStringLiteral("CtaDVentas"));
    r.stock = fila.money(QStringLiteral("Stock_Actual"));
    r.pendienteServir = fila.money(QStringLiteral("Pend_Servir"));
    r.incrementoCliente = fila.money(QStringLiteral("PorcIncremento"));
    r.tarifaCliente1 = fila.integer(QStringLiteral("Tarifa1"));
    r.tarifaCliente2 = fila.integer(QStringLiteral("Tarifa2"));
    r.precioACosto = fila.integer(QStringLiteral("ModoCosto")) > 0;

    const Currency pucAlmacen = fila.money(QStringLiteral("PUC_Almacen"));
    // The warehouse's last purchase price wins unless it is zero, as it is when the article has no
    // stock row there.
    r.puCompra = pucAlmacen.isZero() ? fila.money(QStringLiteral("PU_Compra")) : pucAlmacen;
    r.pMedio = fila.money(QStringLiteral("P_Medio"));
    // The average cost is the cost unless the company costs by last purchase price or the average
    // is zero; e.g. puCompra 10 and pMedio 0 give costo 10.
    r.costo = m_empresa.CostePUC() || r.pMedio.isZero() ? r.puCompra : r.pMedio;
    r.precioG = fila.money(QStringLiteral("Pvp_D"));

    auto fijar = [&r](const PrecioTarifa &p) {
        r.tarifa = p.tarifa;
        r.precio = p.pvp;
        r.descuento = p.dto;
    };
    // Branches on the asked tariff: -1, a specific tariff, or 0 for agreed prices. Under 0, a
    // customer priced at cost pays costo, recorded as tariff -1.
    if (c.tarifa == ConsultaPrecio::TarifaUltimaCompra) {
        fijar({ConsultaPrecio::TarifaUltimaCompra, r.puCompra, {}});
    } else if (c.tarifa != ConsultaPrecio::TarifaEstipulada) {
        fijar(precioTarifa(fila, c.tarifa, "P"));
    } else if (r.precioACosto) {
        fijar({ConsultaPrecio::TarifaUltimaCompra, r.costo, {}});
    } else {
        // Only customer tariffs above 0 count; the default tariff is a candidate only when the
        // customer has neither.
        QList<PrecioTarifa> candidatas;
        if (r.tarifaCliente1 > 0)
            candidatas << precioTarifa(fila, r.tarifaCliente1, "1");
        if (r.tarifaCliente2 > 0)
            candidatas << precioTarifa(fila, r.tarifaCliente2, "2");
        if (candidatas.isEmpty() && m_empresa.Tarifa() > 0)
            candidatas << precioTarifa(fila, m_empresa.Tarifa(), "D");
        // The first candidate is set before the loop so that its tariff and price still stand when
        // no candidate has a price above zero. E.g. tariff 1 at 0 and tariff 2 at 8 give tariff 2
        // at 8.
        if (!candidatas.isEmpty())
            fijar(candidatas.first());
        for (const PrecioTarifa &candidata : candidatas) {
            if (candidata.pvp > Currency()) {
                fijar(candidata);
                break;
            }
        }
    }
    // pvpBase keeps the tariff's price before an agreement below may change precio.
    r.pvpBase = r.precio;

    // Only agreed-price look-ups for customers not at cost take the agreement; a null Conv_Id
    // means the subquery found none in force.
    const bool conConvenio = c.tarifa == ConsultaPrecio::TarifaEstipulada && !r.precioACosto && !fila.isNull(QStringLiteral("Conv_Id"));
    if (conConvenio) {
        const Currency pvpConvenio = fila.money(QStringLiteral("Conv_Pvp"));
        const int tarifaConvenio = fila.integer(QStringLiteral("Conv_Tarifa"));
        const Currency pvpTarifaConvenio = fila.money(QStringLiteral("Pvp_C"));
        // The agreement's own price wins; else its tariff's price, when both are above 0; else the
        // tariff price stays. Its discount and text apply in every case.
        if (pvpConvenio > Currency()) {
            r.precio = pvpConvenio;
        } else if (tarifaConvenio > 0 && pvpTarifaConvenio > Currency()) {
            r.precio = pvpTarifaConvenio;
            r.tarifa = tarifaConvenio;
        }
        r.descuento = fila.money(QStringLiteral("Conv_Dto"));
        r.convenio = fila.text(QStringLiteral("Conv_Nombre"));
    }
    return r;
}

// Tariff -1 has no row in Tarifas: it takes the company's decimals and no name.
Tarifa DatosVentaArticulo::tarifa(int codigo) const
{
    if (codigo == ConsultaPrecio::TarifaUltimaCompra)
        return {.codigo = codigo, .decimales = m_empresa.Decimales()};
    const int empresa = m_empresa.EmpresaArticulos();
    // The company's whole tariff list is reloaded when the articles company changed or the code is
    // unknown; a code already cached for this company costs no statement.
    if (empresa != m_empresaTarifas || !m_tarifas.contains(codigo)) {
        m_tarifas.clear();
        ResultSet filas = m_conexion.query(QStringLiteral("SELECT Cod_Tarifa, Nombre, Decimales FROM Tarifas WHERE Cod_Empresa = ?"), {empresa});
        while (filas.next()) {
            const int leida = filas.integer(QStringLiteral("Cod_Tarifa"));
            m_tarifas.insert(leida, {.codigo = leida, .nombre = filas.text(QStringLiteral("Nombre")),
                                     .decimales = filas.integer(QStringLiteral("Decimales"))});
        }
        m_empresaTarifas = empresa;
        // A code without a row is remembered too, so that it is not read again on every look-up.
        m_tarifas.insert(codigo, m_tarifas.value(codigo, {.codigo = codigo, .decimales = m_empresa.DecimalesPvp()}));
    }
    // The entry is always present here, either cached before or inserted just above.
    return m_tarifas.value(codigo);
}
