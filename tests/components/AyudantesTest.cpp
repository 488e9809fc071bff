/*
 * Checks two helpers: the expansion of account masks into account numbers, and the writing of
 * desktop shortcuts. The mask test runs a table of masks and numbers through
 * ExpandirMascaraCuenta. The shortcut tests share a fixture with a temporary directory, which
 * holds a target file and an empty folder for the shortcuts. CrearAcceso returns 52 when it
 * refuses and -1 when it writes the entry, and each test checks what it left on disk.
 */
#include "components/utilities/Ayudantes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each run of upper-case A or C takes the warehouse or customer number, zero-padded to the run's
// width and cut to its last digits. For example, 2 in AAA gives 002 and 1234 gives 234.
TEST(AyudantesTest, AccountMasksTakeZeroPaddedNumbers)
{
    struct Case
    {
        const char *mascara;
        int almacen;
        qint64 cliente;
        const char *cuenta;
    };
    const Case cases[] = {
        {"430AAACCCCC", 2, 123, "43000200123"},
        {"430AAACCCCC", 1234, 5, "43023400005"},   // a longer number keeps its last digits
        {"4300CCC", 0, 12345, "4300345"},
        {"70000000", 7, 9, "70000000"},            // no placeholder: unchanged
        {"43aaCC", 7, 9, "43aa09"},                // lower case is not a placeholder
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ayudantes::ExpandirMascaraCuenta(QString::fromLatin1(c.mascara), c.almacen, 0, 0, c.cliente, 0).toStdString(), c.cuenta)
            << c.mascara;
    // The third, fourth and sixth arguments fill FF, PP and EE, so 3, 45 and 6 give 7 + 03 + 45 +
    // 06 = "7034506".
    EXPECT_EQ(Ayudantes::ExpandirMascaraCuenta(QStringLiteral("7FFPPEE"), 0, 3, 45, 0, 6).toStdString(), "7034506");
}

// A target whose path needs quoting, and a folder to put shortcuts in.
class CrearAccesoTest : public testing::Test
{
protected:
    // An ASSERT failing here stops the test before its body runs. The target is created empty,
    // because only its existence matters to CrearAcceso.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("accesos")));
        QFile programa(destino);
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    }

    // Hidden files are listed too, so that a dot file left behind by a refused call still shows
    // up.
    QStringList accesos() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    // Members initialise in declaration order, so dir exists before these paths are built from it.
    // The space and the $ in the name force quoting and escaping in the Exec line.
    const QString destino = dir.filePath(QStringLiteral("mi programa$1"));
    const QString carpeta = dir.filePath(QStringLiteral("accesos"));
};

// Each case breaks one input: a target that is missing or is a folder, a missing folder, a name
// with a slash, or an empty name.
TEST_F(CrearAccesoTest, BadTargetFolderOrNameCreateNothing)
{
    struct Case
    {
        const char *what;
        QString descripcion;
        QString destino;
        QString carpeta;
    };
    const Case cases[] = {
        {"missing target", QStringLiteral("Zelvorin"), dir.filePath(QStringLiteral("no existe")), carpeta},
        {"folder as target", QStringLiteral("Zelvorin"), carpeta, carpeta},
        {"missing folder", QStringLiteral("Zelvorin"), destino, dir.filePath(QStringLiteral("no existe"))},
        {"name with a slash", QStringLiteral("../Zelvorin"), destino, carpeta},
        {"empty name", QString(), destino, carpeta},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ayudantes::CrearAcceso(c.descripcion, c.destino, c.carpeta, QString()), 52);
        EXPECT_TRUE(accesos().isEmpty()) << accesos().join(u',').toStdString();
    }
    // "../Zelvorin" resolved from the shortcut folder would land here, so this proves the slash
    // did not lead out of that folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Zelvorin.desktop"))));
}

// The old entry is longer than the new one, so exact equality with the expected text also proves
// the file was truncated.
TEST_F(CrearAccesoTest, WritesAnExecutableEntryOverAnOldOne)
{
    const QString fichero = carpeta + QStringLiteral("/Zelvorin 2%.desktop");
    QFile viejo(fichero);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("[Desktop Entry]\nName=Viejo acceso con un texto largo que no debe quedar\n");
    viejo.close();

    ASSERT_EQ(Ayudantes::CrearAcceso(QStringLiteral("Zelvorin 2%"), destino, carpeta,
                                     QStringLiteral(R"(--empresa "Mi Empresa" 50%)")),
              -1);

    QFile acceso(fichero);
    ASSERT_TRUE(acceso.open(QIODevice::ReadOnly));
    // In Exec, the target is quoted with its $ backslash-escaped, and every argument is split out
    // and quoted. A quoted phrase stays as one argument, and % is doubled to %%. Name, Comment,
    // Icon and Path keep the text as given.
    const QString esperado = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Zelvorin 2%\n"
                                            "Comment=Zelvorin 2%\n"
                                            "Exec=\"%1/mi programa\\\\$1\" \"--empresa\" \"Mi Empresa\" \"50%%\"\n"
                                            "Icon=%1/mi programa$1\n"
                                            "Path=%1\n"
                                            "Terminal=false\n")
                                 .arg(dir.path());
    EXPECT_EQ(QString::fromUtf8(acceso.readAll()).toStdString(), esperado.toStdString());
    // Only the owner's execute bit is required.
    EXPECT_TRUE(acceso.permissions() & QFileDevice::ExeOwner);
}

TEST_F(CrearAccesoTest, DesktopIsTheUsersDesktopFolderCreatedWhenMissing)
{
    // Point the user's folders into the temporary directory for this test only.
    const QByteArray home = qgetenv("HOME");
    // The old values are kept so they can be put back before any assertion, because a failing
    // ASSERT would return with the environment still changed.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toLocal8Bit());
    // With XDG_CONFIG_HOME unset, the desktop location is derived from the redirected HOME.
    qunsetenv("XDG_CONFIG_HOME");
    const QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const int resultado = Ayudantes::CrearAcceso(QStringLiteral("Zelvorin"), destino, QStringLiteral("Desktop"), QString());
    qputenv("HOME", home);
    // A variable that was unset before is left unset.
    if (!config.isNull())
        qputenv("XDG_CONFIG_HOME", config);

    // This guards against the desktop resolving outside the temporary directory, which would make
    // the check below touch the real desktop. The desktop folder does not exist beforehand, so
    // finding the file there shows it was created.
    ASSERT_TRUE(escritorio.startsWith(dir.path())) << escritorio.toStdString();
    EXPECT_EQ(resultado, -1);
    EXPECT_TRUE(QFile::exists(escritorio + QStringLiteral("/Zelvorin.desktop")));
}

} // namespace
