#pragma once

#include "platform/database/Connection.h"

#include <QStringList>
#include <QVariantList>

// Writes many rows into one table: the rows are gathered and sent by one prepared multi-row
// INSERT per full batch, so that a large load costs few round trips; finish() sends the rest.
// Rows that were added but not finished are not written.
class BulkInsert
{
public:
    BulkInsert(const Connection &connection, const QString &table, const QStringList &columns);

    void add(const QVariantList &row);
    qint64 finish();      // sends the rows still gathered; returns the rows written in all
    qint64 written() const { return m_written; }

private:
    void send(int rows);
    QString statement(int rows) const;

    Connection m_connection;
    QString m_table;
    QStringList m_columns;
    int m_batchRows;
    QString m_batchStatement;
    QVariantList m_values;
    qint64 m_written = 0;
};
