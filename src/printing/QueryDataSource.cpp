/*
 * Runs a bound query once and copies every result row into the RowDataSource base, so later reads
 * never go back to the connection. readRows does the copying before the base is constructed from
 * its result.
 */
#include "printing/QueryDataSource.h"

#include "platform/database/Connection.h"

namespace {

RowDataSource readRows(const Connection &connection, const QString &sql, const Bindings &bindings, const QStringList &amounts)
{
    ResultSet rows = connection.query(sql, bindings);
    RowDataSource source(rows.fieldNames());
    const QStringList names = source.fields();
    while (rows.next()) {
        QVariantList values;
        values.reserve(names.size());
        for (const QString &name : names)
            values.append(amounts.contains(name, Qt::CaseInsensitive) ? QVariant::fromValue(rows.money(name))
                                                                      : rows.value(name));
        source.addRow(std::move(values));
    }
    return source;
}

}

QueryDataSource::QueryDataSource(const Connection &connection, const QString &sql, const Bindings &bindings,
                                 const QStringList &amounts)
    : RowDataSource(readRows(connection, sql, bindings, amounts))
{
}
