/*
 * Records each message or prompt in order, counts Critical messages as errors, and answers with
 * the default button or as cancelled.
 */
#include "admin/ConsoleDialogs.h"

DialogButton ConsoleDialogs::message(const QString &text, const QString &, DialogIcon icon, DialogButtons, DialogButton defaultButton)
{
    m_messages << text;
    if (icon == DialogIcon::Critical)
        ++m_errors;
    return defaultButton;
}

std::optional<QString> ConsoleDialogs::input(const QString &prompt, const QString &, const QString &, bool)
{
    m_messages << prompt;
    return std::nullopt;
}
