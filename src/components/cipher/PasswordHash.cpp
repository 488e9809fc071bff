/*
 * Wraps libsodium's password hashing. hash makes an Argon2id string at the interactive cost
 * limits, and verify checks a typed password against any stored string libsodium can read.
 * needsRehash compares a stored string against those same limits. Each call starts libsodium
 * first, and each hash or verify adds one to a process-wide counter that computations reads.
 */
#include "components/cipher/PasswordHash.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

#include "components/cipher/Sodium.h"

#include <atomic>
#include <sodium.h>

namespace {

// Atomic, so increments from concurrent calls are not lost.
std::atomic<qint64> computationCount{0};

}

QString PasswordHash::hash(const QString &password)
{
    Sodium::require();
    const QByteArray text = password.toUtf8();
    char stored[crypto_pwhash_STRBYTES];
    ++computationCount;
    // A failure ends the program through qFatal, so hash never returns an empty or partial string.
    if (crypto_pwhash_str_alg(stored, text.constData(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        qFatal("No hay memoria suficiente para calcular el resumen de la contraseña");
    return QString::fromLatin1(stored);
}

bool PasswordHash::verify(const QString &stored, const QString &password)
{
    Sodium::require();
    const QByteArray text = password.toUtf8();
    ++computationCount;
    return crypto_pwhash_str_verify(stored.toLatin1().constData(), text.constData(), text.size()) == 0;
}

bool PasswordHash::isHash(const QString &stored)
{
    // The modular crypt format: "$argon2id$", "$argon2i$", "$2b$" and their kin.
    static const QRegularExpression format(QStringLiteral("^\\$[A-Za-z0-9-]+\\$"));
    return format.match(stored).hasMatch();
}

bool PasswordHash::needsRehash(const QString &stored)
{
    Sodium::require();
    // Text in no hash format needs rehashing without asking libsodium. A hash of another
    // algorithm, or one made with lower costs, makes crypto_pwhash_str_needs_rehash answer
    // nonzero.
    return !isHash(stored)
        || crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0;
}

qint64 PasswordHash::computations()
{
    return computationCount;
}
