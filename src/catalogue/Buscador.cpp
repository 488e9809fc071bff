#include "catalogue/Buscador.h"

#include "catalogue/TextoCampo.h"

#include <QSet>
#include <algorithm>

namespace {

// The texts just past every text that begins with the prefix, in the engines' binary order; none
// when the last character cannot be moved on (the caller then filters what comes back).
std::optional<QString> finDePrefijo(const QString &prefijo)
{
    const QChar ultimo = prefijo.back();
    if (ultimo.isSurrogate() || ultimo.unicode() == 0xFFFF)
        return std::nullopt;
    return prefijo.chopped(1) + QChar(char16_t(ultimo.unicode() + 1));
}

QStringList variantes(const QString &texto)
{
    QStringList todas = {texto, texto.toUpper(), texto.left(1).toUpper() + texto.mid(1).toLower()};
    todas.removeDuplicates();
    return todas;
}

} // namespace

Buscador::Buscador(Connection conexion, EmpresasCatalogo empresas) : m_conexion(std::move(conexion)), m_empresas(empresas)
{
}

QString Buscador::desde(const Busqueda &busqueda, QVariantList &parametros) const
{
    QString sql = QStringLiteral(" FROM %1 WHERE 1 = 1").arg(m_conexion.table(busqueda.tabla));
    if (busqueda.ambito != AmbitoEmpresa::Ninguno) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(Busqueda::columnaEmpresa));
        parametros << m_empresas.codigo(busqueda.ambito);
    }
    return sql;
}

std::optional<QString> Buscador::nombre(const Busqueda &busqueda, const QVariant &codigo) const
{
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT %1").arg(busqueda.columnaNombre) + desde(busqueda, parametros)
                        + QStringLiteral(" AND %1 = ?").arg(busqueda.columnaCodigo);
    parametros << codigo;
    ResultSet filas = m_conexion.query(sql, parametros);
    if (!filas.next())
        return std::nullopt;
    return filas.text(busqueda.columnaNombre);
}

QList<Buscador::Fila> Buscador::buscar(const Busqueda &busqueda, const QString &texto, int limite) const
{
    const QString seleccion = QStringLiteral("SELECT %1, %2").arg(busqueda.columnaCodigo, busqueda.columnaNombre);
    QList<Fila> filas;
    QSet<QString> vistos;
    const auto leer = [&](const QString &condicion, QVariantList parametros, const QString &prefijo) {
        QVariantList todos;
        const QString sql = seleccion + desde(busqueda, todos) + condicion
                            + QStringLiteral(" ORDER BY %1 ").arg(busqueda.columnaNombre) + m_conexion.dialect().limit();
        todos << parametros << limite;
        ResultSet rs = m_conexion.query(sql, todos);
        while (rs.next()) {
            Fila fila{rs.text(busqueda.columnaCodigo), rs.text(busqueda.columnaNombre)};
            if (!prefijo.isEmpty() && !fila.nombre.startsWith(prefijo))
                continue;
            if (!vistos.contains(fila.codigo)) {
                vistos.insert(fila.codigo);
                filas << fila;
            }
        }
    };

    if (texto.isEmpty()) {
        leer({}, {}, {});
        return filas;
    }
    if (TextoCampo::errorCodigo(busqueda, texto).isEmpty()) {
        QVariantList codigo = {TextoCampo::valorCodigo(busqueda, texto)};
        ResultSet rs = [&] {
            QVariantList todos;
            const QString sql = seleccion + desde(busqueda, todos) + QStringLiteral(" AND %1 = ?").arg(busqueda.columnaCodigo);
            todos << codigo;
            return m_conexion.query(sql, todos);
        }();
        while (rs.next()) {
            filas << Fila{rs.text(busqueda.columnaCodigo), rs.text(busqueda.columnaNombre)};
            vistos.insert(filas.back().codigo);
        }
    }
    // A table named by its code alone (fiscal years) is searched by code.
    const bool porNombre = busqueda.columnaNombre != busqueda.columnaCodigo;
    for (const QString &prefijo : porNombre ? variantes(texto) : QStringList()) {
        const auto fin = finDePrefijo(prefijo);
        if (fin)
            leer(QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(busqueda.columnaNombre), {prefijo, *fin}, prefijo);
        else
            leer(QStringLiteral(" AND %1 >= ?").arg(busqueda.columnaNombre), {prefijo}, prefijo);
    }
    // The exact code first, then the names in order.
    const bool codigoPrimero = !filas.isEmpty() && TextoCampo::errorCodigo(busqueda, texto).isEmpty()
                               && filas.front().codigo == TextoCampo::valorCodigo(busqueda, texto).toString();
    std::stable_sort(filas.begin() + (codigoPrimero ? 1 : 0), filas.end(),
                     [](const Fila &a, const Fila &b) { return a.nombre < b.nombre; });
    if (filas.size() > limite)
        filas.resize(limite);
    return filas;
}
