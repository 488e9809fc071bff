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
    m_conexion.execute(QStringLiteral("INSERT INTO Series_Totales (Cod_Empresa, Serie, Cod_Ejercicio, Importe) VALUES (?, ?, ?, ?)"
                                      " ON CONFLICT (Cod_Empresa, Serie, Cod_Ejercicio)"
                                      " DO UPDATE SET Importe = Series_Totales.Importe + excluded.Importe"),
                       {m_empresa, serie, ejercicio, QVariant::fromValue(importe)});
}
