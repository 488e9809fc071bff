#include "admin/ConsoleDialogs.h"

DialogButton ConsoleDialogs::message(const QString &text, const QString &, DialogIcon, DialogButtons, DialogButton defaultButton)
{
    m_messages << text;
    return defaultButton;
}

std::optional<QString> ConsoleDialogs::input(const QString &prompt, const QString &, const QString &, bool)
{
    m_messages << prompt;
    return std::nullopt;
}
