/*
 * Estimates a document's next number by reading the highest stored Codigo in the family's header
 * table for the company, year and series, and adding one. The warehouse argument is not used. A
 * missing table name or table gives no estimate.
 */
#include "sales/cabecera/EstimadorCodigoFamilia.h"

EstimadorCodigoFamilia::EstimadorCodigoFamilia(Connection conexion, int empresa, QString tabla)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_tabla(std::move(tabla))
{
}

std::optional<int> EstimadorCodigoFamilia::Siguiente(int serie, int, int ejercicio) const
{
    // With no table name, or a table the database lacks, no query is run and no estimate is given.
    if (m_tabla.isEmpty() || !m_conexion.tableExists(m_tabla))
        return std::nullopt;
    const QVariant mayor = m_conexion.scalar(
        QStringLiteral("SELECT MAX(Codigo) FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ?").arg(m_tabla),
        {m_empresa, ejercicio, serie});
    // If the query returns a null variant, toInt reads it as 0, so the estimate is 1.
    return mayor.toInt() + 1;
}
