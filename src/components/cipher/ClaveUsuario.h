#pragma once

#include <QString>

class Clock;
class Connection;

// A user's stored password: Argon2id hashes of the password as typed and in small letters.
// Older installations stored it plain or enciphered; such a value still matches, and is replaced
// by the hashes at the next successful login.
class ClaveUsuario
{
public:
    // exacta: letter case counts. A stored hash is only ever verified: typing the stored text
    // itself never matches.
    static bool coincide(const QString &password, const QString &passwordMinusculas, const QString &tecleada, bool exacta);
    // Stores the hashes of a password the user has just proved to know (the date of the last
    // change stays as it is).
    static void guardarHashes(const Connection &conexion, int usuario, const QString &clave);
};
