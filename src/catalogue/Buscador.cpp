#include "catalogue/Buscador.h"

#include "catalogue/TextoCampo.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"

#include <QSet>
#include <algorithm>

namespace {

// The text just past every text that begins with the prefix, in the engines' binary order; none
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

Buscador::Buscador(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(conexion), m_empresa(empresa), m_codigos(conexion, empresa)
{
}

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

QString Buscador::desde(const TablaCodigos &tabla, QVariantList &parametros) const
{
    QString sql = QStringLiteral(" FROM %1 WHERE 1 = 1").arg(m_conexion.table(tabla.tabla));
    if (tabla.ambito != TablaCodigos::Ambito::Compartida) {
        sql += QStringLiteral(" AND Cod_Empresa = ?");
        parametros << codigoEmpresa(m_empresa, tabla.ambito);
    }
    return sql;
}

std::optional<QString> Buscador::nombre(const Busqueda &busqueda, qint64 codigo) const
{
    const auto nombre = m_codigos.Nombre(busqueda.tabla, codigo);
    if (!nombre && !m_codigos.ultimoError().isEmpty())
        throw DatabaseError(m_codigos.ultimoError());
    return nombre;
}

std::optional<qint64> Buscador::codigoAlternativo(const Busqueda &busqueda, const QString &texto) const
{
    if (!busqueda.alternativo || texto.trimmed().isEmpty())
        return std::nullopt;
    const Busqueda::CodigoAlternativo &otro = *busqueda.alternativo;
    QVariantList parametros;
    TablaCodigos tabla = busqueda.tabla;
    tabla.tabla = otro.tabla;
    const QString sql = QStringLiteral("SELECT %1").arg(otro.columnaCodigo) + desde(tabla, parametros)
                        + QStringLiteral(" AND %1 = ?").arg(otro.columna);
    parametros << texto.trimmed();
    const QVariant codigo = m_conexion.scalar(sql, parametros);
    return codigo.isNull() ? std::nullopt : std::optional<qint64>(codigo.toLongLong());
}

QList<Buscador::Fila> Buscador::buscar(const Busqueda &busqueda, const QString &texto, int limite) const
{
    const TablaCodigos &tabla = busqueda.tabla;
    const QString seleccion = QStringLiteral("SELECT %1, %2").arg(tabla.columnaCodigo, tabla.columnaNombre);
    QList<Fila> filas;
    QSet<QString> vistos;
    const auto leer = [&](const QString &condicion, const QVariantList &valores, const QString &prefijo, bool limitada) {
        QVariantList parametros;
        QString sql = seleccion + desde(tabla, parametros) + condicion;
        parametros << valores;
        if (limitada) {
            sql += QStringLiteral(" ORDER BY %1 ").arg(tabla.columnaNombre) + m_conexion.dialect().limit();
            parametros << limite;
        }
        ResultSet rs = m_conexion.query(sql, parametros);
        while (rs.next()) {
            Fila fila{rs.text(tabla.columnaCodigo), rs.text(tabla.columnaNombre)};
            if (!fila.nombre.startsWith(prefijo) || vistos.contains(fila.codigo))
                continue;
            vistos.insert(fila.codigo);
            filas << fila;
        }
    };

    if (texto.isEmpty()) {
        leer({}, {}, {}, true);
        return filas;
    }
    if (TextoCampo::errorCodigo(busqueda, texto).isEmpty())
        leer(QStringLiteral(" AND %1 = ?").arg(tabla.columnaCodigo), {TextoCampo::codigo(texto)}, {}, false);
    if (const auto otro = codigoAlternativo(busqueda, texto))
        leer(QStringLiteral(" AND %1 = ?").arg(tabla.columnaCodigo), {*otro}, {}, false);
    const qsizetype porCodigo = filas.size();
    // A table named by its code alone (fiscal years) is searched by code.
    const bool porNombre = tabla.columnaNombre != tabla.columnaCodigo;
    for (const QString &prefijo : porNombre ? variantes(texto) : QStringList()) {
        if (const auto fin = finDePrefijo(prefijo))
            leer(QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(tabla.columnaNombre), {prefijo, *fin}, prefijo, true);
        else
            leer(QStringLiteral(" AND %1 >= ?").arg(tabla.columnaNombre), {prefijo}, prefijo, true);
    }
    // The exact code first, then the names in order.
    std::stable_sort(filas.begin() + porCodigo, filas.end(), [](const Fila &a, const Fila &b) { return a.nombre < b.nombre; });
    if (filas.size() > limite)
        filas.resize(limite);
    return filas;
}
