/*
 * Loads a tariff of the articles company into a Tarifa record. Cargar hands the inherited cargar a
 * description and a lambda that calls leer, which reads one row by tariff code.
 */
#include "components/catalogue/clsTarifas.h"

#include "components/context/clsEmpresa.h"

clsTarifas::clsTarifas(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsTarifas::Cargar(int codigo)
{
    return cargar(QStringLiteral("la tarifa %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Tarifa> clsTarifas::leer(int codigo) const
{
    // Tariffs are scoped by EmpresaArticulos(), the same company articles load from, and keyed by
    // Cod_Tarifa rather than Codigo.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Cod_Tarifa, Nombre, Decimales, Promocion, Almacen, Cod_TipoTarifa, "
                                                     "Cod_TarifaRec, Cod_TarifaMin, Redondeo05, BackColor FROM Tarifas "
                                                     "WHERE Cod_Empresa = ? AND Cod_Tarifa = ?"),
                                      {m_empresa.EmpresaArticulos(), codigo});
    // Only the first row is read; when nothing matches, the result is an empty optional.
    if (!fila.next())
        return std::nullopt;
    Tarifa t;
    t.codigo = fila.integer(QStringLiteral("Cod_Tarifa"));
    t.nombre = fila.text(QStringLiteral("Nombre"));
    t.decimales = fila.integer(QStringLiteral("Decimales"));
    t.promocion = fila.flag(QStringLiteral("Promocion"));
    t.almacen = fila.integer(QStringLiteral("Almacen"));
    t.tipoTarifa = fila.integer(QStringLiteral("Cod_TipoTarifa"));
    t.tarifaRecomendada = fila.integer(QStringLiteral("Cod_TarifaRec"));
    t.tarifaMinima = fila.integer(QStringLiteral("Cod_TarifaMin"));
    t.redondeo05 = fila.flag(QStringLiteral("Redondeo05"));
    // BackColor is read as an integer; tieneColor() treats 0 and 0xFFFFFF as having no colour of
    // its own.
    t.colorFondo = fila.integer(QStringLiteral("BackColor"));
    return t;
}
