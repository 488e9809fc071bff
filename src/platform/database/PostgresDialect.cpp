/*
 * Supplies PostgreSQL's side of Dialect. This covers column type names, the settings run on each
 * new session, catalogue queries, connection parameters and index syntax. The accounting data is
 * placed as a schema of the same database, and deletes cascade to children through a trigger
 * function. Schema-qualified names come from Dialect::qualified throughout.
 */
#include "platform/database/PostgresDialect.h"

#include "platform/database/ConnectionSettings.h"
#include "platform/database/DatabaseError.h"

#include <QSqlDatabase>

QString PostgresDialect::typeName(ColumnType type, int size) const
{
    // Identity shares INTEGER with Integer, and Bool is a SMALLINT that holds the 1 or 0 of
    // toBindable.
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::BigInt:
        return QStringLiteral("BIGINT");
    case ColumnType::Bool:
        return QStringLiteral("SMALLINT");
    case ColumnType::Text:
        // A size of 0 or less gives unbounded TEXT; size 40 gives VARCHAR(40).
        return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
    case ColumnType::Money:
        return QStringLiteral("NUMERIC(19,4)");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::DateTime:
        return QStringLiteral("TIMESTAMP");
    }
    // Reached only by a value outside the listed enumerators.
    return QStringLiteral("TEXT");
}

QStringList PostgresDialect::sessionSetup(const ConnectionSettings &settings) const
{
    // statement_timeout takes milliseconds and a negative setting becomes 0; 30 seconds gives
    // 30000. DateStyle ISO, YMD makes dates come back as yyyy-MM-dd, the form ResultSet::toDate
    // parses.
    return {QStringLiteral("SET statement_timeout = %1").arg(qMax(0, settings.commandTimeoutSeconds) * 1000),
            QStringLiteral("SET client_encoding = 'UTF8'"),
            QStringLiteral("SET client_min_messages = warning"),
            QStringLiteral("SET DateStyle = 'ISO, YMD'")};
}

QString PostgresDialect::tableExistsQuery() const
{
    // PostgreSQL folds unquoted names to lower case, so both bound names are lowered before
    // comparing. The schema is bound first, then the table.
    return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = lower(?) AND table_name = lower(?)");
}

void PostgresDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings) const
{
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // A connect timeout of 0 or less becomes 1 second.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(1, settings.connectTimeoutSeconds)));
}

Dialect::BoundSql PostgresDialect::attachAccounting(const ConnectionSettings &accounting, const ConnectionSettings &main) const
{
    // One session serves both: the accounting data is a schema of the same database.
    if (!accounting.sameServerDatabase(main))
        throw DatabaseError(QStringLiteral("La contabilidad debe estar en la misma base de datos PostgreSQL que la empresa (esquema %1).")
                                .arg(accounting.schema));
    // Creates the schema if missing and binds no values.
    return {QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + accounting.schema, {}};
}

QString PostgresDialect::createIndex(const Index &index, const QString &schema, const QString &table) const
{
    // PostgreSQL puts the index in its table's schema: the index name takes none.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, qualified(schema, table),
             index.columns.join(QStringLiteral(", ")));
}

QString PostgresDialect::tableCountQuery() const
{
    return QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = lower(?)");
}

QStringList PostgresDialect::deleteWithParent(const QString &name, const QString &parent, const QStringList &children,
                                              const QStringList &key, const QString &schema) const
{
    // The function carries the rule's name in the table's schema. It must exist before the trigger
    // that calls it, hence this order. Returning OLD is the value a row trigger hands back.
    const QString function = qualified(schema, name);
    return {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN%2 RETURN OLD; END $$")
                .arg(function, childDeletes(children, key, schema)),
            QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %3()")
                .arg(name, qualified(schema, parent), function)};
}
