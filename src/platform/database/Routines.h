#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class Connection;

// The procedures and functions that the program calls by name, written once in C++ so that
// they behave alike on every engine. Each subsystem registers its own at start-up.
class Routines
{
public:
    using Routine = std::function<QVariant(const Connection &, const QVariantMap &)>;

    static void add(const QString &name, Routine routine);
    static QVariant call(const Connection &connection, const QString &name, const QVariantMap &params);
};
