#pragma once

#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>

// The words after a command: positional values and --options, checked against what the command
// accepts, so that an unknown option or a missing value is refused instead of read as a file name.
class CommandLine
{
public:
    struct Syntax
    {
        QString usage;             // shown when the words do not fit
        QStringList positional;    // names of the values, in order
        QStringList valueOptions;  // --name VALUE
        QStringList flags;         // --name
        QList<std::pair<QString, int>> listOptions;   // --name VALUE1 … VALUEn, n values
    };

    // The words read against syntax, or std::nullopt with the reason in problem.
    static std::optional<CommandLine> parse(const QStringList &words, const Syntax &syntax, QString &problem);

    QString at(int index) const { return m_positional.value(index); }
    QString value(const QString &option) const { return m_values.value(option); }
    // The values of a list option; empty when it was not given.
    QStringList values(const QString &option) const { return m_lists.value(option); }
    bool has(const QString &flag) const { return m_flags.contains(flag); }

private:
    QStringList m_positional;
    QHash<QString, QString> m_values;
    QHash<QString, QStringList> m_lists;
    QStringList m_flags;
};
