#pragma once

#include <QString>

// User passwords as Argon2id hashes in their self-describing "$argon2id$..." text form.
class PasswordHash
{
public:
    static QString hash(const QString &password);
    static bool verify(const QString &stored, const QString &password);
    // False for a plain or enciphered password stored by earlier versions.
    static bool isHash(const QString &stored);
    // True when the stored text is no hash or was made with weaker settings than today's.
    static bool needsRehash(const QString &stored);
};
