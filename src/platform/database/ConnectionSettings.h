#pragma once

#include "platform/database/Engine.h"

#include <QString>
#include <optional>

// Where a logical connection lives. Written as a target text:
//   "sqlite:/path/file.db" or a plain path  -> embedded SQLite file
//   "postgresql://user@host:port/database?schema=contabilidad" -> PostgreSQL
// The password is never part of the text that is shown or logged.
struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString path;          // SQLite file
    QString host;          // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;        // accounting data: attached file name (SQLite) or schema (PostgreSQL)
    int connectTimeoutSeconds = 15;
    int commandTimeoutSeconds = 30;

    static std::optional<ConnectionSettings> parse(const QString &target);
    QString toTarget() const;                 // without the password
    bool sameServerDatabase(const ConnectionSettings &other) const;
    static bool isValidIdentifier(const QString &name);
};
