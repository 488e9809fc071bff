#include "platform/database/PostgresDialect.h"

#include "platform/database/ConnectionSettings.h"

QString PostgresDialect::typeName(ColumnType type, int size) const
{
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::BigInt:
        return QStringLiteral("BIGINT");
    case ColumnType::Bool:
        return QStringLiteral("SMALLINT");
    case ColumnType::Text:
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
    return QStringLiteral("TEXT");
}

QStringList PostgresDialect::sessionSetup(const ConnectionSettings &settings) const
{
    return {QStringLiteral("SET statement_timeout = %1").arg(qMax(0, settings.commandTimeoutSeconds) * 1000),
            QStringLiteral("SET client_encoding = 'UTF8'"),
            QStringLiteral("SET client_min_messages = warning"),
            QStringLiteral("SET DateStyle = 'ISO, YMD'")};
}

QString PostgresDialect::tableExistsQuery() const
{
    return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = lower(?) AND table_name = lower(?)");
}

QString PostgresDialect::tableCountQuery() const
{
    return QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = lower(?)");
}
