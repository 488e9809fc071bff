#include "platform/database/SqliteDialect.h"

#include "platform/database/ConnectionSettings.h"

#include <QSqlDatabase>

QString SqliteDialect::typeName(ColumnType type, int size) const
{
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Bool:
        return QStringLiteral("INTEGER");
    case ColumnType::Text:
        return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
    case ColumnType::Money:
        return QStringLiteral("NUMERIC(19,4)");
    case ColumnType::Double:
        return QStringLiteral("REAL");
    case ColumnType::Date:
    case ColumnType::DateTime:
        // ISO text: compares and sorts as dates, and never takes a numeric affinity.
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QStringList SqliteDialect::sessionSetup(const ConnectionSettings &) const
{
    // A commit that spans the main and the attached accounting file is atomic only with a
    // rollback journal, not in WAL mode.
    return {QStringLiteral("PRAGMA journal_mode = DELETE"), QStringLiteral("PRAGMA foreign_keys = ON")};
}

QString SqliteDialect::tableExistsQuery() const
{
    // The schema is bound as well: pragma_table_list takes it as an argument.
    return QStringLiteral("SELECT 1 FROM pragma_table_list WHERE schema = ? AND lower(name) = lower(?)");
}

void SqliteDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings) const
{
    db.setDatabaseName(settings.path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(1, settings.commandTimeoutSeconds) * 1000));
}

Dialect::BoundSql SqliteDialect::attachAccounting(const ConnectionSettings &accounting, const ConnectionSettings &) const
{
    return {QStringLiteral("ATTACH DATABASE ? AS ") + accounting.schema, {accounting.path}};
}

QString SqliteDialect::createIndex(const Index &index, const QString &schema, const QString &table) const
{
    // SQLite names the schema on the index, and the table without it.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), qualified(schema, index.name), table,
             index.columns.join(QStringLiteral(", ")));
}

QString SqliteDialect::tableCountQuery() const
{
    // The engine's own catalogue tables (sqlite_schema, sqlite_sequence) do not count.
    return QStringLiteral("SELECT COUNT(*) FROM pragma_table_list WHERE schema = ? AND substr(name, 1, 7) <> 'sqlite_'");
}

QStringList SqliteDialect::deleteWithParent(const QString &name, const QString &parent, const QStringList &children,
                                            const QStringList &key, const QString &schema) const
{
    // A trigger's statements name their tables without the schema: they live in the trigger's own.
    return {QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN%3 END")
                .arg(qualified(schema, name), parent, childDeletes(children, key, {}))};
}
