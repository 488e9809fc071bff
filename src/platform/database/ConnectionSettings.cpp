#include "platform/database/ConnectionSettings.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

std::optional<ConnectionSettings> ConnectionSettings::parse(const QString &target)
{
    ConnectionSettings s;
    const QString text = target.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    if (text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"))) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return std::nullopt;
        s.engine = Engine::PostgreSQL;
        s.host = url.host();
        // 5432 applies only when the URL gives no port.
        s.port = url.port(5432);
        // Drops the leading slash, so the path /ventas becomes the database ventas.
        s.database = url.path().mid(1);
        s.user = url.userName();
        s.password = url.password();
        const QUrlQuery query(url);
        s.schema = query.queryItemValue(QStringLiteral("schema"));
        if (s.database.isEmpty() || (!s.schema.isEmpty() && !isValidIdentifier(s.schema)))
            return std::nullopt;
        return s;
    }

    s.engine = Engine::SQLite;
    // Strips the 7 characters of "sqlite:"; a plain path is taken as is.
    s.path = text.startsWith(QLatin1String("sqlite:")) ? text.mid(7) : text;
    // The last occurrence is used, and 8 is the length of "#schema=".
    // "sqlite:/d/e.db#schema=conta" gives the path /d/e.db and the schema conta.
    const int hash = s.path.lastIndexOf(QLatin1String("#schema="));
    if (hash >= 0) {
        s.schema = s.path.mid(hash + 8);
        s.path.truncate(hash);
        if (!isValidIdentifier(s.schema))
            return std::nullopt;
    }
    if (s.path.isEmpty())
        return std::nullopt;
    // For SQLite the database is the path, so sameServerDatabase compares files.
    s.database = s.path;
    return s;
}

QString ConnectionSettings::toTarget() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("sqlite:") + path + (schema.isEmpty() ? QString() : QStringLiteral("#schema=") + schema);
    // The password is never set on the URL.
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(port);
    url.setUserName(user);
    url.setPath(QLatin1Char('/') + database);
    if (!schema.isEmpty())
        url.setQuery(QStringLiteral("schema=") + schema);
    return url.toString();
}

bool ConnectionSettings::sameServerDatabase(const ConnectionSettings &other) const
{
    return engine == other.engine && host == other.host && port == other.port && database == other.database;
}

bool ConnectionSettings::isValidIdentifier(const QString &name)
{
    // At most 63 characters, starting with a letter or underscore, then letters, digits or
    // underscores.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return identifier.match(name).hasMatch();
}
