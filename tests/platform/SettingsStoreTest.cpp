/*
 * Tests the store that keeps settings in an INI file. Texts holding separators, quotes, line
 * breaks and INI syntax must read back unchanged, and whole numbers fall back to a default.
 * Removals persist after a reread. The file ends readable by its owner only, whether it is synced
 * explicitly or written on destruction. sync must report failure when the folder cannot be made or
 * written, and AppPaths must resolve under the XDG folders without creating anything.
 */
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the permission bits of the file, or 0 when stat fails, so a missing file never matches
// 0600.
mode_t fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class SettingsStoreTest : public testing::Test
{
protected:
    // Each test gets a fresh temporary folder, which is removed with the fixture.
    QString pathIn(const QString &relative) const { return folder.filePath(relative); }

    QTemporaryDir folder;
};

TEST_F(SettingsStoreTest, TextsSurviveAWriteAndARereadUnchanged)
{
    // Each text holds something INI syntax could change: equals signs, commas, quotes,
    // backslashes, edge spaces, a line break, a variant prefix, a comment mark, a group header and
    // an empty string.
    const QStringList texts = {
        QStringLiteral("Almacén Ñandú, S.L."),
        QStringLiteral("Driver={SQL};Server=central;Pwd=a=b"),
        QStringLiteral("comillas \"dobles\" y 'simples'"),
        QStringLiteral("uno, dos, tres"),
        QStringLiteral("  espacios a los lados  "),
        QStringLiteral("C:\\Zelvorin\\Rpt\\"),
        QStringLiteral("línea uno\nlínea dos"),
        QStringLiteral("@Variant(no es un variante)"),
        QStringLiteral("# no es un comentario"),
        QStringLiteral("[NoEsUnGrupo]"),
        QString(),
    };
    const QString path = pathIn(QStringLiteral("zelvorin.ini"));
    {
        SettingsStore store(path);
        // A slash in the key puts the value under a group whose name has a non-ASCII letter and a
        // space.
        for (qsizetype i = 0; i < texts.size(); ++i)
            store.setValue(QStringLiteral("Almacén Sur/Texto%1").arg(i), texts[i]);
        store.setValue(QStringLiteral("Perfiles/Oficina Central/Servidor"), QStringLiteral("central"));
        // The store is destroyed before the reread, so the second store sees only what reached the
        // file.
        ASSERT_TRUE(store.sync());
    }

    const SettingsStore reread(path);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const QString key = QStringLiteral("Almacén Sur/Texto%1").arg(i);
        EXPECT_TRUE(reread.contains(key));
        // The fallback appears only if the key were lost, so the empty text must come back as
        // empty and not as missing.
        EXPECT_EQ(reread.text(key, QStringLiteral("perdido")), texts[i]);
    }
    // childGroups with no argument gives the top-level groups; with a group it gives the groups
    // nested in it.
    EXPECT_EQ(reread.childGroups(), QStringList({QStringLiteral("Almacén Sur"), QStringLiteral("Perfiles")}));
    EXPECT_EQ(reread.childGroups(QStringLiteral("Perfiles")), QStringList({QStringLiteral("Oficina Central")}));
}

TEST_F(SettingsStoreTest, IntegerFallsBackToTheDefaultWhenTheTextIsNoNumber)
{
    SettingsStore store(pathIn(QStringLiteral("zelvorin.ini")));
    store.setValue(QStringLiteral("General/Puerto"), QStringLiteral("5433"));
    store.setValue(QStringLiteral("General/Copias"), QStringLiteral("dos"));
    store.setValue(QStringLiteral("General/Vacio"), QString());

    // 5433 parses. The word dos and the empty text are no numbers, and the missing key has no
    // text, so each of those returns its default.
    EXPECT_EQ(store.integer(QStringLiteral("General/Puerto"), 5432), 5433);
    EXPECT_EQ(store.integer(QStringLiteral("General/Copias"), 1), 1);
    EXPECT_EQ(store.integer(QStringLiteral("General/Vacio"), 1), 1);
    EXPECT_EQ(store.integer(QStringLiteral("General/Falta"), 7), 7);
}

TEST_F(SettingsStoreTest, RemovedKeysStayRemovedAfterAReread)
{
    const QString path = pathIn(QStringLiteral("conexiones.ini"));
    {
        SettingsStore store(path);
        store.setValue(QStringLiteral("Central/Usuario"), QStringLiteral("ana"));
        store.setValue(QStringLiteral("Central/Clave"), QStringLiteral("cifrada"));
        store.setValue(QStringLiteral("Sucursal/Usuario"), QStringLiteral("luis"));
        ASSERT_TRUE(store.sync());
        // Removing a group name removes every key under it, so Sucursal leaves childGroups.
        store.remove(QStringLiteral("Central/Clave"));
        store.remove(QStringLiteral("Sucursal"));
        ASSERT_TRUE(store.sync());
    }

    const SettingsStore reread(path);
    EXPECT_TRUE(reread.contains(QStringLiteral("Central/Usuario")));
    EXPECT_FALSE(reread.contains(QStringLiteral("Central/Clave")));
    EXPECT_EQ(reread.childGroups(), QStringList({QStringLiteral("Central")}));
}

// Profile files hold enciphered credentials: nobody but their owner may read them.
TEST_F(SettingsStoreTest, FileIsReadableByItsOwnerOnly)
{
    struct Case
    {
        const char *name;
        QString path;
        bool existsOpenToAll;
        bool syncExplicitly;
    };
    // Covers folders that must be created, an existing file at 0644 that must be tightened, and a
    // store that writes only when destroyed.
    const Case cases[] = {
        {"new file in a missing folder", pathIn(QStringLiteral("a/b/conexiones.ini")), false, true},
        {"existing file open to all", pathIn(QStringLiteral("abierto.ini")), true, true},
        {"written when the store goes away", pathIn(QStringLiteral("c/conexiones.ini")), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existsOpenToAll) {
            QFile file(c.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[General]\nEmpresa=1\n");
            file.close();
            // chmod sets the mode exactly, regardless of the umask, so the file really starts
            // readable by all.
            ASSERT_EQ(::chmod(QFile::encodeName(c.path).constData(), 0644), 0);
        }
        {
            SettingsStore store(c.path);
            store.setValue(QStringLiteral("Central/Clave"), QStringLiteral("cifrada"));
            if (c.syncExplicitly) {
                EXPECT_TRUE(store.sync());
            }
        }
        // After the store is gone the file must be 0600 in every case, and its value must still
        // read back.
        EXPECT_EQ(fileMode(c.path), mode_t(0600));
        EXPECT_EQ(SettingsStore(c.path).text(QStringLiteral("Central/Clave")), QStringLiteral("cifrada"));
    }
}

TEST_F(SettingsStoreTest, SyncFailsWhenTheFolderCannotBeMade)
{
    // A plain file with the folder's name makes that folder impossible to create.
    QFile blocker(pathIn(QStringLiteral("ocupado")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SettingsStore store(pathIn(QStringLiteral("ocupado/zelvorin.ini")));
    store.setValue(QStringLiteral("General/Empresa"), 1);
    EXPECT_FALSE(store.sync());
}

TEST_F(SettingsStoreTest, SyncFailsWhenTheFolderIsReadOnly)
{
    // root ignores folder permissions, so the failure could not be provoked.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString readOnly = pathIn(QStringLiteral("solo-lectura"));
    const QString path = readOnly + QStringLiteral("/zelvorin.ini");
    {
        SettingsStore store(path);
        store.setValue(QStringLiteral("General/Empresa"), 1);
        ASSERT_TRUE(store.sync());
    }
    // Takes write permission off the folder that already holds the file.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0500), 0);

    {
        SettingsStore store(path);
        store.setValue(QStringLiteral("General/Empresa"), 2);
        EXPECT_FALSE(store.sync());
    }
    ::chmod(QFile::encodeName(readOnly).constData(), 0700);
}

// Sets an environment variable for its own lifetime. On destruction it restores the previous
// value, or unsets the variable if it had none.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QString &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

TEST(AppPaths, FollowTheXdgFoldersAndCreateNothing)
{
    QTemporaryDir home;
    const EnvironmentVariable config("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    const EnvironmentVariable data("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));

    EXPECT_EQ(AppPaths::configDir(), home.filePath(QStringLiteral("config/zelvorin")));
    EXPECT_EQ(AppPaths::dataDir(), home.filePath(QStringLiteral("data/zelvorin")));
    EXPECT_EQ(AppPaths::installationSettingsPath(), home.filePath(QStringLiteral("config/zelvorin/zelvorin.ini")));
    EXPECT_EQ(AppPaths::profilesPath(), home.filePath(QStringLiteral("config/zelvorin/conexiones.ini")));
    // The temporary home stays empty, so computing the paths created no folder or file.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

} // namespace
