#pragma once

#include "platform/database/Engine.h"
#include "platform/schema/Table.h"

#include <QStringList>
#include <QVariant>
#include <memory>

struct ConnectionSettings;

// Everything that differs between the engines lives here, so that a third engine needs only
// a new dialect. The SQL of the program is written in the subset both engines share.
class Dialect
{
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> create(Engine engine);

    virtual Engine engine() const = 0;
    virtual QString qtDriver() const = 0;
    virtual QString typeName(ColumnType type, int size) const = 0;
    virtual QString identityColumn() const = 0;
    // Statements run right after a physical connection opens.
    virtual QStringList sessionSetup(const ConnectionSettings &settings) const = 0;
    virtual QString tableExistsQuery() const = 0;     // bound: schema, table name
    virtual QString defaultSchema() const = 0;
    // The clause that ends a SELECT after its first rows; the row count is bound as the
    // statement's last value.
    virtual QString limit() const { return QStringLiteral("LIMIT ?"); }

    QStringList createTable(const Table &table, const QString &schema) const;
    // Adds a column to a table that already holds rows: a NOT NULL column takes its default.
    QString addColumn(const QString &table, const Column &column, const QString &schema) const;
    QVariant toBindable(const QVariant &value) const;

protected:
    QString columnDefinition(const Column &column) const;
    static QString qualified(const QString &schema, const QString &name);
};
