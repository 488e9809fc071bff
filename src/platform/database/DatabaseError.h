#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the database layer: the message a user reads, the statement that failed
// (values are bound, so the text never holds user data or secrets) and the engine's own words,
// which the message replaces with a Spanish text for the errors that typed data can cause.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &statement = {}, const QString &engineMessage = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement),
          m_engineMessage(engineMessage.isEmpty() ? message : engineMessage)
    {
    }

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    // What the engine said, for the log.
    QString engineMessage() const { return m_engineMessage; }

private:
    QString m_message;
    QString m_statement;
    QString m_engineMessage;
};
