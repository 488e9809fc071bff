/*
 * Reads target texts strictly before handing them to ConnectionSettings::parse, and checks SQLite
 * files before they are opened. parse accepts no scheme, sqlite:, or postgresql/postgres followed
 * by "://", and refuses anything else with the usage text. missingDatabase and notADatabase report
 * the file a command must not create or overwrite.
 */
#include "startup/ConnectionTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString usage = QStringLiteral("Use la ruta de un fichero SQLite (sqlite:RUTA si la ruta lleva ':') "
                                     "o postgresql://usuario@servidor:puerto/base.");

// A scheme has two letters at least, so that a drive letter is still a path.
QString schemeOf(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    return scheme.match(text).captured(1);
}

} // namespace

std::optional<ConnectionSettings> ConnectionTarget::parse(const QString &text, QString &problem)
{
    const QString trimmed = text.trimmed();
    const QString scheme = schemeOf(trimmed);
    const bool postgres = scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres");
    // "postgresql:base" without "//" is refused here instead of being read as a file name.
    if (!scheme.isEmpty() && scheme != QLatin1String("sqlite") && !(postgres && trimmed.startsWith(scheme + QLatin1String("://")))) {
        problem = QStringLiteral("El destino empieza por \"%1:\", que no es un tipo de base de datos conocido. ").arg(scheme) + usage;
        return std::nullopt;
    }
    const auto settings = ConnectionSettings::parse(trimmed);
    if (!settings)
        problem = QStringLiteral("Falta el destino o no es válido. ") + usage;
    return settings;
}

QString ConnectionTarget::missingDatabase(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // The main database is checked first, so when both files are missing only it is reported.
    for (const auto &[target, which] : {std::pair{&main, "principal"}, std::pair{&accounting, "de contabilidad"}})
        if (target->engine == Engine::SQLite && !QFileInfo::exists(target->path))
            return QStringLiteral("No existe la base de datos %1: se buscó en %2.")
                .arg(QLatin1String(which), QFileInfo(target->path).absoluteFilePath());
    return {};
}

QString ConnectionTarget::notADatabase(const ConnectionSettings &target)
{
    const QFileInfo info(target.path);
    // An empty regular file is let through, like a missing one.
    if (target.engine != Engine::SQLite || !info.exists() || (info.isFile() && info.size() == 0))
        return {};
    QFile file(target.path);
    // The first 16 bytes must match the SQLite file header, including its trailing NUL. A shorter
    // file fails this test.
    if (info.isFile() && file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16))
        return {};
    return QStringLiteral("%1 no es una base de datos SQLite: no se modifica.").arg(info.absoluteFilePath());
}
