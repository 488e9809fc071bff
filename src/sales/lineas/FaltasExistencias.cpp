/*
 * Finds the grid rows of a working document whose article the stock warehouse cannot cover, using
 * one grouped query over the document's temporary lines. The rows come back as 0-based indexes in
 * line order.
 */
#include "sales/lineas/FaltasExistencias.h"

QList<int> FaltasExistencias::Filas(const Connection &conexion, int empresa, int empresaArticulos, int almacenStock,
                                    qint64 codigoTrabajo)
{
    QList<int> filas;
    // Kits are dropped by the Articulos_Kit2 join with IS NULL, matched under empresaArticulos,
    // while stock is read under the lines' own company. An article with no stock row counts as 0
    // through COALESCE. For example, stock 5 plus minimum 2 is 7, and lines of 4 and 4 total 8, so
    // the article is reported at its first line.
    ResultSet faltas = conexion.query(
        QStringLiteral("SELECT tfl.Cod_Articulo, MIN(tfl.Num_Linea) AS Num_Linea FROM Temp_FactExt_Lineas tfl"
                       " LEFT JOIN Almacen_Articulos aa ON aa.Cod_Empresa = tfl.Cod_Empresa AND aa.Cod_Articulo = tfl.Cod_Articulo"
                       " AND aa.Cod_Almacen = ?"
                       " LEFT JOIN Articulos_Kit2 ak ON ak.Cod_Empresa = ? AND ak.Cod_Principal = tfl.Cod_Articulo"
                       " WHERE tfl.Cod_Empresa = ? AND tfl.Codigo = ? AND ak.Cod_Principal IS NULL"
                       " GROUP BY tfl.Cod_Articulo"
                       " HAVING MIN(COALESCE(aa.Stock_Actual + aa.Stock_MiniCompra, 0)) < SUM(tfl.Unidades) AND SUM(tfl.Unidades) > 0"
                       " ORDER BY Num_Linea"),
        {almacenStock, empresaArticulos, empresa, codigoTrabajo});
    while (faltas.next())
        filas << faltas.integer(QStringLiteral("Num_Linea")) - 1;
    return filas;
}
