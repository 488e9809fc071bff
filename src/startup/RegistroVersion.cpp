#include "startup/RegistroVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

RegistroVersion::RegistroVersion(const QString &applicationDir, const QString &userConfigDir, const QString &userName)
    : m_applicationDir(applicationDir), m_userConfigDir(userConfigDir), m_userName(userName)
{
}

QString RegistroVersion::versionFile() const
{
    return QDir::cleanPath(m_applicationDir + QStringLiteral("/../version.ini"));
}

QString RegistroVersion::markerFile() const
{
    return QDir(m_userConfigDir).filePath(QStringLiteral("Orvik_version_") + m_userName + QStringLiteral(".ini"));
}

QString RegistroVersion::versionOf(const QString &iniFile)
{
    // Read straight from the file: QSettings caches files within the process, and a version file
    // rewritten in the same second would go unnoticed.
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2).trimmed();
        else if (section.compare(QLatin1String("VersionInfo"), Qt::CaseInsensitive) == 0
                 && line.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("CurrentVersion"), Qt::CaseInsensitive) == 0)
            return line.section(QLatin1Char('='), 1).trimmed();
    }
    return {};
}

QString RegistroVersion::Version() const
{
    return versionOf(versionFile());
}

bool RegistroVersion::NeedRegister() const
{
    return !QFileInfo::exists(markerFile()) || versionOf(markerFile()) != Version();
}

void RegistroVersion::CopiarVersionUsuario() const
{
    if (!QFileInfo::exists(versionFile()))
        return;
    QDir().mkpath(m_userConfigDir);
    QFile::remove(markerFile());
    QFile::copy(versionFile(), markerFile());
}

QString RegistroVersion::UsuarioSistema()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}
