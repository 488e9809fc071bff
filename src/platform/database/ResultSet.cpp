/*
 * Holds a cached Statement while its rows are read. Construction marks it busy; release finishes
 * the query and clears the mark, so the session may hand the statement out again. Release happens
 * when next passes the last row, or at destruction, whichever comes first. Fields are found by
 * name without regard to case, and their positions are kept in the Statement, so later result sets
 * on the same SQL reuse them. Typed reads accept native values or text.
 */
#include "platform/database/ResultSet.h"

#include "platform/database/DatabaseError.h"
#include "platform/types/NumericText.h"

#include <QSqlRecord>

ResultSet::ResultSet(std::shared_ptr<Statement> statement) : m_statement(std::move(statement))
{
    m_statement->busy = true;
}

// The moved-from object is left without a statement, so only the new owner finishes the query.
ResultSet::ResultSet(ResultSet &&other) noexcept
    : m_statement(std::move(other.m_statement))
{
}

ResultSet::~ResultSet()
{
    release();
}

void ResultSet::release()
{
    // Release may run twice, from next and then from the destructor; the second call does nothing.
    if (!m_statement)
        return;
    // Finishing resets the engine's statement, so that it holds no read lock and can run again.
    m_statement->query.finish();
    m_statement->busy = false;
    m_statement.reset();
}

bool ResultSet::next()
{
    if (!m_statement)
        return false;
    if (m_statement->query.next())
        return true;
    // Passing the last row frees the statement at once; after that next answers false and reads
    // throw.
    release();
    return false;
}

QStringList ResultSet::fieldNames() const
{
    QStringList names;
    // Once released there is no record left to name, so the list comes back empty.
    if (!m_statement)
        return names;
    const QSqlRecord record = m_statement->query.record();
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

int ResultSet::indexOf(const QString &field) const
{
    if (!m_statement)
        throw DatabaseError(QStringLiteral("La consulta no tiene ninguna fila activa."));
    // The cache key is the caller's exact spelling. "Total" and "total" become two entries for the
    // same position.
    const auto known = m_statement->fields.constFind(field);
    if (known != m_statement->fields.constEnd())
        return *known;
    const QSqlRecord record = m_statement->query.record();
    for (int i = 0; i < record.count(); ++i) {
        // The first field whose name matches without regard to case is taken.
        if (record.fieldName(i).compare(field, Qt::CaseInsensitive) == 0) {
            m_statement->fields.insert(field, i);
            return i;
        }
    }
    throw DatabaseError(QStringLiteral("El campo %1 no existe en la consulta.").arg(field), m_statement->sql);
}

QVariant ResultSet::value(int index) const
{
    if (!m_statement)
        throw DatabaseError(QStringLiteral("La consulta no tiene ninguna fila activa."));
    return m_statement->query.value(index);
}

QVariant ResultSet::value(const QString &field) const
{
    return value(indexOf(field));
}

bool ResultSet::isNull(const QString &field) const
{
    return value(field).isNull();
}

QString ResultSet::text(const QString &field) const
{
    return value(field).toString();
}

int ResultSet::integer(const QString &field) const
{
    // Read as 64-bit, then cut to int.
    return int(bigint(field));
}

qint64 ResultSet::bigint(const QString &field) const
{
    const QVariant v = value(field);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // A value that does not convert, such as text, falls back to the leading number NumericText
    // finds in its text.
    return ok ? n : qint64(NumericText::leadingNumber(v.toString()));
}

double ResultSet::real(const QString &field) const
{
    const QVariant v = value(field);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : NumericText::leadingNumber(v.toString());
}

Currency ResultSet::money(const QString &field) const
{
    const QVariant stored = value(field);
    if (const std::optional<Currency> amount = Currency::tryFromVariant(stored))
        return *amount;
    // Throws rather than return a clipped or different amount.
    throw DatabaseError(QStringLiteral("El valor %1 del campo %2 sobrepasa el máximo que el programa puede manejar.")
                            .arg(stored.toString(), field),
                        m_statement->sql);
}

bool ResultSet::flag(const QString &field) const
{
    // Goes through real, so 1, -1 and the text "2" all read true, and 0 or "0" read false.
    return real(field) != 0.0;
}

QDate ResultSet::date(const QString &field) const
{
    return toDate(value(field));
}

QDateTime ResultSet::dateTime(const QString &field) const
{
    return toDateTime(value(field));
}

QDate ResultSet::toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Only the first 10 characters are parsed, so "1900-01-01 00:00:00" gives 1900-01-01. Text of
    // another form gives an invalid date.
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime ResultSet::toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    // Keeps the first 19 characters and turns an ISO 'T' into a space, so "1900-01-01T00:00:00"
    // parses. When the text still fails to parse, the date part at the start of its day is used.
    const QString text = value.toString().left(19).replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? dt : toDate(value).startOfDay();
}
