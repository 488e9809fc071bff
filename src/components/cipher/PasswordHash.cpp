#include "components/cipher/PasswordHash.h"

#include <QByteArray>
#include <QtGlobal>

#include "components/cipher/Sodium.h"

#include <sodium.h>

namespace {

const QString Argon2idPrefix = QStringLiteral("$argon2id$");

}

QString PasswordHash::hash(const QString &password)
{
    Sodium::require();
    const QByteArray text = password.toUtf8();
    char stored[crypto_pwhash_STRBYTES];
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
    return crypto_pwhash_str_verify(stored.toLatin1().constData(), text.constData(), text.size()) == 0;
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(Argon2idPrefix);
}

bool PasswordHash::needsRehash(const QString &stored)
{
    Sodium::require();
    return !isHash(stored)
        || crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0;
}
