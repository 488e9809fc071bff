/*
 * Wraps one QSettings INI file and remembers whether setValue or remove has left changes
 * unwritten. sync(), which the destructor also runs, writes them; when changes are pending it
 * first creates the folder and an owner-only file.
 */
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(iniPath, QSettings::IniFormat)
{
}

SettingsStore::~SettingsStore()
{
    sync();
}

QVariant SettingsStore::value(const QString &key, const QVariant &def) const
{
    return m_settings.value(key, def);
}

QString SettingsStore::text(const QString &key, const QString &def) const
{
    return m_settings.value(key, def).toString();
}

int SettingsStore::integer(const QString &key, int def) const
{
    bool isNumber = false;
    // The ok flag tells a stored non-number or a missing key from a real 0, so both of them give
    // def.
    const int number = m_settings.value(key).toInt(&isNumber);
    return isNumber ? number : def;
}

bool SettingsStore::contains(const QString &key) const
{
    return m_settings.contains(key);
}

QStringList SettingsStore::childGroups(const QString &group) const
{
    // The group cursor is restored afterwards, so later keys are read from the root again.
    m_settings.beginGroup(group);
    const QStringList groups = m_settings.childGroups();
    m_settings.endGroup();
    return groups;
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    m_pendingChanges = true;
}

void SettingsStore::remove(const QString &key)
{
    m_settings.remove(key);
    m_pendingChanges = true;
}

bool SettingsStore::sync()
{
    if (m_pendingChanges && !prepareFile())
        return false;
    m_settings.sync();
    // On failure m_pendingChanges stays set, so the next sync() prepares the file and tries again.
    if (m_settings.status() != QSettings::NoError)
        return false;
    m_pendingChanges = false;
    return true;
}

QString SettingsStore::path() const
{
    return m_settings.fileName();
}

// The file is made owner-only before QSettings writes into it: its atomic save keeps the
// permissions of the file it replaces, so the credentials are never readable by others, not even briefly.
bool SettingsStore::prepareFile() const
{
    QFile file(path());
    // Opening in Append mode creates a missing file without cutting an existing one.
    return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::Append)
           && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
