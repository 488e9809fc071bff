/*
 * A FuentePrecio for size and colour prices: one statement finds the quality combination's price
 * in the customer's tariff 1 or 2, and the answer keeps the catalogue's price base and agreement
 * text.
 */
#include "components/catalogue/PreciosCualidades.h"

#include "components/context/clsEmpresa.h"

PreciosCualidades::PreciosCualidades(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

std::optional<FuentePrecio::Precio> PreciosCualidades::Consultar(const ConsultaPrecio &consulta, const PrecioVenta &catalogo) const
{
    // With no quality chosen, or no customer tariff above 0, nothing is asked of the database.
    if (consulta.cualidadX <= 0 || (catalogo.tarifaCliente1 <= 0 && catalogo.tarifaCliente2 <= 0))
        return std::nullopt;
    // The customer's tariff 1 sorts first.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Cod_Tarifa, Pvp FROM Articulos_Tarifas_Cualidades "
                                                     "WHERE Cod_Empresa = ? AND Cod_Articulo = ? AND CualidadX = ? AND CualidadY = ? "
                                                     "AND Cod_Tarifa IN (?, ?) AND Pvp > 0 "
                                                     "ORDER BY CASE WHEN Cod_Tarifa = ? THEN 0 ELSE 1 END LIMIT 1"),
                                      {m_empresa.EmpresaArticulos(), consulta.articulo, consulta.cualidadX, consulta.cualidadY,
                                       catalogo.tarifaCliente1, catalogo.tarifaCliente2, catalogo.tarifaCliente1});
    if (!fila.next())
        return std::nullopt;
    // Cod_Tarifa tells which of the two tariffs gave the price; rows priced at 0 were excluded, so
    // a found price is above 0.
    return Precio{fila.money(QStringLiteral("Pvp")), catalogo.pvpBase, catalogo.convenio, fila.integer(QStringLiteral("Cod_Tarifa"))};
}
