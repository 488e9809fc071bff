#pragma once

#include <QString>
#include <optional>

class Connection;

// A user's stored password: Argon2id hashes of the password as typed and in small letters.
// Older installations stored it plain or enciphered; such a value still matches, and is replaced
// by the hashes at the next successful login.
class ClaveUsuario
{
public:
    struct Comprobacion
    {
        bool coincide = false;
        // The password exactly as the user chose it, when the stored forms tell it: not when
        // only its small-letter hash matched.
        std::optional<QString> original;
    };

    // exacta: letter case counts. Anything stored in a hash format is only ever verified as a
    // hash: typing the stored text itself never matches.
    static Comprobacion comprobar(const QString &password, const QString &passwordMinusculas, const QString &tecleada, bool exacta);
    static bool coincide(const QString &password, const QString &passwordMinusculas, const QString &tecleada, bool exacta)
    {
        return comprobar(password, passwordMinusculas, tecleada, exacta).coincide;
    }
    // For an alias that does not exist: the same hashing work as a wrong password of one that
    // does, so that the delay of the answer does not tell which aliases exist.
    static void comprobarSinUsuario(const QString &tecleada, bool exacta);
    // Makes ahead the hashes comprobarSinUsuario checks against, so that even the first unknown
    // alias costs no more than a known one.
    static void prepararSinUsuario();

    // After a match: replaces stored forms that are no hash, or hashes made with weaker settings,
    // by today's hashes of the password as the user chose it, never of a letter-case variant of it.
    static void renovar(const Connection &conexion, int usuario, const QString &password, const QString &passwordMinusculas,
                        const Comprobacion &comprobacion, const QString &tecleada);
    // Stores the hashes of a new password (the date of the last change stays as it is).
    static void guardarHashes(const Connection &conexion, int usuario, const QString &clave);
};
