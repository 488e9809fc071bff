#pragma once

#include <QString>

// The installed version and the per-user marker that remembers the last version whose
// components were registered for this user.
class RegistroVersion
{
public:
    RegistroVersion(const QString &applicationDir, const QString &userConfigDir, const QString &userName);

    QString versionFile() const;   // version.ini beside the application folder
    QString markerFile() const;    // "Orvik_version_" + user + ".ini" in the user's config folder
    // CurrentVersion of section VersionInfo; empty when the file or the key is missing.
    QString Version() const;
    // True when the user has no marker or the marker holds another version.
    bool NeedRegister() const;
    // Copies the shared version file over the user's marker; errors are ignored.
    void CopiarVersionUsuario() const;

    static QString UsuarioSistema();

private:
    static QString versionOf(const QString &iniFile);

    QString m_applicationDir;
    QString m_userConfigDir;
    QString m_userName;
};
