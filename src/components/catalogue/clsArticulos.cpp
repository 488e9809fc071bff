/*
 * Loads articles of the articles company into Articulo records through one SELECT built in leer.
 * The three Cargar variants reach it with their own WHERE condition and bound values, each handing
 * the inherited cargar a description of the look-up and a lambda that calls leer. leer always
 * binds the articles company first, so each caller's placeholders follow it. Componentes reads a
 * kit's lines with a separate query and reports its outcome through anotarError, returning nothing
 * on a database error. Articulo::unidades turns boxes plus loose units into a unit count.
 */
#include "components/catalogue/clsArticulos.h"

#include "components/context/clsEmpresa.h"

// Boxes count only when the article is sold by the box and its boxes are not independent;
// otherwise the box count is ignored.
Currency Articulo::unidades(int cajas, Currency sueltas) const
{
    // With uxCaja 12, 3 boxes and 5 loose units the result is 12*3+5 = 41; with
    // cajasIndependientes set or uxCaja 0 it is just the 5 loose units.
    if (cajasIndependientes || uxCaja.isZero())
        return sueltas;
    return uxCaja * cajas + sueltas;
}

clsArticulos::clsArticulos(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsArticulos::Cargar(int codigo)
{
    // The lambda captures codigo by reference, so it is valid only while this call runs.
    return cargar(QStringLiteral("el artículo %1").arg(codigo),
                  [&] { return leer(QStringLiteral("a.Codigo = ?"), {codigo}); });
}

bool clsArticulos::CargarCodigoBarras(const QString &codigoBarras)
{
    // A bar code that matches no row makes the subquery NULL, so a.Codigo = NULL matches nothing
    // and leer yields no article. The bound values follow the placeholders: articles company, then
    // bar code.
    return cargar(QStringLiteral("el código de barras %1").arg(codigoBarras), [&] {
        // The company is bound, not taken from the outer row: a correlated look-up makes
        // PostgreSQL scan every article.
        return leer(QStringLiteral("a.Codigo = (SELECT cb.Cod_Articulo FROM Articulos_CBarras cb "
                                   "WHERE cb.Cod_Empresa = ? AND cb.Cod_Barras = ?)"),
                    {m_empresa.EmpresaArticulos(), codigoBarras});
    });
}

bool clsArticulos::CargarReferencia(int proveedor, const QString &referencia)
{
    return cargar(QStringLiteral("la referencia %1 del proveedor %2").arg(referencia).arg(proveedor), [&] {
        // MIN picks the lowest article code when several articles carry the same supplier
        // reference. With no match the subquery is NULL and no article loads. The bound values
        // follow the placeholders: articles company, supplier, reference.
        return leer(QStringLiteral("a.Codigo = (SELECT MIN(r.Cod_Articulo) FROM Articulos_Ref r "
                                   "WHERE r.Cod_Empresa = ? AND r.Cod_Prov = ? AND r.Ref = ?)"),
                    {m_empresa.EmpresaArticulos(), proveedor, referencia});
    });
}

// Appends condicion after the fixed company filter, so the articles company is bound first and
// parametros must hold the values for condicion's placeholders in order. The three kit flags come
// back as 1 or 0 from EXISTS subqueries, and CodigoBarras is the lowest principal bar code, or ''
// when there is none.
std::optional<Articulo> clsArticulos::leer(const QString &condicion, const QVariantList &parametros) const
{
    ResultSet fila = m_conexion.query(
        QStringLiteral(
            "SELECT a.Codigo, a.Descripcion, a.Desc_Ticket, a.Familia_1, a.Familia_2, a.Familia_3, a.Marca, a.UMedida, "
            "a.TipoImpuesto, a.TipoImpuesto2, a.CtaVentas, a.CtaDVentas, a.CtaCompras, a.CtaDCompras, a.PU_Compra, "
            "a.DF_PU_Compra, a.PvpMinimo, a.UxCaja, a.UxPack, a.CajasIndependientes, a.Medida1, a.Medida2, a.Medida3, "
            "a.Peso, a.RAEE, a.ECORAEE, a.Puntos, a.Control_Lotes, a.Control_Caducidad, a.Control_NSeries, "
            "a.SinControlUbicacion, a.CualidadX, a.CualidadY, a.BajoPedido, a.Bloqueado, a.BloqueadoVenta, "
            "a.BloqueadoCompra, a.MensajeBloqueo, a.MotivoBaja, a.PadreVenta, a.BloqueoCompraProvNoPrincipal, "
            "a.CambioPvpProv, a.ArticuloAsociado, "
            "CASE WHEN EXISTS (SELECT 1 FROM Articulos_Kit2 k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo) "
            "THEN 1 ELSE 0 END AS EsKit, "
            "CASE WHEN EXISTS (SELECT 1 FROM Articulos_Kit_Despiece_Lineas k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo) "
            "THEN 1 ELSE 0 END AS EsKitDespiece, "
            "CASE WHEN EXISTS (SELECT 1 FROM Articulos_Kit_Expositores k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo) "
            "THEN 1 ELSE 0 END AS EsKitExpositor, "
            "COALESCE((SELECT MIN(cb.Cod_Barras) FROM Articulos_CBarras cb "
            "WHERE cb.Cod_Empresa = a.Cod_Empresa AND cb.Cod_Articulo = a.Codigo AND cb.Principal <> 0), '') AS CodigoBarras "
            "FROM Articulos a WHERE a.Cod_Empresa = ? AND ")
            + condicion,
        QVariantList{m_empresa.EmpresaArticulos()} + parametros);
    // Only the first row is read; when there is no row the look-up found nothing and the caller
    // gets an empty optional.
    if (!fila.next())
        return std::nullopt;

    // These helpers capture fila by reference and only shorten the typed column reads below; each
    // name must match a column or alias of the SELECT.
    auto texto = [&](const char *campo) { return fila.text(QLatin1String(campo)); };
    auto entero = [&](const char *campo) { return fila.integer(QLatin1String(campo)); };
    auto importe = [&](const char *campo) { return fila.money(QLatin1String(campo)); };
    auto marca = [&](const char *campo) { return fila.flag(QLatin1String(campo)); };
    Articulo a;
    a.codigo = entero("Codigo");
    a.descripcion = texto("Descripcion");
    a.descTicket = texto("Desc_Ticket");
    a.familia1 = entero("Familia_1");
    a.familia2 = entero("Familia_2");
    a.familia3 = entero("Familia_3");
    a.marca = entero("Marca");
    a.unidadMedida = entero("UMedida");
    a.tipoImpuesto = entero("TipoImpuesto");
    a.tipoImpuesto2 = entero("TipoImpuesto2");
    a.ctaVentas = texto("CtaVentas");
    a.ctaDVentas = texto("CtaDVentas");
    a.ctaCompras = texto("CtaCompras");
    a.ctaDCompras = texto("CtaDCompras");
    a.puCompra = importe("PU_Compra");
    a.dfPuCompra = importe("DF_PU_Compra");
    a.pvpMinimo = importe("PvpMinimo");
    a.uxCaja = importe("UxCaja");
    a.uxPack = importe("UxPack");
    a.cajasIndependientes = marca("CajasIndependientes");
    a.medida1 = importe("Medida1");
    a.medida2 = importe("Medida2");
    a.medida3 = importe("Medida3");
    a.peso = importe("Peso");
    a.raee = importe("RAEE");
    a.ecoraee = importe("ECORAEE");
    a.puntos = entero("Puntos");
    a.controlLotes = marca("Control_Lotes");
    a.controlCaducidad = marca("Control_Caducidad");
    a.controlNSeries = marca("Control_NSeries");
    a.sinControlUbicacion = marca("SinControlUbicacion");
    a.cualidadX = entero("CualidadX");
    a.cualidadY = entero("CualidadY");
    a.bajoPedido = marca("BajoPedido");
    a.bloqueado = marca("Bloqueado");
    a.bloqueadoVenta = marca("BloqueadoVenta");
    a.bloqueadoCompra = marca("BloqueadoCompra");
    a.mensajeBloqueo = texto("MensajeBloqueo");
    a.motivoBaja = entero("MotivoBaja");
    a.padreVenta = entero("PadreVenta");
    a.bloqueoCompraProvNoPrincipal = marca("BloqueoCompraProvNoPrincipal");
    a.cambioPvpProv = entero("CambioPvpProv");
    a.articuloAsociado = entero("ArticuloAsociado");
    // Set from the EXISTS columns: true when the article heads at least one row of the matching
    // kit table for its company.
    a.esKit = marca("EsKit");
    a.esKitDespiece = marca("EsKitDespiece");
    a.esKitExpositor = marca("EsKitExpositor");
    a.codigoBarras = texto("CodigoBarras");
    return a;
}

// Reads the rows of Articulos_Kit2_Lineas for the kit, ordered by component code. The LEFT JOIN
// keeps a line whose component article row is missing, and COALESCE gives it the description ''.
// An article that heads no kit gives an empty list, not an error.
std::optional<QList<LineaKit>> clsArticulos::Componentes(int kit) const
{
    QList<LineaKit> lineas;
    try {
        ResultSet filas = m_conexion.query(QStringLiteral("SELECT l.Cod_Articulo, COALESCE(a.Descripcion, '') AS Descripcion, l.Unidades "
                                                          "FROM Articulos_Kit2_Lineas l "
                                                          "LEFT JOIN Articulos a ON a.Cod_Empresa = l.Cod_Empresa AND a.Codigo = l.Cod_Articulo "
                                                          "WHERE l.Cod_Empresa = ? AND l.Cod_Principal = ? ORDER BY l.Cod_Articulo"),
                                           {m_empresa.EmpresaArticulos(), kit});
        while (filas.next())
            lineas.append({filas.integer(QStringLiteral("Cod_Articulo")), filas.text(QStringLiteral("Descripcion")),
                           filas.money(QStringLiteral("Unidades"))});
    } catch (const DatabaseError &error) {
        // A database error is recorded with the kit code and the call returns nothing, so callers
        // can tell a failed read from an empty kit.
        anotarError(QStringLiteral("No se pudo leer la composición del kit %1: %2").arg(kit).arg(error.message()));
        return std::nullopt;
    }
    // On success an empty message is recorded through the same call the failure path uses.
    anotarError({});
    return lineas;
}
