/*
 * Tests clsCifrado's Cifrar and Descifrar under the default key. Texts must decipher back
 * unchanged, and enciphered text must carry a z1: prefix and no character that needs quoting.
 * Repeated calls must differ, and any other key, damaged input or foreign text must give an empty
 * optional rather than a wrong text. The last test carries the result through an INI file written
 * and reread with QSettings.
 */
#include "components/cipher/clsCifrado.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString Clave = clsCifrado::ClavePredeterminada();

// Covers the empty text, accented and currency characters, quotes, separators, characters outside
// the basic plane, line breaks and tabs, and a 1000-character run.
const QStringList Textos = {
    QString(),
    QStringLiteral("contraseña"),
    QStringLiteral("€100 al contado"),
    QStringLiteral("it's \"quoted\""),
    QStringLiteral("a=b;c=d"),
    QStringLiteral("Server=central;Database=zelvorin;Uid=ventas;Pwd='p w=1';"),
    QStringLiteral("cuatro bytes: 😀 𝄞"),
    QStringLiteral("línea uno\nlínea dos\t fin "),
    QString(1000, u'x'),
};

TEST(clsCifradoTest, DeciphersWhatItEnciphered)
{
    for (const QString &texto : Textos) {
        SCOPED_TRACE(texto.left(40).toStdString());
        const QString cifrado = clsCifrado::Cifrar(texto, Clave);
        // value_or turns a refused decipher into a visible mismatch instead of dereferencing an
        // empty optional.
        EXPECT_EQ(clsCifrado::Descifrar(cifrado, Clave).value_or(QStringLiteral("<nada>")).toStdString(),
                  texto.toStdString());
    }
}

TEST(clsCifradoTest, OutputNeedsNoQuotingInIniFilesOrSql)
{
    for (const QString &texto : Textos) {
        SCOPED_TRACE(texto.left(40).toStdString());
        const QString cifrado = clsCifrado::Cifrar(texto, Clave);
        EXPECT_TRUE(cifrado.startsWith(QStringLiteral("z1:")));
        // These are the characters an INI value, a connection string or an SQL literal would force
        // to be quoted or escaped.
        for (QChar forbidden : QStringLiteral("=;'\" \n\t,\\"))
            EXPECT_FALSE(cifrado.contains(forbidden)) << cifrado.toStdString();
    }
}

TEST(clsCifradoTest, SameTextGivesDifferentResultsThatBothDecipher)
{
    const QString texto = QStringLiteral("contraseña");
    const QString first = clsCifrado::Cifrar(texto, Clave);
    const QString second = clsCifrado::Cifrar(texto, Clave);
    // Equal input giving unequal output means each call varies its result, and both results must
    // still decipher.
    EXPECT_NE(first, second);
    EXPECT_EQ(clsCifrado::Descifrar(first, Clave), texto);
    EXPECT_EQ(clsCifrado::Descifrar(second, Clave), texto);
}

TEST(clsCifradoTest, AnotherKeyCannotDecipher)
{
    const QString cifrado = clsCifrado::Cifrar(QStringLiteral("secreto"), Clave);
    for (const QString &otra : {QString(), Clave.toUpper(), Clave + u' ', QStringLiteral("on mapleton = 7 skiq")}) {
        SCOPED_TRACE(otra.toStdString());
        EXPECT_FALSE(clsCifrado::Descifrar(cifrado, otra).has_value());
    }
}

TEST(clsCifradoTest, DamagedOrForeignTextsAreRefused)
{
    const QString cifrado = clsCifrado::Cifrar(QStringLiteral("secreto"), Clave);
    QString flipped = cifrado;
    const qsizetype middle = cifrado.size() / 2;
    // Swaps the middle character for another, picking B when it already is A, so the text always
    // changes.
    flipped[middle] = flipped[middle] == u'A' ? u'B' : u'A';

    // A flipped character, a cut tail, a missing prefix, another version prefix, extra trailing
    // data, an empty body, invalid characters, an inserted equals sign, plain text and the empty
    // text must all be refused.
    const QStringList damaged = {
        flipped,
        cifrado.chopped(4),
        cifrado.mid(3),
        QStringLiteral("z2:") + cifrado.mid(3),
        cifrado + QStringLiteral("AAAA"),
        QStringLiteral("z1:"),
        QStringLiteral("z1:!!!!"),
        QStringLiteral("z1:") + cifrado.mid(3).insert(8, u'='),
        QStringLiteral("secreto"),
        QString(),
    };
    for (const QString &texto : damaged) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_FALSE(clsCifrado::Descifrar(texto, Clave).has_value());
    }
}

TEST(clsCifradoTest, SurvivesAnIniFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("perfil.ini"));
    const QString texto = QStringLiteral("Server=central;Pwd='a=b; ñ€'");
    const QString cifrado = clsCifrado::Cifrar(texto, Clave);
    {
        // This writer lives only in the inner block, so the value below is read back from the file
        // by a separate QSettings.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Conexion/Password"), cifrado);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    const QSettings reread(path, QSettings::IniFormat);
    const QString stored = reread.value(QStringLiteral("Conexion/Password")).toString();
    EXPECT_EQ(stored, cifrado);
    EXPECT_EQ(clsCifrado::Descifrar(stored, Clave), texto);
}

}
