/*
 * Checks PasswordHash, which builds salted libsodium password hashes, verifies passwords against
 * them and tells stored hashes from older stored passwords. The suite hashes one password once and
 * keeps the result in a static that every test reads. The tests cover exact-match verification,
 * fresh salt on each hash, whether a stored value is a hash, and whether it needs rehashing. Plain
 * text, clsCifrado output, hashes of other algorithms and hashes made with minimum libsodium
 * limits are all checked.
 */
#include "components/cipher/PasswordHash.h"

#include "components/cipher/clsCifrado.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

// The non-ASCII letters make the upper-case and lower-case variants below differ from the
// original.
const QString Password = QStringLiteral("Ñandú-2024€");

class PasswordHashTest : public testing::Test
{
protected:
    // Hashing costs 64 MiB and a noticeable moment: one hash serves every test.
    static void SetUpTestSuite() { stored = new QString(PasswordHash::hash(Password)); }
    static void TearDownTestSuite() { delete stored; }

    static QString *stored;
};

// Set in SetUpTestSuite and freed in TearDownTestSuite, so it is only valid while the suite runs.
QString *PasswordHashTest::stored = nullptr;

TEST_F(PasswordHashTest, AcceptsOnlyTheExactPassword)
{
    EXPECT_TRUE(PasswordHash::verify(*stored, Password));
    // Near misses: a case change, an added space, a dropped last character, the empty string, and
    // the hash itself used as the password.
    for (const QString &wrong : {Password.toLower(), Password.toUpper(), Password + u' ', Password.chopped(1), QString(),
                                 *stored}) {
        SCOPED_TRACE(wrong.toStdString());
        EXPECT_FALSE(PasswordHash::verify(*stored, wrong));
    }
}

TEST_F(PasswordHashTest, SamePasswordHashesDifferentlyEachTime)
{
    const QString again = PasswordHash::hash(Password);
    // Each hash gets a new salt, so two hashes of the same password differ, yet both verify.
    EXPECT_NE(again, *stored);
    EXPECT_TRUE(PasswordHash::verify(again, Password));
}

TEST_F(PasswordHashTest, TellsHashesFromLegacyPasswords)
{
    EXPECT_TRUE(PasswordHash::isHash(*stored));
    EXPECT_FALSE(PasswordHash::needsRehash(*stored));
    // Stored passwords in the older forms: plain text, text encrypted with the default key, and
    // empty. None is a hash, so all must be rehashed, and none verifies even against itself.
    const QStringList legacy = {Password, clsCifrado::Cifrar(Password, clsCifrado::ClavePredeterminada()), QString()};
    for (const QString &text : legacy) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(PasswordHash::isHash(text));
        EXPECT_TRUE(PasswordHash::needsRehash(text));
        EXPECT_FALSE(PasswordHash::verify(text, text));
    }
}

TEST_F(PasswordHashTest, HashesOfOtherAlgorithmsAreNeverReadAsText)
{
    // An Argon2i hash of "Secreta1", an Argon2d one and a bcrypt one, which this program cannot check.
    const QString argon2i = QStringLiteral("$argon2i$v=19$m=8,t=3,p=1$Oll+vW5P63rOUahQgY5EEA$YAESGBSzJAHXUkUTLZ3mOR4a7moUVPPE5hcKlg9StVY");
    EXPECT_TRUE(PasswordHash::verify(argon2i, QStringLiteral("Secreta1")));
    const QStringList others = {argon2i, QStringLiteral("$argon2d$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA"),
                                QStringLiteral("$2b$10$N9qo8uLOickgx2ZMRZoMyeIjZAgcfl7p92ldGxad68LJZdL17lhWy")};
    for (const QString &text : others) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(PasswordHash::isHash(text));
        EXPECT_TRUE(PasswordHash::needsRehash(text));
        EXPECT_FALSE(PasswordHash::verify(text, text));
    }
}

TEST_F(PasswordHashTest, HashesMadeWithWeakerSettingsNeedARehash)
{
    char weak[crypto_pwhash_STRBYTES];
    const QByteArray text = Password.toUtf8();
    // This builds a real Argon2id hash at libsodium's minimum operation and memory limits, which
    // is weaker than PasswordHash's own settings.
    ASSERT_EQ(crypto_pwhash_str_alg(weak, text.constData(), text.size(), crypto_pwhash_OPSLIMIT_MIN,
                                    crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13),
              0);
    // libsodium's hash string is plain ASCII, so Latin-1 decoding keeps it intact.
    const QString stored = QString::fromLatin1(weak);
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, Password));
    EXPECT_TRUE(PasswordHash::needsRehash(stored));
}

}
