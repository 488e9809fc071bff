/*
 * Answers code-to-name and full-list queries over any code table that a TablaCodigos describes.
 * Both queries first check the table's identifiers. They then take from filtro the conditions and
 * bound values for the company and list scope, build the statement text around them and run it on
 * the connection. Each call clears m_ultimoError first, and a caught DatabaseError becomes an
 * empty answer with its reason kept there.
 */
#include "components/catalogue/BuscadorCodigos.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"

BuscadorCodigos::BuscadorCodigos(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

namespace {

// Table and column names go into the statement's text: only plain identifiers are accepted.
void comprobarNombres(const TablaCodigos &tabla)
{
    // The table, code and name always reach the statement text; the list column only when set,
    // hence its separate check.
    for (const QString &nombre : {tabla.tabla, tabla.columnaCodigo, tabla.columnaNombre})
        if (!ConnectionSettings::isValidIdentifier(nombre))
            throw DatabaseError(QStringLiteral("Nombre no válido en una tabla de códigos: %1").arg(nombre));
    if (!tabla.columnaLista.isEmpty() && !ConnectionSettings::isValidIdentifier(tabla.columnaLista))
            throw DatabaseError(QStringLiteral("Nombre no válido en una tabla de códigos: %1").arg(tabla.columnaLista));
}

} // namespace

QString BuscadorCodigos::filtro(const TablaCodigos &tabla, QVariantList &parametros) const
{
    using A = TablaCodigos::Ambito;
    QStringList condiciones;
    // Values are appended in placeholder order: company code first, then the list value. E.g.
    // Clientes scope with no list column gives "Cod_Empresa = ?" and one value, the customers'
    // company code.
    switch (tabla.ambito) {
    case A::Compartida: break;
    case A::Empresa: parametros << m_empresa.Codigo(); break;
    case A::Articulos: parametros << m_empresa.EmpresaArticulos(); break;
    case A::Clientes: parametros << m_empresa.EmpresaClientes(); break;
    case A::Proveedores: parametros << m_empresa.EmpresaProveedores(); break;
    }
    // A shared table with no list column yields an empty filter.
    if (tabla.ambito != A::Compartida)
        condiciones << QStringLiteral("Cod_Empresa = ?");
    if (!tabla.columnaLista.isEmpty()) {
        condiciones << tabla.columnaLista + QStringLiteral(" = ?");
        parametros << tabla.lista;
    }
    return condiciones.join(QStringLiteral(" AND "));
}

std::optional<QString> BuscadorCodigos::Nombre(const TablaCodigos &tabla, qint64 codigo) const
{
    m_ultimoError.clear();
    try {
        comprobarNombres(tabla);
        QVariantList parametros;
        QStringList condiciones{filtro(tabla, parametros), tabla.columnaCodigo + QStringLiteral(" = ?")};
        // Drops a shared table's empty filter, so the text is "WHERE Codigo = ?" and not one with
        // a leading " AND ".
        condiciones.removeAll(QString());
        // The code goes last, matching its placeholder after the filter's.
        parametros << codigo;
        ResultSet fila = m_conexion.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                              .arg(tabla.columnaNombre, tabla.tabla, condiciones.join(QStringLiteral(" AND "))),
                                          parametros);
        // No row is not a failure: ultimoError stays empty, so callers can tell a missing code
        // from a failed read.
        if (!fila.next())
            return std::nullopt;
        return fila.text(tabla.columnaNombre);
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudo leer el código %1 de %2: %3").arg(codigo).arg(tabla.tabla, error.message());
        return std::nullopt;
    }
}

QList<CodigoNombre> BuscadorCodigos::Lista(const TablaCodigos &tabla) const
{
    m_ultimoError.clear();
    QList<CodigoNombre> lista;
    try {
        comprobarNombres(tabla);
        QVariantList parametros;
        const QString condicion = filtro(tabla, parametros);
        // The aliases let rows be read alike whatever the table's column names; %1 appears twice,
        // so the list is ordered by the code column.
        ResultSet filas = m_conexion.query(QStringLiteral("SELECT %1 AS Codigo, %2 AS Nombre FROM %3%4 ORDER BY %1")
                                               .arg(tabla.columnaCodigo, tabla.columnaNombre, tabla.tabla,
                                                    condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion),
                                           parametros);
        while (filas.next())
            lista.append({filas.bigint(QStringLiteral("Codigo")), filas.text(QStringLiteral("Nombre"))});
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudo leer la lista de %1: %2").arg(tabla.tabla, error.message());
        // A read that fails midway drops the rows already gathered, so the list is either whole or
        // empty.
        lista.clear();
    }
    return lista;
}
