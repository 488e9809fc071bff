#pragma once

#include <QString>
#include <stdexcept>

// An amount that arithmetic cannot give: a result beyond the range, or a division by zero.
// Reading such a result as 0 would hide a wrong total, so it is an error.
class CurrencyError : public std::runtime_error
{
public:
    explicit CurrencyError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
