/*
 * Lists an article's newest stored receipt lines in one warehouse, newest first, each with its
 * supplier's name, units and prices.
 */
#include "receipts/lineas/UltimasCompras.h"

#include "components/context/clsEmpresa.h"

UltimasCompras::UltimasCompras(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

QList<CompraArticulo> UltimasCompras::De(int articulo, int almacen) const
{
    // Lines are ordered by date, then year, then receipt code, all descending; the LEFT JOIN keeps
    // a line whose supplier row is missing. Suppliers are keyed by EmpresaProveedores and lines by
    // the company's Codigo, and the dialect's limit clause takes the last bound value, Mostradas.
    ResultSet filas = m_conexion.query(
        QStringLiteral("SELECT e.Fecha, e.Proveedor, p.Nombre, e.Documento, l.Unidades, l.Precio, l.PrecioG FROM Entradas_Lineas l"
                       " JOIN Entradas e ON e.Cod_Empresa = l.Cod_Empresa AND e.Cod_Ejercicio = l.Cod_Ejercicio AND e.Cod_Almacen = l.Cod_Almacen"
                       " AND e.Codigo = l.Codigo LEFT JOIN Proveedores p ON p.Cod_Empresa = ? AND p.Codigo = e.Proveedor"
                       " WHERE l.Cod_Empresa = ? AND l.Cod_Almacen = ? AND l.Cod_Articulo = ?"
                       " ORDER BY e.Fecha DESC, l.Cod_Ejercicio DESC, l.Codigo DESC %1")
            .arg(m_conexion.dialect().limit()),
        {m_empresa.EmpresaProveedores(), m_empresa.Codigo(), almacen, articulo, Mostradas});
    QList<CompraArticulo> compras;
    while (filas.next())
        compras << CompraArticulo{filas.date(QStringLiteral("Fecha")),          filas.integer(QStringLiteral("Proveedor")),
                                  filas.text(QStringLiteral("Nombre")),         filas.text(QStringLiteral("Documento")),
                                  filas.money(QStringLiteral("Unidades")),      filas.money(QStringLiteral("Precio")),
                                  filas.money(QStringLiteral("PrecioG"))};
    return compras;
}
