/*
 * Builds the SQL that is the same on every engine: table and column definitions, added columns,
 * INSERT ... ON CONFLICT upserts, the child deletes of delete rules, and values converted to the
 * form they are bound in. create picks the concrete dialect. columnDefinition, createTable and
 * upsert call back into it for type names, the identity column and index syntax, so only those
 * parts differ per engine.
 */
#include "platform/database/Dialect.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/PostgresDialect.h"
#include "platform/database/SqliteDialect.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QDateTime>

std::unique_ptr<Dialect> Dialect::create(Engine engine)
{
    // Any engine other than PostgreSQL gets the SQLite dialect.
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString Dialect::qualified(const QString &schema, const QString &name)
{
    // An empty schema leaves the name bare. For example ("", "items") gives "items", and ("acc",
    // "items") gives "acc.items".
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

// Each delete begins with a space so that the text can follow a keyword directly. For key {a, b}
// and children {c} it gives " DELETE FROM c WHERE a = OLD.a AND b = OLD.b;".
QString Dialect::childDeletes(const QStringList &children, const QStringList &key, const QString &schema)
{
    QStringList matches;
    for (const QString &column : key)
        matches << column + QStringLiteral(" = OLD.") + column;
    QString deletes;
    for (const QString &child : children)
        deletes += QStringLiteral(" DELETE FROM %1 WHERE %2;").arg(qualified(schema, child), matches.join(QStringLiteral(" AND ")));
    return deletes;
}

QString Dialect::columnDefinition(const Column &column) const
{
    // The dialect's identity text stands for both the type and the constraints, so no default is
    // added.
    if (column.type == ColumnType::Identity)
        return column.name + QLatin1Char(' ') + identityColumn();

    QString sql = column.name + QLatin1Char(' ') + typeName(column.type, column.size);
    // Nullable columns get neither NOT NULL nor a default.
    if (column.nullable)
        return sql;
    QString def = column.defaultSql;
    // A NOT NULL column without its own default gets an empty value of its type, so that addColumn
    // can add it to a table that already holds rows. Text takes '', dates take 1900-01-01, and
    // every other type takes 0.
    if (def.isEmpty()) {
        switch (column.type) {
        case ColumnType::Text: def = QStringLiteral("''"); break;
        case ColumnType::Date: def = QStringLiteral("'1900-01-01'"); break;
        case ColumnType::DateTime: def = QStringLiteral("'1900-01-01 00:00:00'"); break;
        default: def = QStringLiteral("0"); break;
        }
    }
    return sql + QStringLiteral(" NOT NULL DEFAULT ") + def;
}

QStringList Dialect::createTable(const Table &table, const QString &schema) const
{
    QStringList parts;
    for (const Column &column : table.columns)
        parts << columnDefinition(column);
    // With no key columns no PRIMARY KEY clause is written.
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (") + table.primaryKey.join(QStringLiteral(", ")) + QLatin1Char(')');

    QStringList statements;
    // The table comes first and each index is a separate statement after it, since an index needs
    // its table.
    statements << QStringLiteral("CREATE TABLE ") + qualified(schema, table.name) + QStringLiteral(" (\n  ")
                      + parts.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
    for (const Index &index : table.indexes)
        statements << createIndex(index, schema, table.name);
    return statements;
}

QString Dialect::upsert(const Upsert &request) const
{
    // The stored row is named by its table, the given one as excluded.
    const QString comma = QStringLiteral(", ");
    // Inside DO UPDATE the stored row is reached through the bare table name. For example, add
    // {qty} on table t gives "qty = t.qty + excluded.qty".
    const auto stored = [&](const QString &column) { return request.table + QLatin1Char('.') + column; };
    QStringList assignments;
    for (const QString &column : request.replace)
        assignments << column + QStringLiteral(" = excluded.") + column;
    for (const QString &column : request.add)
        assignments << QStringLiteral("%1 = %2 + excluded.%1").arg(column, stored(column));
    for (const QString &column : request.increment)
        assignments << QStringLiteral("%1 = %2 + 1").arg(column, stored(column));

    // One parenthesised group per row, one "?" per column. Columns {a, b} with rows 2 give "(?,
    // ?), (?, ?)".
    const QString row = QLatin1Char('(') + QStringList(request.columns.size(), QStringLiteral("?")).join(comma) + QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT (%4) DO ")
                      .arg(request.table, request.columns.join(comma), QStringList(request.rows, row).join(comma),
                           request.key.join(comma));
    QStringList conditions;
    if (!request.ascending.isEmpty())
        conditions << QStringLiteral("%1 <= excluded.%2").arg(stored(request.ascending), request.ascending);
    // One bound limit per added column and then one per incremented column, in this order. This is
    // the order the header promises for binding after the rows' values.
    if (request.limitAdded) {
        for (const QString &column : request.add)
            conditions << QStringLiteral("ABS(%1 + excluded.%2) <= ?").arg(stored(column), column);
        for (const QString &column : request.increment)
            conditions << QStringLiteral("ABS(%1 + 1) <= ?").arg(stored(column));
    }
    // With nothing to assign the conflict is ignored, and any conditions are dropped with the
    // UPDATE, so no limit placeholders appear.
    if (assignments.isEmpty()) {
        sql += QStringLiteral("NOTHING");
    } else {
        sql += QStringLiteral("UPDATE SET ") + assignments.join(comma);
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    // RETURNING comes after the WHERE, so rows left untouched by a condition answer nothing.
    if (!request.returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + request.returning.join(comma);
    return sql;
}

QString Dialect::addColumn(const QString &table, const Column &column, const QString &schema) const
{
    // Reuses columnDefinition, so a NOT NULL column brings its default and the rows already stored
    // take it.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(qualified(schema, table), columnDefinition(column));
}

QVariant Dialect::toBindable(const QVariant &value) const
{
    // Dates become yyyy-MM-dd text, timestamps become yyyy-MM-dd HH:mm:ss text and bools become 1
    // or 0. Every engine then receives the same form, which ResultSet reads back.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QString:
        // The program stores no NULL texts: a null string is the empty text.
        if (value.toString().isNull())
            return QStringLiteral("");
        // PostgreSQL cannot hold U+0000 in text and would cut the value there; refuse it on
        // every engine rather than store something else than what was given.
        if (value.toString().contains(QChar(u'\0')))
            throw DatabaseError(QStringLiteral("El texto contiene un carácter nulo, que la base de datos no admite."));
        return value;
    default:
        // A Currency value is bound as its text form.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value.value<Currency>().toString();
        return value;
    }
}
