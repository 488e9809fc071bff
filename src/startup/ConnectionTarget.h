#pragma once

#include "platform/database/ConnectionSettings.h"

#include <optional>

// Target texts as people type them or profiles keep them, read strictly: a text with a scheme
// other than sqlite: or postgresql:// is refused instead of becoming a file name. And the checks
// that keep a command from creating or damaging a SQLite file it was not meant to touch.
class ConnectionTarget
{
public:
    // The settings of text, or std::nullopt with the reason in problem (the text itself is not
    // repeated: it may hold a password).
    static std::optional<ConnectionSettings> parse(const QString &text, QString &problem);

    // Which SQLite file of the pair is missing, and where it was looked for: opening it would
    // create it empty. Empty when both exist, and for PostgreSQL.
    static QString missingDatabase(const ConnectionSettings &main, const ConnectionSettings &accounting);
    // Why an existing file at target is not a SQLite database that may be opened: any other file
    // is refused before a byte is written. Empty for a database, an empty or missing file, and PostgreSQL.
    static QString notADatabase(const ConnectionSettings &target);
};
