/*
 * Reads the stock and history data that line entry needs: lots, serials, locations, quality grids,
 * kits, sold lines and several yes/no checks. Every public read wraps its queries in leer, which
 * returns the result, or nullopt on a DatabaseError. leer keeps the error message in m_ultimoError
 * and clears it after each successful read, so callers must read ultimoError right after a failed
 * call. Locations have five parts, Ubic1 to Ubic5, read by partes and joined by unir.
 * registrarRutinas adds the routine that UbicacionCalculada calls, so it must run before that
 * call.
 */
#include "sales/lineas/ExistenciasLinea.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Routines.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// Used both as the select list and as the sort tiebreak after stock.
const QString ColumnasUbicacion = QStringLiteral("Ubic1, Ubic2, Ubic3, Ubic4, Ubic5");

// Reads the current row's five location parts in order; the query must select all of
// ColumnasUbicacion.
std::array<QString, 5> partes(const ResultSet &fila)
{
    std::array<QString, 5> ubic;
    for (int i = 0; i < 5; ++i)
        ubic[i] = fila.text(QStringLiteral("Ubic%1").arg(i + 1));
    return ubic;
}

// "A-01-3": the parts joined by "-", the empty ones at the end left out.
QString unir(const std::array<QString, 5> &ubic)
{
    // Inner empty parts are kept, so {"A","","3","",""} gives "A--3"; when all five are empty the
    // result is an empty string.
    int ultima = 5;
    while (ultima > 0 && ubic[ultima - 1].isEmpty())
        --ultima;
    QStringList texto;
    for (int i = 0; i < ultima; ++i)
        texto << ubic[i];
    return texto.join(u'-');
}

}

void ExistenciasLinea::registrarRutinas()
{
    // Parameters Cod_Empresa, Cod_Almacen, Cod_Articulo: the article's location of the warehouse
    // with most stock, else the location its stock row names.
    Routines::add(RutinaUbicacion, [](const Connection &conexion, const QVariantMap &p) -> QVariant {
        // Both queries share these three keys; the first also binds the limit of 1.
        const QVariantList clave{p.value(QStringLiteral("Cod_Empresa")), p.value(QStringLiteral("Cod_Almacen")),
                                 p.value(QStringLiteral("Cod_Articulo"))};
        // The row with most stock wins, ties broken by the location parts; the dialect supplies
        // the limit clause that takes the appended 1.
        ResultSet mayor = conexion.query(QStringLiteral("SELECT %1 FROM Almacen_Ubicaciones"
                                                        " WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"
                                                        " ORDER BY Stock DESC, %1 ").arg(ColumnasUbicacion)
                                             + conexion.dialect().limit(),
                                         clave + QVariantList{1});
        if (mayor.next())
            return unir(partes(mayor));
        // Fallback when the article has no location rows: the location on its stock row; with no
        // row at all the routine returns an empty string.
        ResultSet existencias = conexion.query(QStringLiteral("SELECT %1 FROM Almacen_Articulos"
                                                              " WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?")
                                                   .arg(ColumnasUbicacion),
                                               clave);
        return existencias.next() ? unir(partes(existencias)) : QString();
    });
}

ExistenciasLinea::ExistenciasLinea(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

// Runs one read and wraps the lambda's result in optional. Only DatabaseError is caught; the
// message names what was being read, e.g. the lots of article 12. m_ultimoError is written even
// from const methods.
template <typename Lectura>
auto ExistenciasLinea::leer(const QString &que, Lectura lectura) const -> std::optional<decltype(lectura())>
{
    try {
        auto resultado = lectura();
        m_ultimoError.clear();
        return resultado;
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudo leer %1: %2").arg(que, error.message());
        return std::nullopt;
    }
}

std::optional<MallaCualidades> ExistenciasLinea::Malla(int articulo) const
{
    // The titles come from the company's first two quality names even when the article is missing;
    // both value lists then stay empty.
    return leer(QStringLiteral("la malla de tallas y colores del artículo %1").arg(articulo), [&] {
        MallaCualidades malla{.articulo = articulo, .tituloX = m_empresa.NombreCualidad(0), .tituloY = m_empresa.NombreCualidad(1)};
        // Articles and qualities are read under the articles company, which can differ from the
        // company code used by the stock reads.
        const int empresa = m_empresa.EmpresaArticulos();
        ResultSet dimensiones = m_conexion.query(
            QStringLiteral("SELECT CualidadX, CualidadY FROM Articulos WHERE Cod_Empresa = ? AND Codigo = ?"), {empresa, articulo});
        if (!dimensiones.next())
            return malla;
        const int x = dimensiones.integer(QStringLiteral("CualidadX"));
        const int y = dimensiones.integer(QStringLiteral("CualidadY"));
        // One query fills the X list from CualidadX and the Y list from CualidadY, each ordered by
        // code.
        for (auto [cualidad, valores] : {std::pair{x, &malla.valoresX}, std::pair{y, &malla.valoresY}}) {
            ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre FROM Cualidades_Des "
                                                             "WHERE Cod_Empresa = ? AND Cod_Cualidad = ? ORDER BY Codigo"),
                                              {empresa, cualidad});
            while (fila.next())
                valores->append({fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Nombre"))});
        }
        return malla;
    });
}

std::optional<QList<LoteDisponible>> ExistenciasLinea::Lotes(int almacen, int articulo) const
{
    return leer(QStringLiteral("los lotes del artículo %1").arg(articulo), [&] {
        QList<LoteDisponible> lotes;
        // Only lots with stock, earliest expiry first, then by lot and code.
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Lote, Caducidad, Tono, Calibre, Stock FROM Almacen_Lotes "
                                                         "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ? AND Stock > 0 "
                                                         "ORDER BY Caducidad, Lote, Codigo"),
                                          {m_empresa.Codigo(), almacen, articulo});
        while (fila.next())
            lotes.append({fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Lote")), fila.date(QStringLiteral("Caducidad")),
                          fila.text(QStringLiteral("Tono")), fila.text(QStringLiteral("Calibre")), fila.money(QStringLiteral("Stock"))});
        return lotes;
    });
}

std::optional<QStringList> ExistenciasLinea::NumerosSerie(int almacen, int articulo, bool devolucion) const
{
    return leer(QStringLiteral("los números de serie del artículo %1").arg(articulo), [&] {
        QStringList series;
        // Disponible is 1 for a sale and 0 for a return, so a return is offered the serials no
        // longer available in the warehouse.
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT NSerie FROM Almacen_NSeries "
                                                         "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ? AND Disponible = ? "
                                                         "ORDER BY NSerie"),
                                          {m_empresa.Codigo(), almacen, articulo, devolucion ? 0 : 1});
        while (fila.next())
            series << fila.text(QStringLiteral("NSerie"));
        return series;
    });
}

std::optional<QList<UbicacionDisponible>> ExistenciasLinea::Ubicaciones(int almacen, int articulo) const
{
    return leer(QStringLiteral("las ubicaciones del artículo %1").arg(articulo), [&] {
        QList<UbicacionDisponible> ubicaciones;
        // The location with most stock comes first, as in the routine.
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT %1, Stock FROM Almacen_Ubicaciones "
                                                         "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ? "
                                                         "ORDER BY Stock DESC, %1").arg(ColumnasUbicacion),
                                          {m_empresa.Codigo(), almacen, articulo});
        while (fila.next())
            ubicaciones.append({partes(fila), fila.money(QStringLiteral("Stock"))});
        return ubicaciones;
    });
}

std::optional<UbicacionLinea> ExistenciasLinea::UbicacionCalculada(int almacen, int articulo, Currency unidades) const
{
    return leer(QStringLiteral("la ubicación del artículo %1").arg(articulo), [&] {
        // The routine's joined text is split back on '-' into at most five parts, with the whole
        // line's quantity: "A-01-3" fills the first three parts. An empty text leaves every part
        // empty.
        const QString texto = m_conexion
                                  .call(RutinaUbicacion, {{QStringLiteral("Cod_Empresa"), m_empresa.Codigo()},
                                                          {QStringLiteral("Cod_Almacen"), almacen},
                                                          {QStringLiteral("Cod_Articulo"), articulo}})
                                  .toString();
        UbicacionLinea ubicacion{.unidades = unidades};
        const QStringList trozos = texto.split(u'-');
        for (int i = 0; i < 5 && i < trozos.size() && !texto.isEmpty(); ++i)
            ubicacion.ubic[i] = trozos[i];
        return ubicacion;
    });
}

std::optional<QList<LineaFacturada>> ExistenciasLinea::Facturadas(int tipoDoc, int cliente, int articulo) const
{
    // An unknown kind gives an empty family, and the read then returns an empty list rather than
    // nullopt.
    const TipoDocumento *tipo = TiposDocumento::Buscar(tipoDoc);
    const FamiliaDocumento familia = tipo ? tipo->familia : FamiliaDocumento{};
    return leer(QStringLiteral("las líneas vendidas del artículo %1").arg(articulo), [&] {
        QList<LineaFacturada> lineas;
        if (!familia.existe())
            return lineas;
        // Header and line tables come from the kind's family. Only lines with positive units are
        // read, newest document first, and the amount is units times price less discount: 3 at 10
        // with 5 off gives 25.
        ResultSet fila = m_conexion.query(
            QStringLiteral("SELECT c.Cod_Ejercicio, c.Serie, c.Codigo, c.TipoDoc, l.Num_Linea, c.Fecha, l.Unidades,"
                           " l.Unidades * l.Precio - l.Descuento AS Importe"
                           " FROM %1 c INNER JOIN %2 l ON l.Cod_Empresa = c.Cod_Empresa AND l.Cod_Ejercicio = c.Cod_Ejercicio"
                           " AND l.Serie = c.Serie AND l.Codigo = c.Codigo AND l.TipoDoc = c.TipoDoc"
                           " WHERE c.Cod_Empresa = ? AND c.Cliente = ? AND l.Cod_Articulo = ? AND l.Unidades > 0"
                           " ORDER BY c.Fecha DESC, c.Cod_Ejercicio DESC, c.Serie, c.Codigo DESC, l.Num_Linea")
                .arg(familia.cabecera, familia.lineas()),
            {m_empresa.Codigo(), cliente, articulo});
        while (fila.next()) {
            LineaFacturada linea;
            // These keys identify the sold line, so a return can point back to it.
            linea.origen = {fila.integer(QStringLiteral("Cod_Ejercicio")), fila.integer(QStringLiteral("Serie")),
                            fila.integer(QStringLiteral("Codigo")), fila.integer(QStringLiteral("TipoDoc")),
                            fila.integer(QStringLiteral("Num_Linea"))};
            linea.fecha = fila.date(QStringLiteral("Fecha"));
            linea.unidades = fila.money(QStringLiteral("Unidades"));
            linea.importe = fila.money(QStringLiteral("Importe"));
            lineas.append(linea);
        }
        return lineas;
    });
}

std::optional<QList<ComponenteKit>> ExistenciasLinea::Kit(int articulo) const
{
    return leer(QStringLiteral("la composición del kit %1").arg(articulo), [&] {
        QList<ComponenteKit> componentes;
        // The LEFT JOIN keeps components whose article row is missing, with an empty description;
        // rows are sorted by families, then description.
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT l.Cod_Articulo, COALESCE(a.Descripcion, '') AS Descripcion, l.Unidades"
                                                         " FROM Articulos_Kit2_Lineas l"
                                                         " LEFT JOIN Articulos a ON a.Cod_Empresa = l.Cod_Empresa AND a.Codigo = l.Cod_Articulo"
                                                         " WHERE l.Cod_Empresa = ? AND l.Cod_Principal = ?"
                                                         " ORDER BY a.Familia_1, a.Familia_2, a.Familia_3, a.Descripcion, l.Cod_Articulo"),
                                          {m_empresa.EmpresaArticulos(), articulo});
        while (fila.next())
            componentes.append({fila.integer(QStringLiteral("Cod_Articulo")), fila.text(QStringLiteral("Descripcion")),
                                fila.money(QStringLiteral("Unidades"))});
        return componentes;
    });
}

std::optional<bool> ExistenciasLinea::AlmacenConLotes(int almacen) const
{
    return leer(QStringLiteral("el almacén %1").arg(almacen), [&] {
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT Control_Lotes FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                          {m_empresa.Codigo(), almacen});
        // An unknown warehouse reads as one without lots.
        return fila.next() && fila.flag(QStringLiteral("Control_Lotes"));
    });
}

std::optional<bool> ExistenciasLinea::FueraDeSurtido(int almacen, int articulo) const
{
    return leer(QStringLiteral("el surtido del almacén %1").arg(almacen), [&] {
        // The article counts as out of assortment when its stock row has Bloqueo set; no row reads
        // as not blocked.
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT Bloqueo FROM Almacen_Articulos "
                                                         "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"),
                                          {m_empresa.Codigo(), almacen, articulo});
        return fila.next() && fila.flag(QStringLiteral("Bloqueo"));
    });
}

std::optional<bool> ExistenciasLinea::EnDocumentoAPA(int almacen, int articulo) const
{
    return leer(QStringLiteral("los documentos APA del artículo %1").arg(articulo), [&] {
        // One line of a pending-credit document for the article in this warehouse is enough.
        return m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes_PendienteAbono_Lineas "
                                                "WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"),
                                 {m_empresa.Codigo(), almacen, articulo})
                   .toInt()
               > 0;
    });
}

std::optional<bool> ExistenciasLinea::PedidosPendientes(int cliente, int articulo) const
{
    return leer(QStringLiteral("los pedidos pendientes del artículo %1").arg(articulo), [&] {
        // An order line is pending while its units exceed the units served; one such line for the
        // customer is enough.
        return m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Pedidos_Clientes pc"
                                                " INNER JOIN Pedidos_Clientes_Lineas pcl ON pcl.Cod_Empresa = pc.Cod_Empresa AND pcl.Codigo = pc.Codigo"
                                                " WHERE pc.Cod_Empresa = ? AND pc.Cod_Cliente = ? AND pcl.Cod_Articulo = ?"
                                                " AND (pcl.Unidades - pcl.UnidadesSrv) > 0"),
                                 {m_empresa.Codigo(), cliente, articulo})
                   .toInt()
               > 0;
    });
}
