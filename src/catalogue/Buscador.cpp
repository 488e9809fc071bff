/*
 * Builds and runs the look-up queries for a code table. desde and seleccion assemble the query
 * text and append bound values to one shared list, so the order of calls fixes the order of the ?
 * marks. buscar gathers rows in groups: exact code, other code, name prefixes, then names
 * containing the text. All groups pass through one reader that drops codes already seen and names
 * that fail a check made here. Errors recorded by BuscadorCodigos are rethrown as DatabaseError.
 */
#include "catalogue/Buscador.h"

#include "catalogue/TextoCampo.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace {

// The text just past every text that begins with the prefix, in the engines' binary order; none
// when the last character cannot be moved on (the caller then filters what comes back).
std::optional<QString> finDePrefijo(const QString &prefijo)
{
    const QChar ultimo = prefijo.back();
    // Raising a surrogate would break its pair and raising 0xFFFF would wrap to zero, so no upper
    // bound is given.
    if (ultimo.isSurrogate() || ultimo.unicode() == 0xFFFF)
        return std::nullopt;
    // Example: "Pan" gives "Pao", so the range >= "Pan" and < "Pao" holds every name starting with
    // "Pan".
    return prefijo.chopped(1) + QChar(char16_t(ultimo.unicode() + 1));
}

// The typed text as a LIKE pattern that matches it literally: its own % and _ are no wildcards.
QString patronLiteral(const QString &texto)
{
    // '!' is the escape declared by the caller's ESCAPE '!', so it is escaped too: "50%_!" becomes
    // "50!%!_!!".
    QString patron;
    for (const QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            patron += QLatin1Char('!');
        patron += c;
    }
    return patron;
}

QStringList variantes(const QString &texto)
{
    // "pan" gives "pan", "PAN", "Pan"; "PAN" gives "PAN" twice and "Pan", and removeDuplicates
    // leaves two forms.
    QStringList todas = {texto, texto.toUpper(), texto.left(1).toUpper() + texto.mid(1).toLower()};
    todas.removeDuplicates();
    return todas;
}

} // namespace

Buscador::Buscador(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(conexion), m_empresa(empresa), m_codigos(conexion, empresa)
{
}

// Shared tables are never filtered by company in desde, so their 0 goes unused; the final return
// covers values outside the enum.
int Buscador::codigoEmpresa(const clsEmpresa &empresa, TablaCodigos::Ambito ambito)
{
    switch (ambito) {
    case TablaCodigos::Ambito::Compartida: return 0;
    case TablaCodigos::Ambito::Empresa: return empresa.Codigo();
    case TablaCodigos::Ambito::Articulos: return empresa.EmpresaArticulos();
    case TablaCodigos::Ambito::Clientes: return empresa.EmpresaClientes();
    case TablaCodigos::Ambito::Proveedores: return empresa.EmpresaProveedores();
    }
    return 0;
}

QString Buscador::desde(const TablaCodigos &tabla, QVariantList &parametros, const QString &uniones) const
{
    // WHERE 1 = 1 lets every later filter begin with AND, whichever ones apply; joins sit between
    // the alias and WHERE.
    QString sql = QStringLiteral(" FROM %1 t%2 WHERE 1 = 1").arg(m_conexion.table(tabla.tabla), uniones);
    if (tabla.ambito != TablaCodigos::Ambito::Compartida) {
        sql += QStringLiteral(" AND t.Cod_Empresa = ?");
        // Values are appended in the order their ? marks appear; callers add their own values only
        // after this call.
        parametros << codigoEmpresa(m_empresa, tabla.ambito);
    }
    if (!tabla.columnaLista.isEmpty()) {
        sql += QStringLiteral(" AND t.%1 = ?").arg(tabla.columnaLista);
        parametros << tabla.lista;
    }
    return sql;
}

std::optional<QString> Buscador::nombre(const Busqueda &busqueda, qint64 codigo) const
{
    const auto nombre = m_codigos.Nombre(busqueda.tabla, codigo);
    // Nombre returns none both for a missing code and for a failure; only a recorded error tells
    // them apart.
    if (!nombre && !m_codigos.ultimoError().isEmpty())
        throw DatabaseError(m_codigos.ultimoError());
    return nombre;
}

std::optional<qint64> Buscador::codigoAlternativo(const Busqueda &busqueda, const QString &texto) const
{
    // No query runs without an alternative table or for blank text; the text is trimmed both here
    // and when bound.
    if (!busqueda.alternativo || texto.trimmed().isEmpty())
        return std::nullopt;
    const Busqueda::CodigoAlternativo &otro = *busqueda.alternativo;
    QVariantList parametros;
    TablaCodigos tabla = busqueda.tabla;
    tabla.tabla = otro.tabla;
    // Only the table name is swapped, so the other table is filtered by the same company and list
    // as the main one.
    const QString sql = QStringLiteral("SELECT t.%1").arg(otro.columnaCodigo) + desde(tabla, parametros)
                        + QStringLiteral(" AND t.%1 = ?").arg(otro.columna);
    parametros << texto.trimmed();
    const QVariant codigo = m_conexion.scalar(sql, parametros);
    return codigo.isNull() ? std::nullopt : std::optional<qint64>(codigo.toLongLong());
}

QString Buscador::seleccion(const Busqueda &busqueda, QVariantList &parametros) const
{
    const TablaCodigos &tabla = busqueda.tabla;
    QString sql = QStringLiteral("SELECT t.%1 AS Codigo, t.%2 AS Nombre").arg(tabla.columnaCodigo, tabla.columnaNombre);
    if (!busqueda.conPrecioYStock)
        return sql + desde(tabla, parametros);
    // The price of the company's tariff and the stock of its warehouse: one row each, by key.
    sql += QStringLiteral(", p.Pvp AS Precio, COALESCE(s.Stock_Actual, 0) AS Stock");
    // The join values are appended before desde's own values, because the joins' ? marks (tariff,
    // company, warehouse) come before the WHERE clause.
    const QString uniones =
        QStringLiteral(" LEFT JOIN %1 p ON p.Cod_Empresa = t.Cod_Empresa AND p.Cod_Tarifa = ? AND p.Cod_Articulo = t.%3"
                       " LEFT JOIN %2 s ON s.Cod_Empresa = ? AND s.Cod_Almacen = ? AND s.Cod_Articulo = t.%3")
            .arg(m_conexion.table(QStringLiteral("Articulos_Tarifas")), m_conexion.table(QStringLiteral("Almacen_Articulos")),
                 tabla.columnaCodigo);
    parametros << m_empresa.Tarifa() << m_empresa.Codigo() << m_empresa.Almacen();
    return sql + desde(tabla, parametros, uniones);
}

QList<Buscador::Fila> Buscador::buscar(const Busqueda &busqueda, const QString &texto, int limite) const
{
    const TablaCodigos &tabla = busqueda.tabla;
    const QString columnaNombre = QStringLiteral("t.") + tabla.columnaNombre;
    QList<Fila> filas;
    // Codes seen so far, so a row found by code is not listed again as a name match, and rows
    // returned by several variants appear once.
    QSet<QString> vistos;
    // The engines compare letter case differently: what comes back is checked here once more.
    const auto leer = [&](const QString &condicion, const QVariantList &valores, const std::function<bool(const QString &)> &admite,
                          bool limitada) {
        QVariantList parametros;
        QString sql = seleccion(busqueda, parametros) + condicion;
        parametros << valores;
        // Only limited reads are ordered; the limit value comes last, matching the dialect's
        // clause at the end of the query.
        if (limitada) {
            sql += QStringLiteral(" ORDER BY %1 ").arg(columnaNombre) + m_conexion.dialect().limit();
            parametros << limite;
        }
        ResultSet rs = m_conexion.query(sql, parametros);
        while (rs.next()) {
            Fila fila{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Nombre"))};
            if (!admite(fila.nombre) || vistos.contains(fila.codigo))
                continue;
            if (busqueda.conPrecioYStock) {
                if (!rs.isNull(QStringLiteral("Precio")))
                    fila.precio = rs.money(QStringLiteral("Precio"));
                // Stock is COALESCEd to 0 and is always read; price stays empty when the tariff
                // has no row.
                fila.stock = rs.money(QStringLiteral("Stock"));
            }
            vistos.insert(fila.codigo);
            filas << fila;
        }
    };
    const auto cualquiera = [](const QString &) { return true; };

    if (texto.isEmpty()) {
        leer({}, {}, cualquiera, true);
        return filas;
    }
    const QString porCodigo = QStringLiteral(" AND t.%1 = ?").arg(tabla.columnaCodigo);
    // Only text that TextoCampo accepts as a code is looked up by code; exact-match reads run
    // unlimited.
    if (TextoCampo::errorCodigo(busqueda, texto).isEmpty())
        leer(porCodigo, {TextoCampo::codigo(texto)}, cualquiera, false);
    if (const auto otro = codigoAlternativo(busqueda, texto))
        leer(porCodigo, {*otro}, cualquiera, false);
    // Code matches end here, so the name groups below are sorted on their own and the code matches
    // stay first.
    const qsizetype deCodigo = filas.size();
    // A table named by its code alone (fiscal years) is searched by code.
    const QStringList formas = tabla.columnaNombre != tabla.columnaCodigo ? variantes(texto) : QStringList();
    const auto porNombre = [&filas](qsizetype desde) {
        std::stable_sort(filas.begin() + desde, filas.end(), [](const Fila &a, const Fila &b) { return a.nombre < b.nombre; });
    };
    // Names that begin with the text come first, through the name's index.
    for (const QString &prefijo : formas) {
        const auto empieza = [prefijo](const QString &nombre) { return nombre.startsWith(prefijo); };
        // Each variant reads up to limite rows, so this group can exceed limite before the final
        // cut.
        if (const auto fin = finDePrefijo(prefijo))
            leer(QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(columnaNombre), {prefijo, *fin}, empieza, true);
        else
            leer(QStringLiteral(" AND %1 >= ?").arg(columnaNombre), {prefijo}, empieza, true);
    }
    // Each read came back ordered on its own, so the merged variants are sorted by name once more.
    porNombre(deCodigo);
    // Then, while the list has room, those that hold it further in. No index serves that search:
    // it runs only when the beginnings leave room, and the limit keeps it short.
    if (busqueda.enCualquierParte && !formas.isEmpty() && filas.size() - deCodigo < limite) {
        const qsizetype dePrefijo = filas.size();
        QStringList condiciones;
        QVariantList patrones;
        for (const QString &forma : formas) {
            condiciones << columnaNombre + QStringLiteral(" LIKE ? ESCAPE '!'");
            // Wildcards on both sides make this a contains search; only the typed text inside them
            // is escaped.
            patrones << QLatin1Char('%') + patronLiteral(forma) + QLatin1Char('%');
        }
        leer(QStringLiteral(" AND (%1)").arg(condiciones.join(QStringLiteral(" OR "))), patrones,
             [&formas](const QString &nombre) {
                 return std::any_of(formas.begin(), formas.end(), [&nombre](const QString &forma) { return nombre.contains(forma); });
             },
             true);
        porNombre(dePrefijo);
    }
    // The cut keeps the group order: code matches, then prefixes, then inner matches.
    if (filas.size() > limite)
        filas.resize(limite);
    return filas;
}
