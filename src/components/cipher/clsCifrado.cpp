/*
 * Seals text with libsodium's secretbox under a key hashed from a key text, and opens such text
 * again. Cifrar lays out a random nonce, the MAC and the ciphertext in one buffer, then encodes it
 * as the prefix plus unpadded base64url. Descifrar reverses each step and answers nothing at the
 * first one that fails. The key bytes live only in a SecretKey temporary for the length of one
 * libsodium call.
 */
#include "components/cipher/clsCifrado.h"

#include <QByteArray>
#include <QtGlobal>

#include "components/cipher/Sodium.h"

#include <sodium.h>

#include <array>

namespace {

const QString Prefix = QStringLiteral("z1:");
constexpr auto Base64Options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// The secretbox key is a hash of the key text, wiped when no longer needed.
class SecretKey
{
public:
    explicit SecretKey(const QString &clave)
    {
        const QByteArray text = clave.toUtf8();
        // An unkeyed generic hash sized to the secretbox key length, so a key text of any length
        // yields a key of the right size.
        crypto_generichash(m_bytes.data(), m_bytes.size(), reinterpret_cast<const unsigned char*>(text.constData()),
                           text.size(), nullptr, 0);
    }
    ~SecretKey() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    SecretKey(const SecretKey&) = delete;
    SecretKey &operator=(const SecretKey&) = delete;

    const unsigned char *data() const { return m_bytes.data(); }

private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> m_bytes{};
};

unsigned char *bytes(QByteArray &array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

}

QString clsCifrado::Cifrar(const QString &texto, const QString &clave)
{
    Sodium::require();
    const QByteArray plain = texto.toUtf8();
    // nonce || MAC || ciphertext
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    unsigned char *nonce = bytes(sealed);
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    // crypto_secretbox_easy writes the MAC and then the ciphertext right after the nonce, filling
    // the rest of sealed exactly.
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plain), plain.size(), nonce,
                          SecretKey(clave).data());
    return Prefix + QString::fromLatin1(sealed.toBase64(Base64Options));
}

std::optional<QString> clsCifrado::Descifrar(const QString &cifrado, const QString &clave)
{
    Sodium::require();
    if (!cifrado.startsWith(Prefix))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(cifrado.sliced(Prefix.size()).toLatin1(),
                                                        Base64Options | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &sealed = decoded.decoded;
    // Rejects anything that does not decode or is too short to hold a nonce and a MAC. An empty
    // text sealed by Cifrar is exactly that minimum, and it opens to an empty string.
    if (!decoded || sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const unsigned char *nonce = bytes(sealed);
    const unsigned char *box = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype boxSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(boxSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // A wrong key or an altered byte makes the MAC check fail, and nothing is returned.
    if (crypto_secretbox_open_easy(bytes(plain), box, boxSize, nonce, SecretKey(clave).data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

QString clsCifrado::ClavePredeterminada()
{
    return QStringLiteral("on mapleton = 7 skip");
}
