#pragma once

#include <stdexcept>
#include <QString>

// A template that cannot be read, a section or object that is not there, a formula that does not
// parse, or an output that cannot be written. The message is in Spanish, ready to be shown.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What was asked for cannot be printed, rather than a print that failed: a document that is not
// stored, a format this version lacks. Nothing was rendered or written.
class ImpresionRechazada : public ReportError
{
public:
    using ReportError::ReportError;
};
