/*
 * Builds each path from Qt's writable per-user generic config or data location plus the program
 * folder; the three INI files all sit in the config folder, so they share configDir().
 */
#include "platform/settings/AppPaths.h"

#include <QStandardPaths>

namespace {

const QString programFolder = QStringLiteral("/zelvorin");

} // namespace

QString AppPaths::configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + programFolder;
}

QString AppPaths::dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + programFolder;
}

QString AppPaths::installationSettingsPath()
{
    return configDir() + QStringLiteral("/zelvorin.ini");
}

QString AppPaths::profilesPath()
{
    return configDir() + QStringLiteral("/conexiones.ini");
}

QString AppPaths::userSettingsPath()
{
    return configDir() + QStringLiteral("/usuario.ini");
}
