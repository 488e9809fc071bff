#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the database layer: the engine's message, and the statement that failed
// (values are bound, so the text never holds user data or secrets).
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &statement = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
    {
    }

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};
