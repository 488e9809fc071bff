#pragma once

#include "platform/database/Engine.h"
#include "platform/schema/Table.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlDatabase;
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
    virtual QString tableCountQuery() const = 0;      // bound: schema
    virtual QString defaultSchema() const = 0;
    // The clause that ends a SELECT after its first rows; the row count is bound as the
    // statement's last value.
    virtual QString limit() const { return QStringLiteral("LIMIT ?"); }
    // The statement that opens a transaction.
    virtual QString begin() const { return QStringLiteral("BEGIN"); }

    // Where the database is and how to reach it, before the connection opens.
    virtual void configure(QSqlDatabase &db, const ConnectionSettings &settings) const = 0;
    // A statement, with its values, that makes the accounting data reachable under its schema
    // name on the main connection's session.
    struct BoundSql
    {
        QString sql;
        QVariantList values;
    };
    virtual BoundSql attachAccounting(const ConnectionSettings &accounting, const ConnectionSettings &main) const = 0;
    // Whether a result can be read row by row while other statements run on the same session.
    virtual bool readsForwardOnly() const = 0;

    QStringList createTable(const Table &table, const QString &schema) const;
    // Inserts rows in one statement, each bound as the values of columns; a row whose key columns
    // clash with a stored one changes that row instead, under its lock. The rows are written, and
    // their locks taken, in the order given. With neither replace nor add the stored row is kept.
    struct Upsert
    {
        QString table;
        QStringList columns;
        QStringList key;
        QStringList replace;     // the stored row takes the given value
        QStringList add;         // the given value is added to the stored one
        // The stored value rises by one whatever the given value, which only a new row takes: a
        // counter that starts elsewhere than at its step takes its first value and every later one
        // in one statement.
        QStringList increment;
        // With a limit, a stored row that an addition or an increment would take beyond plus or
        // minus the limit is left untouched and answers nothing. The limit is bound once per added
        // column and then once per incremented one, in their order, after the rows' values.
        bool limitAdded = false;
        // A column that only moves forward: a stored row whose value here is greater than the given
        // one is left untouched and answers nothing.
        QString ascending;
        QStringList returning;   // expressions answered for every row inserted or changed
        qsizetype rows = 1;
    };
    // Both engines take INSERT ... ON CONFLICT; an engine without it answers its own form.
    virtual QString upsert(const Upsert &request) const;
    // The statements that make deleting a row of parent delete, in the same statement, the rows of
    // each child table that share its key columns: the rule is named `name`.
    virtual QStringList deleteWithParent(const QString &name, const QString &parent, const QStringList &children,
                                         const QStringList &key, const QString &schema) const = 0;
    // Adds a column to a table that already holds rows: a NOT NULL column takes its default.
    QString addColumn(const QString &table, const Column &column, const QString &schema) const;
    // Indexes a table, new or already holding rows.
    virtual QString createIndex(const Index &index, const QString &schema, const QString &table) const = 0;
    QVariant toBindable(const QVariant &value) const;

protected:
    QString columnDefinition(const Column &column) const;
    static QString qualified(const QString &schema, const QString &name);
    // The deletes of deleteWithParent's children, matched on the deleted row (OLD).
    static QString childDeletes(const QStringList &children, const QStringList &key, const QString &schema);
};
