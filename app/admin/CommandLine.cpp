/*
 * Parses a command's words in one left-to-right pass against its Syntax, sorting each word into a
 * positional value, a flag, a single-value option or a fixed-length list option. The first word
 * that does not fit refuses the whole line. Each refusal puts the reason and then the syntax's
 * usage into problem and yields no CommandLine, so a caller gets either a fully checked line or
 * nothing.
 */
#include "admin/CommandLine.h"

#include <algorithm>

namespace {

// Any word starting with a dash counts as an option, even a negative number, so -5 cannot be the
// value of an option and a path starting with '-' has to be written as ./-path.
bool looksLikeOption(const QString &word)
{
    return word.startsWith(QLatin1Char('-'));
}

} // namespace

std::optional<CommandLine> CommandLine::parse(const QStringList &words, const Syntax &syntax, QString &problem)
{
    CommandLine line;
    // Every refusal appends the usage to the reason; std::nullopt converts to the empty optional
    // CommandLine that parse returns.
    const auto refuse = [&](const QString &why) {
        problem = why + QStringLiteral("\nUso: ") + syntax.usage;
        return std::nullopt;
    };
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (!looksLikeOption(word)) {
            // Positional values are taken in order, and one beyond the count the syntax names is
            // refused rather than ignored.
            if (line.m_positional.size() == syntax.positional.size())
                return refuse(QStringLiteral("Sobra el argumento \"%1\".").arg(word));
            line.m_positional << word;
        } else if (line.m_values.contains(word) || line.m_flags.contains(word) || line.m_lists.contains(word)) {
            // A second occurrence of a flag, value option or list option is refused instead of
            // overwriting the first.
            return refuse(QStringLiteral("La opción %1 aparece dos veces.").arg(word));
        } else if (syntax.flags.contains(word)) {
            line.m_flags << word;
        } else if (syntax.valueOptions.contains(word)) {
            // The value is the next word, which must exist and not look like an option, so in "--a
            // --b" the option --a is refused for lacking its value.
            if (i + 1 == words.size() || looksLikeOption(words.at(i + 1)))
                return refuse(QStringLiteral("Falta el valor de la opción %1.").arg(word));
            line.m_values.insert(word, words.at(++i));
        } else if (const auto list = std::find_if(syntax.listOptions.begin(), syntax.listOptions.end(),
                                                  [&word](const auto &option) { return option.first == word; });
                   list != syntax.listOptions.end()) {
            QStringList values;
            // A list option takes exactly its paired count: with n = 2, "--r x y z" takes x and y
            // and leaves z to be read as a positional value.
            while (values.size() < list->second && i + 1 < words.size() && !looksLikeOption(words.at(i + 1)))
                values << words.at(++i);
            if (values.size() < list->second)
                return refuse(QStringLiteral("La opción %1 lleva %2 valores.").arg(word).arg(list->second));
            line.m_lists.insert(word, values);
        } else {
            return refuse(QStringLiteral("Opción desconocida: %1 (una ruta que empieza por '-' se escribe ./%1).").arg(word));
        }
    }
    // Checked only after every word is read: with positional names A and B and one value given,
    // the message names B.
    if (line.m_positional.size() < syntax.positional.size())
        return refuse(QStringLiteral("Falta %1.").arg(syntax.positional.at(line.m_positional.size())));
    return line;
}
