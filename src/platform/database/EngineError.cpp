/*
 * Turns a QSqlError into a DatabaseError. The engine's database text is kept, or its general text
 * when that is empty. A native error code listed in the table replaces the message with its
 * Spanish text, while the engine text stays alongside.
 */
#include "platform/database/EngineError.h"

#include <QSqlError>

namespace {

struct TextoError
{
    // Compared as exact text with QSqlError::nativeErrorCode().
    const char *codigo;   // PostgreSQL's SQL state, or SQLite's extended result code
    const char *texto;
};

constexpr const char *ClaveRepetida = "Ya existe un registro con la misma clave.";

// Several codes may share one message: a repeated key reads the same on both engines.
constexpr TextoError Textos[] = {
    {"22003", "Un valor numérico sobrepasa el máximo que admite la base de datos."},
    {"22001", "Un texto es más largo de lo que admite su campo en la base de datos."},
    {"23505", ClaveRepetida},
    {"2067", ClaveRepetida},   // SQLITE_CONSTRAINT_UNIQUE
    {"1555", ClaveRepetida},   // SQLITE_CONSTRAINT_PRIMARYKEY
};

}

DatabaseError engineError(const QSqlError &error, const QString &statement)
{
    const QString database = error.databaseText().trimmed();
    const QString engine = database.isEmpty() ? error.text().trimmed() : database;
    const QString codigo = error.nativeErrorCode();
    // The first matching code wins; a code not listed leaves the engine text as the message
    // itself.
    for (const TextoError &texto : Textos) {
        if (codigo == QLatin1String(texto.codigo))
            return DatabaseError(QString::fromUtf8(texto.texto), statement, engine);
    }
    return DatabaseError(engine, statement);
}
