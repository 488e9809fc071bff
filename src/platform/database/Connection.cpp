/*
 * Wraps a shared DatabaseSession together with an optional schema. query, execute, scalar and
 * insertReturning each rest on one private run that prepares through the session, binds and
 * executes. The pair that open returns shares a single session, and only the second carries the
 * accounting schema that table and tableExists use.
 */
#include "platform/database/Connection.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/Routines.h"

Connection::Connection(std::shared_ptr<DatabaseSession> session, QString schema)
    : m_session(std::move(session)), m_schema(std::move(schema))
{
}

// The accounting data is always attached, and attachAccounting throws on an invalid schema,
// including an empty one.
std::pair<Connection, Connection> Connection::open(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    auto session = DatabaseSession::open(main);
    session->attachAccounting(accounting);
    return {Connection(session), Connection(session, accounting.schema)};
}

std::shared_ptr<Statement> Connection::run(const QString &sql, const Bindings &bindings) const
{
    // A default-constructed Connection has no session, so every statement through it throws with
    // the SQL named.
    if (!m_session)
        throw DatabaseError(QStringLiteral("La conexión no está abierta."), sql);
    auto statement = m_session->prepare(sql);
    m_session->run(*statement, bindings);
    return statement;
}

ResultSet Connection::query(const QString &sql, const Bindings &bindings) const
{
    return ResultSet(run(sql, bindings));
}

int Connection::execute(const QString &sql, const Bindings &bindings) const
{
    auto statement = run(sql, bindings);
    const int affected = statement->query.numRowsAffected();
    // The affected count is read first, then the active result is ended before the statement is
    // reused.
    statement->query.finish();
    return affected;
}

QVariant Connection::scalar(const QString &sql, const Bindings &bindings) const
{
    ResultSet rows = query(sql, bindings);
    // Only the first field of the first row is read; no rows gives a null QVariant.
    return rows.next() ? rows.value(0) : QVariant();
}

QVariant Connection::insertReturning(const QString &sql, const Bindings &bindings) const
{
    const QVariant value = scalar(sql, bindings);
    // A SQL NULL returned by the insert fails the same way as no row.
    if (value.isNull())
        throw DatabaseError(QStringLiteral("La inserción no devolvió ningún valor."), sql);
    return value;
}

QVariant Connection::call(const QString &routine, const QVariantMap &params) const
{
    return Routines::call(*this, routine, params);
}

QString Connection::table(const QString &name) const
{
    // With schema contabilidad, the name asientos becomes contabilidad.asientos.
    return m_schema.isEmpty() ? name : m_schema + QLatin1Char('.') + name;
}

bool Connection::tableExists(const QString &name) const
{
    // Without its own schema, the connection asks the dialect for the engine's default one.
    const QString schema = m_schema.isEmpty() ? dialect().defaultSchema() : m_schema;
    return !scalar(dialect().tableExistsQuery(), {schema, name}).isNull();
}
