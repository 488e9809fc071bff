#pragma once

#include "platform/database/Bindings.h"

#include <QString>
#include <QStringList>

// The placeholders of a statement, found outside quoted text, quoted names and comments:
// positional `?` or named `:name`, never both (`::` is a cast, not a name). Named ones are
// turned into `?`, so every engine binds by position.
class SqlPlaceholders
{
public:
    explicit SqlPlaceholders(const QString &sql);

    int count() const { return m_count; }
    // The statement as the engine receives it.
    const QString &positionalSql() const { return m_positionalSql; }
    // The values in placeholder order; throws DatabaseError when they do not match the placeholders.
    QVariantList order(const Bindings &bindings) const;

private:
    QString m_sql;
    QString m_positionalSql;
    QStringList m_names;   // one per placeholder, in order, for named statements
    int m_count = 0;
};
