#pragma once

#include <QString>

// User passwords as Argon2id hashes in their self-describing "$argon2id$..." text form.
class PasswordHash
{
public:
    static QString hash(const QString &password);
    // A stored hash of another algorithm or variant is verified too: it matches only when this
    // program can check it and the password is right, never by its text.
    static bool verify(const QString &stored, const QString &password);
    // True for anything in a hash format ("$" identifier "$" ...), whatever its algorithm or
    // variant; false for a plain or enciphered password stored by earlier versions.
    static bool isHash(const QString &stored);
    // True when the stored text is no Argon2id hash or was made with weaker settings than today's.
    static bool needsRehash(const QString &stored);
    // Hashes computed and verified by this process so far. Equal work on every path of a check
    // is what keeps its delay from telling which users exist.
    static qint64 computations();
};
