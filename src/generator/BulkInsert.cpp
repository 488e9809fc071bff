/*
 * Gathers rows in one flat value list and sends them with a single multi-row INSERT whenever a
 * batch is full. The statement for a full batch is built once in the constructor and reused;
 * finish builds one for the rows that remain.
 */
#include "generator/BulkInsert.h"

#include "platform/database/DatabaseError.h"

namespace {

// Both engines take many more bound values per statement, but the SQLite driver's cost per
// value grows with their number: about a thousand measured fastest on both engines.
constexpr int maxValuesPerStatement = 1000;

} // namespace

// Rows per batch are 1000 divided by the column count, at least 1: 16 columns give 62 rows (992
// values), and 1500 columns give 1 row per statement.
BulkInsert::BulkInsert(const Connection &connection, const QString &table, const QStringList &columns)
    : m_connection(connection), m_table(connection.table(table)), m_columns(columns),
      m_batchRows(qMax(1, maxValuesPerStatement / int(columns.size()))), m_batchStatement(statement(m_batchRows))
{
    m_values.reserve(m_batchRows * columns.size());
}

void BulkInsert::add(const QVariantList &row)
{
    if (row.size() != m_columns.size())
        throw DatabaseError(QStringLiteral("Una fila de %1 trae %2 valores y se esperaban %3.").arg(m_table).arg(row.size()).arg(m_columns.size()));
    m_values += row;
    // The exact comparison works because add refuses any row whose size differs from the column
    // count.
    if (m_values.size() == m_batchRows * m_columns.size())
        send(m_batchRows);
}

qint64 BulkInsert::finish()
{
    if (!m_values.isEmpty())
        send(int(m_values.size() / m_columns.size()));
    return m_written;
}

void BulkInsert::send(int rows)
{
    // The values are cleared only after execute returns, so the count in m_written grows only for
    // statements that ran.
    m_connection.execute(rows == m_batchRows ? m_batchStatement : statement(rows), m_values);
    m_written += rows;
    m_values.clear();
}

QString BulkInsert::statement(int rows) const
{
    const QString row = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QStringLiteral(", ")))
           + QStringList(rows, row).join(QLatin1Char(','));
}
