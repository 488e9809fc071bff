#pragma once

#include <QSettings>
#include <QStringList>
#include <QVariant>

// One INI file of settings. Keys take their group as "Grupo/Clave".
// The file is readable by its owner only: profile files hold enciphered credentials.
class SettingsStore
{
public:
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();   // writes what is still pending

    QVariant value(const QString &key, const QVariant &def = {}) const;
    QString text(const QString &key, const QString &def = {}) const;
    int integer(const QString &key, int def = 0) const;   // def also when the stored text is no number
    bool contains(const QString &key) const;
    QStringList childGroups(const QString &group = {}) const;

    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Writes pending changes; false when the file could not be written.
    bool sync();
    QString path() const;

private:
    bool prepareFile() const;

    mutable QSettings m_settings;   // beginGroup/endGroup move a cursor, they change nothing
    bool m_pendingChanges = false;
};
