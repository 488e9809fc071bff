/*
 * Keeps routines in one registry keyed by their lower-cased names. add replaces any routine with
 * the same name, and call finds it whatever the case or throws.
 */
#include "platform/database/Routines.h"

#include "platform/database/DatabaseError.h"

#include <QHash>

namespace {

QHash<QString, Routines::Routine> &registry()
{
    // A function-local static is built on first use, so registration at start-up never meets an
    // unbuilt map.
    static QHash<QString, Routines::Routine> routines;
    return routines;
}

} // namespace

void Routines::add(const QString &name, Routine routine)
{
    registry().insert(name.toLower(), std::move(routine));
}

QVariant Routines::call(const Connection &connection, const QString &name, const QVariantMap &params)
{
    const auto found = registry().constFind(name.toLower());
    if (found == registry().constEnd())
        throw DatabaseError(QStringLiteral("No existe el procedimiento %1.").arg(name));
    return (*found)(connection, params);
}
