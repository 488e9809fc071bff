/*
 * Reads and updates a company's invoice series through the connection it is given. Comprobar()
 * returns the tax class and accounting company of a series that exists and is not blocked, and
 * Acumular() adds an amount to the series' total for a year.
 */
#include "invoicing/SerieFactura.h"

std::optional<SerieFactura::Datos> SerieFactura::Comprobar(int serie) const
{
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT TipoImpuesto, Cod_EmpresaCont FROM Series WHERE Cod_Empresa = ? AND Codigo = ? AND Bloqueada = 0"),
        {m_empresa, serie});
    if (!fila.next())
        return std::nullopt;
    return Datos{fila.integer(QStringLiteral("TipoImpuesto")), fila.integer(QStringLiteral("Cod_EmpresaCont"))};
}

void SerieFactura::Acumular(int serie, int ejercicio, Currency importe) const
{
    // The dialect's upsert inserts the row for a new series and year, or adds the amount to
    // Importe when the row exists.
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Series_Totales"),
                                                    .columns = {"Cod_Empresa", "Serie", "Cod_Ejercicio", "Importe"},
                                                    .key = {"Cod_Empresa", "Serie", "Cod_Ejercicio"},
                                                    .add = {"Importe"}}),
                       {m_empresa, serie, ejercicio, QVariant::fromValue(importe)});
}
