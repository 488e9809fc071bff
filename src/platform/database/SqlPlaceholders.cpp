/*
 * Scans a statement's text once, outside quoted text and comments, to find its `?` or `:name`
 * placeholders, and builds the text the engine receives: each name becomes `?` and each comment
 * becomes one space. The names are kept in order, repeats included. order() uses them to turn
 * named values into the positional list the engine binds, or to check plain positional values
 * against the count. Both the constructor and order() throw DatabaseError on a mismatch.
 */
#include "platform/database/SqlPlaceholders.h"

#include "platform/database/DatabaseError.h"

#include <QSet>

namespace {

// A name cannot start with a digit, so `:1` is left in the text as it is.
bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The index just past a quoted part or comment that starts at i, or i when none starts there.
qsizetype pastQuotedOrComment(const QString &sql, qsizetype i)
{
    const QChar c = sql.at(i);
    const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside is the quote itself, and the scan simply goes on past it.
        const qsizetype end = sql.indexOf(c, i + 1);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == u'-' && next == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

} // namespace

SqlPlaceholders::SqlPlaceholders(const QString &sql) : m_sql(sql)
{
    int positional = 0;
    // How much of sql is already in m_positionalSql; text is appended only at a comment or a name,
    // and once more after the loop.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype past = pastQuotedOrComment(sql, i);
        if (past != i) {
            // Comments are left out of what the engine receives: the Qt drivers look for
            // placeholders in them.
            if (sql.at(i) == u'-' || sql.at(i) == u'/') {
                m_positionalSql += QStringView(sql).mid(copied, i - copied);
                m_positionalSql += u' ';
                copied = past;
            }
            i = past;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == u'?') {
            ++positional;
            ++i;
        } else if (c == u':' && i + 1 < sql.size() && sql.at(i + 1) == u':') {
            i += 2;
        } else if (c == u':' && i + 1 < sql.size() && startsName(sql.at(i + 1))) {
            // Example: `WHERE a = :id AND b = :id` records id twice and becomes `WHERE a = ? AND b
            // = ?`, so count() is 2 and order() repeats the one value.
            qsizetype end = i + 1;
            while (end < sql.size() && continuesName(sql.at(end)))
                ++end;
            m_names << sql.mid(i + 1, end - i - 1);
            m_positionalSql += QStringView(sql).mid(copied, i - copied);
            m_positionalSql += u'?';
            copied = i = end;
        } else {
            ++i;
        }
    }
    if (positional > 0 && !m_names.isEmpty())
        throw DatabaseError(QStringLiteral("La sentencia mezcla marcadores ? y :nombre."), sql);
    m_positionalSql += QStringView(sql).mid(copied);
    m_count = positional + int(m_names.size());
}

QVariantList SqlPlaceholders::order(const Bindings &bindings) const
{
    if (!bindings.byName()) {
        if (!m_names.isEmpty() && !bindings.values().isEmpty())
            throw DatabaseError(QStringLiteral("La sentencia usa marcadores con nombre y recibió valores por posición."), m_sql);
        if (bindings.values().size() != m_count)
            throw DatabaseError(QStringLiteral("La sentencia espera %1 valores y recibió %2.")
                                    .arg(m_count).arg(bindings.values().size()), m_sql);
        return bindings.values();
    }
    // A statement with no placeholders passes here with named bindings; any name supplied then
    // fails below as unused.
    if (m_names.isEmpty() && m_count > 0)
        throw DatabaseError(QStringLiteral("La sentencia usa marcadores ? y recibió valores con nombre."), m_sql);
    QVariantList ordered;
    for (const QString &name : m_names) {
        const auto found = bindings.named().constFind(name);
        if (found == bindings.named().constEnd())
            throw DatabaseError(QStringLiteral("Falta el valor de :%1.").arg(name), m_sql);
        ordered << *found;
    }
    // A set because a name may occur more than once in m_names; every supplied name must match
    // some placeholder.
    const QSet<QString> used(m_names.cbegin(), m_names.cend());
    for (auto it = bindings.named().constBegin(); it != bindings.named().constEnd(); ++it) {
        if (!used.contains(it.key()))
            throw DatabaseError(QStringLiteral("El valor :%1 no corresponde a ningún marcador.").arg(it.key()), m_sql);
    }
    return ordered;
}
