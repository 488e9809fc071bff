/*
 * Builds the tariff picker's rows for one article. One query joins every tariff of the articles'
 * company with the article's price in it and the article's two tax kinds, limited to the tariffs
 * the user may see. Each row gets that price plus IGIC and plus IVA, at the rates in force on the
 * company's working date. The theoretical cost is read by a second query only when asked for. A
 * database error in either query is caught and kept as text for ultimoError(), which each Cargar
 * clears first.
 */
#include "sales/lineas/TarifasArticulo.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"

namespace {

// The tariffs a user may see: all of them unless the user belongs to a tariff group. Binds the
// company twice and the user twice.
const QString tarifasDelUsuario = QStringLiteral(
    "(NOT EXISTS (SELECT 1 FROM SGD_Tarifa_Grupos ag INNER JOIN SGD_Usuarios_Grupos ug ON ag.Cod_Grupo = ug.CodGrupo "
    "WHERE ag.Cod_Empresa = ? AND ug.CodUsuario = ?) "
    "OR %1 IN (SELECT ag.Cod_Tarifa FROM SGD_Tarifa_Grupos ag INNER JOIN SGD_Usuarios_Grupos ug ON ag.Cod_Grupo = ug.CodGrupo "
    "WHERE ag.Cod_Empresa = ? AND ug.CodUsuario = ?))");

// Tax systems passed to PorcentajeImpuestoEn: the article's first tax kind is looked up under
// IGIC, its second under IVA.
constexpr int SistemaIgic = 0;
constexpr int SistemaIva = 1;

}

TarifasArticulo::TarifasArticulo(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

Currency TarifasArticulo::ConImpuesto(Currency pvp, Currency porcentaje)
{
    // Only the tax is rounded, not the price: pvp 10.05 at 7 gives a tax of 0.7035, rounded to
    // 0.70, so the result is 10.75.
    return pvp + clsUtilidades::Redondear(pvp.percent(porcentaje), 2);
}

std::optional<TarifasArticulo::Lista> TarifasArticulo::Cargar(int articulo, int usuario, bool mostrarCosto) const
{
    // Cleared so that a call that succeeds never reports an error left by an earlier one.
    m_ultimoError.clear();
    // Tariffs and prices are read under the articles' company, while tariff groups are matched
    // under the company's own code. The bind order follows the placeholders: the article for each
    // of the two joins, the articles' company for the WHERE, then company and user for each of the
    // two subqueries in tarifasDelUsuario.
    const int empresaArticulos = m_empresa.EmpresaArticulos();
    const int empresa = m_empresa.Codigo();
    try {
        // Both joins are LEFT joins, so a tariff with no price for this article still appears with
        // Pvp 0, and a missing article gives tax kinds 0.
        ResultSet fila = m_conexion.query(
            QStringLiteral("SELECT b.Cod_Tarifa, COALESCE(a.Pvp, 0) AS Pvp, b.Nombre, b.Decimales, b.BackColor, "
                           "COALESCE(art.TipoImpuesto, 0) AS TipoImpuesto, COALESCE(art.TipoImpuesto2, 0) AS TipoImpuesto2 "
                           "FROM Tarifas b "
                           "LEFT JOIN Articulos_Tarifas a ON a.Cod_Empresa = b.Cod_Empresa AND a.Cod_Tarifa = b.Cod_Tarifa "
                           "AND a.Cod_Articulo = ? "
                           "LEFT JOIN Articulos art ON art.Cod_Empresa = b.Cod_Empresa AND art.Codigo = ? "
                           "WHERE b.Cod_Empresa = ? AND ")
                + tarifasDelUsuario.arg(QStringLiteral("b.Cod_Tarifa")) + QStringLiteral(" ORDER BY b.Cod_Tarifa"),
            {articulo, articulo, empresaArticulos, empresa, usuario, empresa, usuario});
        Lista lista;
        // Read once, so every row is taxed at rates for the same date.
        const QDate fecha = m_empresa.FechaTrabajo();
        while (fila.next()) {
            Fila f;
            f.tarifa = fila.integer(QStringLiteral("Cod_Tarifa"));
            f.nombre = fila.text(QStringLiteral("Nombre"));
            f.decimales = fila.integer(QStringLiteral("Decimales"));
            f.pvp = fila.money(QStringLiteral("Pvp"));
            f.pvpIgic = ConImpuesto(f.pvp, m_empresa.PorcentajeImpuestoEn(SistemaIgic, fila.integer(QStringLiteral("TipoImpuesto")), fecha));
            f.pvpIva = ConImpuesto(f.pvp, m_empresa.PorcentajeImpuestoEn(SistemaIva, fila.integer(QStringLiteral("TipoImpuesto2")), fecha));
            const int color = fila.integer(QStringLiteral("BackColor"));
            // A colour is set only for a row with a price and a colour other than none or white; a
            // tariff without a price for this article is always shown without colour.
            if (!f.pvp.isZero() && color != SinColor && color != Blanco)
                f.color = color;
            lista.filas.append(f);
        }
        // Called inside the try, so a failure reading the cost also makes the whole Cargar return
        // nothing, with its message kept.
        if (mostrarCosto)
            lista.costoTeorico = costoTeorico(articulo, usuario);
        return lista;
    } catch (const DatabaseError &error) {
        m_ultimoError = error.message();
        return std::nullopt;
    }
}

// The article's price in the supplier tariff less its discount, plus expenses on the net amount.
// For example, pvp 100, Dto 10 and Gasto 5 give a net of 90 and a cost of 94.5. With no row in
// Articulos_Tarifas_Conv, both are 0 and the cost is the price itself.
std::optional<Currency> TarifasArticulo::costoTeorico(int articulo, int usuario) const
{
    // A parameter of zero or below means there is no supplier tariff, so there is no cost and no
    // query.
    const int tarifa = m_empresa.Parametro(QStringLiteral("Tarifa_X_Proveedor")).toInt();
    if (tarifa <= 0)
        return std::nullopt;
    const int empresa = m_empresa.Codigo();
    // The price must be above zero, and the tariff must be one the user may see; otherwise no row
    // comes back.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT b.Pvp, COALESCE(atc.Dto, 0) AS Dto, COALESCE(atc.Gasto, 0) AS Gasto "
                       "FROM Articulos_Tarifas b "
                       "LEFT JOIN Articulos_Tarifas_Conv atc ON atc.Cod_Empresa = b.Cod_Empresa "
                       "AND atc.Cod_Tarifa = b.Cod_Tarifa AND atc.Cod_Articulo = b.Cod_Articulo "
                       "WHERE b.Cod_Empresa = ? AND b.Cod_Tarifa = ? AND b.Cod_Articulo = ? AND b.Pvp > 0 AND ")
            + tarifasDelUsuario.arg(QStringLiteral("b.Cod_Tarifa")),
        {m_empresa.EmpresaArticulos(), tarifa, articulo, empresa, usuario, empresa, usuario});
    if (!fila.next())
        return std::nullopt;
    const Currency pvp = fila.money(QStringLiteral("Pvp"));
    const Currency neto = pvp - pvp.percent(fila.money(QStringLiteral("Dto")));
    return neto + neto.percent(fila.money(QStringLiteral("Gasto")));
}
