#include "platform/database/SqliteDialect.h"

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

QString SqliteDialect::tableCountQuery() const
{
    // The engine's own catalogue tables (sqlite_schema, sqlite_sequence) do not count.
    return QStringLiteral("SELECT COUNT(*) FROM pragma_table_list WHERE schema = ? AND substr(name, 1, 7) <> 'sqlite_'");
}
