/*
 * Loads one sales agent of the context's company through FichaCatalogo: Cargar names the record
 * for messages and hands leer to cargar, which turns a missing row into "no such agent" and
 * catches database errors.
 */
#include "components/catalogue/clsAgentes.h"

#include "components/context/clsEmpresa.h"

clsAgentes::clsAgentes(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsAgentes::Cargar(int codigo)
{
    // The lambda runs inside cargar, before this call returns.
    return cargar(QStringLiteral("el agente %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Agente> clsAgentes::leer(int codigo) const
{
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo, Nombre, ComisionVenta, ComisionCobro, Bloqueado FROM Agentes "
                                                     "WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), codigo});
    if (!fila.next())
        return std::nullopt;
    return Agente{fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Nombre")), fila.money(QStringLiteral("ComisionVenta")),
                  fila.money(QStringLiteral("ComisionCobro")), fila.flag(QStringLiteral("Bloqueado"))};
}
