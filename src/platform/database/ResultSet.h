#pragma once

#include "platform/database/DatabaseSession.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>

// A forward-only, read-only walk over the rows of a query. Fields are found by name whatever
// their case (PostgreSQL folds names to lower case), and typed reads accept what each engine
// gives back: SQLite hands dates and numbers over as text.
class ResultSet
{
public:
    explicit ResultSet(std::shared_ptr<Statement> statement);
    ~ResultSet();
    ResultSet(ResultSet &&other) noexcept;
    ResultSet &operator=(ResultSet &&) = delete;
    ResultSet(const ResultSet &) = delete;

    bool next();
    // The query's field names, in order; read before the last row is passed.
    QStringList fieldNames() const;

    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    bool isNull(const QString &field) const;
    QString text(const QString &field) const;
    int integer(const QString &field) const;
    qint64 bigint(const QString &field) const;
    double real(const QString &field) const;
    // A stored number beyond what Currency holds is an error, never read as another amount.
    Currency money(const QString &field) const;
    bool flag(const QString &field) const;      // any non-zero value is true
    QDate date(const QString &field) const;
    QDateTime dateTime(const QString &field) const;

    static QDate toDate(const QVariant &value);
    static QDateTime toDateTime(const QVariant &value);

private:
    int indexOf(const QString &field) const;
    void release();

    std::shared_ptr<Statement> m_statement;
};
