/*
 * Loads a sales series of the company into a Serie record through one SELECT on its code.
 */
#include "components/catalogue/clsSeries.h"

#include "components/context/clsEmpresa.h"

clsSeries::clsSeries(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsSeries::Cargar(int codigo)
{
    return cargar(QStringLiteral("la serie %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Serie> clsSeries::leer(int codigo) const
{
    // Series are scoped by the company's own Codigo(), not by one of the catalogue companies the
    // other components use.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre, TipoImpuesto, Cod_EmpresaCont, Bloqueada FROM Series "
                                                     "WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), codigo});
    if (!fila.next())
        return std::nullopt;
    // The values follow Serie's field order: code, name, tax type, accounting company, blocked.
    return Serie{fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Nombre")), fila.integer(QStringLiteral("TipoImpuesto")),
                 fila.integer(QStringLiteral("Cod_EmpresaCont")), fila.flag(QStringLiteral("Bloqueada"))};
}
