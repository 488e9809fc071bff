/*
 * Exercises the start-up sequence Arranque::Main against a real schema on each engine, with a
 * scripted StartupUi standing in for every window. Each fixture test seeds two companies, one user
 * whose group is granted both, runtime and ordinary parameter values, a version file and one saved
 * connection profile. It then calls start() and checks the returned Fin value, the exit codes
 * handed to the exit callback, the dialogs shown and the rows left in the database. FakeStartupUi
 * records what Arranque asked of it, so a test can later close the main window itself. Separate
 * plain tests cover the per-version registration marker and the ConnectionProfiles helpers.
 */
#include "startup/Arranque.h"
#include "startup/CambioClave.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "platform/database/Routines.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/ManualClock.h"
#include "platform/settings/SettingsStore.h"
#include "startup/StartupRoutines.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The same key is given to every ConnectionProfiles that writes and to the Arranque environment
// that reads, so profiles saved here can be read back at start-up.
const QString cipherKey = QStringLiteral("clave de pruebas");

// Answers every password-change request with false without showing anything, which keeps that
// window out of these tests.
class NoPasswordChange : public DialogoCambioClave
{
public:
    bool mostrar(clsEmpresa &, const Connection &, int) override { return false; }
};

// The start-up windows, scripted: each login attempt answers from a queue.
class FakeStartupUi : public StartupUi
{
public:
    DialogService &dialogos() override { return dialogs; }
    DialogoCambioClave &cambioClave() override { return passwordChange; }
    // Counts calls so RegistroComponentesTest can check that registration is offered only when
    // expected, and returns whatever result the test scripted.
    bool registrarComponentes() override
    {
        ++registrations;
        return registrationResult;
    }
    // Records the list Arranque offered; leaving chosenProfile empty acts as cancelling the
    // choice, which the choice-marker test expects to end start-up with exit code 0.
    std::optional<QString> elegirPerfil(const QStringList &perfiles, const QString &) override
    {
        offeredProfiles = perfiles;
        return chosenProfile;
    }
    // An exhausted queue and a queued nullopt both return nullopt, which the tests treat as the
    // user cancelling the login.
    std::optional<Login> pedirLogin(const Sesion &) override
    {
        ++loginsShown;
        if (logins.isEmpty())
            return std::nullopt;
        return logins.takeFirst();
    }
    // Keeps the close callback instead of running it, so a test can advance the clock first and
    // then call closeMain; mainUser stays 0 when the session has no user.
    void mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar) override
    {
        mainShownForCompany = codigoEmpresa;
        mainUser = sesion.usuario ? sesion.usuario->Codigo() : 0;
        closeMain = std::move(alCerrar);
    }

    ScriptedDialogService dialogs;
    NoPasswordChange passwordChange;
    int registrations = 0;
    bool registrationResult = true;
    std::optional<QString> chosenProfile;
    QStringList offeredProfiles;
    // Each entry answers one pedirLogin call, in order.
    QList<std::optional<Login>> logins;
    int loginsShown = 0;
    int mainShownForCompany = 0;
    int mainUser = 0;
    std::function<void()> closeMain;
};

class ArranqueTest : public EngineTest
{
protected:
    // The base SetUp must run first because it provides db, and routines and schema must exist
    // before the inserts. User 5 ('ana', password 'secreta') belongs to group 1, which both
    // companies grant. Parameter 1 is flagged Runtime with per-company values 7 and 8, parameter 2
    // is not, so tests can tell which values start-up wipes.
    void SetUp() override
    {
        EngineTest::SetUp();
        StartupRoutines::registrar();
        db->installSchema();
        const auto &c = db->main;
        c.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno'), (2, 'Dos')"));
        c.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, Nombre) VALUES (5, 'ana', 'secreta', 'Ana')"));
        c.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 1)"));
        c.execute(QStringLiteral("INSERT INTO SGD_Empresas_Grupos (Cod_Empresa, Cod_Grupo) VALUES (1, 1), (2, 1)"));
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave, Runtime) VALUES (1, 'UsuarioActual', 1), (2, 'Decimales_Pvp', 0)"));
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) "
                                 "VALUES (1, 1, '7'), (2, 1, '8'), (1, 2, '3'), (2, 2, '2')"));

        // The application folder handed to Arranque; version.ini is written one level above it, in
        // the temporary folder itself.
        QDir().mkpath(dir.filePath(QStringLiteral("app")));
        QFile version(dir.filePath(QStringLiteral("version.ini")));
        version.open(QIODevice::WriteOnly);
        version.write("[VersionInfo]\nCurrentVersion=3.2.1\n");
        version.close();
        // This is the profile that tests without a choice marker expect start-up to open.
        writeProfile(QStringLiteral("Zelvorin"));
    }

    void TearDown() override
    {
        // Arranque is destroyed before the base class tears the test database down, so nothing it
        // holds outlives that database.
        arranque.reset();
        EngineTest::TearDown();
    }

    void writeProfile(const QString &key)
    {
        // ASSERT_TRUE inside a void helper returns only from the helper, not from the calling
        // test.
        ASSERT_TRUE(ConnectionProfiles(profilesFile(), cipherKey).guardar(key, db->mainSettings(), db->accountingSettings()));
    }

    QString profilesFile() const { return dir.filePath(QStringLiteral("config/conexiones.ini")); }

    Arranque::Entorno entorno() const
    {
        // Positional fields: the application folder, the configuration folder, the user name
        // 'ana', the profiles file and the key. marcaEleccion() derives the choice-marker path
        // from this value.
        return {dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("config")), QStringLiteral("ana"), profilesFile(), cipherKey};
    }

    Arranque::Fin start()
    {
        // Each call replaces the previous Arranque, so one test can start several times; the exit
        // callback appends the code instead of ending the process.
        arranque = std::make_unique<Arranque>(ui, clock, entorno(), [this](int code) { exitCodes << code; });
        return arranque->Main();
    }

    int count(const QString &sql) const { return db->main.scalar(sql).toInt(); }
    // The third field is 1, the company that SessionRowsShowStartAndEndOnBothConnections later
    // sees passed to mostrarPrincipal.
    static StartupUi::Login login(const QString &password) { return {QStringLiteral("ana"), password, 1}; }

    QTemporaryDir dir;
    FakeStartupUi ui;
    // A fixed 08:30 start; session start and end times are compared against it.
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(8, 30))};
    QList<int> exitCodes;
    std::unique_ptr<Arranque> arranque;
};

TEST_P(ArranqueTest, ProfileWithoutDatabaseEndsSilently)
{
    SettingsStore store(profilesFile());
    // An empty BaseDatos value is expected to end start-up with code 0, before any dialog or
    // login.
    store.setValue(QStringLiteral("Zelvorin/BaseDatos"), QString());
    ASSERT_TRUE(store.sync());

    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    EXPECT_EQ(exitCodes, QList<int>{0});
    EXPECT_EQ(ui.dialogs.count(), 0);
    EXPECT_EQ(ui.loginsShown, 0);
}

TEST_P(ArranqueTest, ChoiceMarkerOffersTheProfilesAndCancellingEnds)
{
    writeProfile(QStringLiteral("Zelvorin_Tienda2"));
    // The marker only has to exist; its presence makes start-up call elegirPerfil with both saved
    // keys.
    QFile marker(entorno().marcaEleccion());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    EXPECT_EQ(ui.offeredProfiles, (QStringList{QStringLiteral("Zelvorin"), QStringLiteral("Zelvorin_Tienda2")}));
    EXPECT_EQ(exitCodes, QList<int>{0});
    EXPECT_EQ(ui.loginsShown, 0);

    // The second run on the same fixture picks the other profile, reaches the login, and the
    // session keeps the chosen key.
    ui.chosenProfile = QStringLiteral("Zelvorin_Tienda2");
    ui.logins = {StartupUi::Login{QStringLiteral("ana"), QStringLiteral("secreta"), 1}};
    EXPECT_EQ(start(), Arranque::Fin::Principal);
    EXPECT_EQ(arranque->sesion().perfil, QStringLiteral("Zelvorin_Tienda2"));
}

// After a successful login, only parameter 1 (flagged Runtime) loses its values: the 7 and 8 of
// both companies go, while the two values of parameter 2 remain.
TEST_P(ArranqueTest, RunTimeParameterValuesAreGoneForEveryCompany)
{
    ui.logins = {StartupUi::Login{QStringLiteral("ana"), QStringLiteral("secreta"), 1}};
    ASSERT_EQ(start(), Arranque::Fin::Principal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros_Valores WHERE IdPrm = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros_Valores WHERE IdPrm = 2")), 2);
}

TEST_P(ArranqueTest, FailingGenericArticleInitShowsTheMessageAndGoesOn)
{
    // Replaces the routine with one that throws; the test expects a single warning dialog, after
    // which the login still follows.
    Routines::add(QStringLiteral("GES_Almacen_Articulo_Generico_Init"), [](const Connection &, const QVariantMap &) -> QVariant {
        throw DatabaseError(QStringLiteral("sin artículo genérico"));
    });
    ui.logins = {StartupUi::Login{QStringLiteral("ana"), QStringLiteral("secreta"), 1}};

    EXPECT_EQ(start(), Arranque::Fin::Principal);
    ASSERT_EQ(ui.dialogs.count(), 1);
    EXPECT_TRUE(ui.dialogs.lastText().startsWith(QStringLiteral("No se ha podido conectar con el servidor de aplicaciones.Reinicie")));
    EXPECT_EQ(ui.dialogs.shown().last().title, QStringLiteral("¡ Atención !"));
    EXPECT_EQ(ui.loginsShown, 1);
}

TEST_P(ArranqueTest, SessionRowsShowStartAndEndOnBothConnections)
{
    ui.logins = {login(QStringLiteral("secreta"))};
    ASSERT_EQ(start(), Arranque::Fin::Principal);
    EXPECT_EQ(ui.mainShownForCompany, 1);
    EXPECT_EQ(ui.mainUser, 5);
    // One open row per connection, marked by the 1900 sentinel in Fin.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Cod_Usuario = 5 AND Fin = '1900-01-01 00:00:00'")), 2);

    // One hour later the end is expected at 09:30; closing the main window writes that end on both
    // rows, records one exit audit (Operacion 1) and exits with code 0.
    clock.advance(3600);
    ui.closeMain();
    EXPECT_EQ(exitCodes, QList<int>{0});
    ResultSet rows = db->main.query(QStringLiteral("SELECT Conexion, Inicio, Fin FROM SGD_Sesiones ORDER BY Conexion"));
    QStringList seen;
    while (rows.next()) {
        seen << rows.text(QStringLiteral("Conexion"));
        EXPECT_EQ(rows.dateTime(QStringLiteral("Inicio")), QDateTime(QDate(2026, 12, 13), QTime(8, 30)));
        EXPECT_EQ(rows.dateTime(QStringLiteral("Fin")), QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
    }
    // ORDER BY Conexion puts "contabilidad" before "principal".
    EXPECT_EQ(seen, (QStringList{QStringLiteral("contabilidad"), QStringLiteral("principal")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios_Auditoria WHERE Cod_Usuario = 5 AND Operacion = 1")), 1);
}

TEST_P(ArranqueTest, StartUpClosesTheRowsThatAKilledProgramLeftOpenOnThisWorkstation)
{
    // Starting /bin/true and waiting for it to finish yields a process id that no longer runs, so
    // rows carrying it look like ones left by a killed program on this host.
    QProcess matado;
    matado.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(matado.waitForStarted());
    const qint64 proceso = matado.processId();
    ASSERT_TRUE(matado.waitForFinished());
    // The day before the fixed clock; these rows are inserted with no Fin value.
    const QDateTime ayer(QDate(2026, 12, 12), QTime(10, 0));
    for (const char *conexion : {"principal", "contabilidad"})
        db->main.execute(QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio) "
                                        "VALUES (5, ?, 'Zelvorin 3.2.1', ?, ?, ?)"),
                         {Autenticacion::host(), proceso, QString::fromLatin1(conexion), ayer});

    ui.logins = {login(QStringLiteral("secreta"))};
    ASSERT_EQ(start(), Arranque::Fin::Principal);
    // Start-up is expected to close both stale rows at its own clock time, 08:30, and to set
    // FinNoOrdenado to 1, while its two new rows stay open with FinNoOrdenado 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Inicio < '2026-12-13' AND Fin = '2026-12-13 08:30:00' "
                                   "AND FinNoOrdenado = 1")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Fin = '1900-01-01 00:00:00' AND FinNoOrdenado = 0")), 2)
        << "this run's own rows";
}

TEST_P(ArranqueTest, LoginGetsThreeAttempts)
{
    using L = std::optional<StartupUi::Login>;
    struct Case
    {
        const char *name;
        QList<L> logins;
        Arranque::Fin fin;
        int shown;
    };
    // The cases run in turn on one fixture, each with a fresh Arranque. A wrong password followed
    // by a cancel shows the login 2 times; three wrong passwords show it 3 times and there is no
    // fourth; the right password on the third try reaches Principal with no exit code.
    const QList<Case> cases = {
        {"cancelado en el segundo intento", {login(QStringLiteral("mal")), std::nullopt}, Arranque::Fin::Terminado, 2},
        {"tres intentos fallidos", {login(QStringLiteral("a")), login(QStringLiteral("b")), login(QStringLiteral("c"))}, Arranque::Fin::Terminado, 3},
        {"acierta al tercero", {login(QStringLiteral("a")), login(QStringLiteral("b")), login(QStringLiteral("secreta"))}, Arranque::Fin::Principal, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.loginsShown = 0;
        ui.logins = c.logins;
        exitCodes.clear();
        EXPECT_EQ(start(), c.fin);
        EXPECT_EQ(ui.loginsShown, c.shown);
        EXPECT_EQ(exitCodes, c.fin == Arranque::Fin::Terminado ? QList<int>{0} : QList<int>{});
    }
    // Abandoned logins leave no exit audit and no open session behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios_Auditoria WHERE Operacion = 1")), 0);
    // The pair from the successful case, one row per connection.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones")), 2);
}

TEST_P(ArranqueTest, UnreachableDatabaseShowsTheConnectionMessage)
{
    // A file that is no database, or a database the server does not have.
    ConnectionSettings unreachable = db->mainSettings();
    // Both fields point at version.ini, a text file. On PostgreSQL the database name is what
    // matters, so it is replaced by one the server lacks. Either way the run must end with code 1
    // and the standard connection message.
    unreachable.path = unreachable.database = dir.filePath(QStringLiteral("version.ini"));
    if (unreachable.engine == Engine::PostgreSQL)
        unreachable.database = QStringLiteral("no_existe");
    ASSERT_TRUE(ConnectionProfiles(profilesFile(), cipherKey).guardar(QStringLiteral("Zelvorin"), unreachable, db->accountingSettings()));

    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    EXPECT_EQ(exitCodes, QList<int>{1});
    EXPECT_EQ(ui.dialogs.lastText(), Conexiones::mensajeConexion());
    EXPECT_EQ(ui.loginsShown, 0);
}

TEST_P(ArranqueTest, EmptyParameterCatalogueIsRefused)
{
    // With both the values and the catalogue removed, start-up must refuse with code 1 before any
    // login.
    db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores"));
    db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros"));

    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    EXPECT_EQ(exitCodes, QList<int>{1});
    EXPECT_TRUE(ui.dialogs.lastText().contains(QStringLiteral("catálogo de parámetros"))) << ui.dialogs.lastText().toStdString();
    EXPECT_EQ(ui.loginsShown, 0);
}

TEST_P(ArranqueTest, DatabaseOfANewerProgramIsRefused)
{
    // A schema version above the program's own must be refused; the runtime values still counting
    // 2 afterwards shows the cleanup never ran.
    db->main.execute(QStringLiteral("INSERT INTO Version_Esquema (Version, Descripcion) VALUES (999, 'futura')"));
    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    EXPECT_EQ(exitCodes, QList<int>{1});
    EXPECT_TRUE(ui.dialogs.lastText().contains(QStringLiteral("versión 999"))) << ui.dialogs.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros_Valores WHERE IdPrm = 1")), 2);
}

// Dropping SGD_Usuarios makes start-up fail only after its connections are open. Unlike a
// connection failure, this ends with code 0 and a generic error dialog. A support shortcut is
// written to the desktop only for the tool that exists.
TEST_P(ArranqueTest, ErrorAfterTheConnectionsOpenEndsInOrder)
{
    // The support tool exists: the error leaves its shortcuts on the desktop.
    QDir(dir.path()).mkpath(QStringLiteral("Comun/Soporte"));
    QFile tool(dir.filePath(QStringLiteral("Comun/Soporte/SoporteOrvik.exe")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    // Both variables are saved so they can be restored right after start-up; XDG_CONFIG_HOME is
    // put back only if it was non-empty, so a previously empty value stays unset.
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    qunsetenv("XDG_CONFIG_HOME");   // the desktop folder is then HOME/Desktop

    db->main.execute(QStringLiteral("DROP TABLE SGD_Usuarios"));
    EXPECT_EQ(start(), Arranque::Fin::Terminado);
    qputenv("HOME", home);
    if (!config.isEmpty())
        qputenv("XDG_CONFIG_HOME", config);

    EXPECT_EQ(exitCodes, QList<int>{0});
    ASSERT_GE(ui.dialogs.count(), 1);
    EXPECT_EQ(ui.dialogs.shown().last().title, QStringLiteral("Zelvorin:Main"));
    EXPECT_TRUE(ui.dialogs.lastText().startsWith(QStringLiteral("Ha ocurrido un error en la aplicación.")));
    EXPECT_EQ(ui.loginsShown, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("home/Desktop/Soporte Orvik.desktop"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("home/Desktop/Soporte Orvik TeamViewer.desktop")))) << "its tool is missing";
}

INSTANTIATE_ON_BOTH_ENGINES(ArranqueTest);

// Opening a missing SQLite file would create it empty: start-up names the missing one instead.
using ArranqueSqliteTest = ArranqueTest;

// Two cases: the main database file missing, and the accounting one missing. The message must name
// which database is missing and give its path, must not mention an upgrade, and the file must
// still not exist afterwards.
TEST_P(ArranqueSqliteTest, MissingDatabaseFileIsNamedAndNotCreated)
{
    const struct
    {
        bool mainMissing;
        const char *named;
    } cases[] = {{true, "principal"}, {false, "de contabilidad"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        ConnectionSettings main = db->mainSettings(), accounting = db->accountingSettings();
        ConnectionSettings &missing = c.mainMissing ? main : accounting;
        // The datos folder is never created, so the file cannot exist beforehand.
        missing.path = missing.database = dir.filePath(QStringLiteral("datos/perdida.db"));
        ASSERT_TRUE(ConnectionProfiles(profilesFile(), cipherKey).guardar(QStringLiteral("Zelvorin"), main, accounting));
        exitCodes.clear();

        EXPECT_EQ(start(), Arranque::Fin::Terminado);
        EXPECT_EQ(exitCodes, QList<int>{1});
        const QString message = ui.dialogs.lastText();
        EXPECT_TRUE(message.contains(QStringLiteral("base de datos ") + QString::fromLatin1(c.named))) << message.toStdString();
        EXPECT_TRUE(message.contains(missing.path)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("upgrade"))) << message.toStdString();
        EXPECT_FALSE(QFile::exists(missing.path));
        EXPECT_EQ(ui.loginsShown, 0);
    }
}

// Instantiated on SQLite only, since only that engine opens a database from a file path.
INSTANTIATE_TEST_SUITE_P(Engines, ArranqueSqliteTest, ::testing::Values(Engine::SQLite), engineName);

} // namespace

namespace {

// The steps trace the marker. 1.0 with no marker registers (1). The same version again skips (1).
// 1.1 is offered but fails (2), so the marker is not updated. 1.1 is then offered again and
// succeeds (3). A final 1.1 skips (3). The marker ends up as a per-user file in the configuration
// folder.
TEST(RegistroComponentesTest, RegistrationIsOfferedOncePerVersionAndUser)
{
    QTemporaryDir dir;
    // Writes version.ini into the temporary folder itself, while the app folder is a subfolder of
    // it; WriteOnly truncates the earlier contents.
    const auto writeVersion = [&](const char *version) {
        QFile file(dir.filePath(QStringLiteral("version.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[VersionInfo]\nCurrentVersion=") + version + "\n");
    };
    struct Step
    {
        const char *version;
        bool result;
        int expectedRegistrations;
    };
    // No marker, same version, failed registration kept for the next start, new version.
    const QList<Step> steps = {{"1.0", true, 1}, {"1.0", true, 1}, {"1.1", false, 2}, {"1.1", true, 3}, {"1.1", true, 3}};
    FakeStartupUi ui;
    const ManualClock clock(QDateTime(QDate(2026, 12, 13), QTime(8, 30)));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.version);
        writeVersion(step.version);
        ui.registrationResult = step.result;
        // Without a configured database start-up ends right after the registration and version steps.
        Arranque arranque(ui, clock,
                          {dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("config")), QStringLiteral("luis"),
                           dir.filePath(QStringLiteral("config/conexiones.ini")), cipherKey},
                          [](int) {});
        EXPECT_EQ(arranque.Main(), Arranque::Fin::Terminado);
        EXPECT_EQ(ui.registrations, step.expectedRegistrations);
        EXPECT_EQ(arranque.sesion().version, QString::fromLatin1(step.version));
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("config/Orvik_version_luis.ini"))));
}

TEST(ConnectionProfilesTest, AccountingKeyReplacesTheProductWordOnly)
{
    // Each exact occurrence of the product word becomes the accounting word, repeats included; the
    // lower-case spelling does not match, so that key comes back unchanged.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Zelvorin"), QStringLiteral("Lumbrat")},
        {QStringLiteral("Zelvorin_Tienda2"), QStringLiteral("Lumbrat_Tienda2")},
        {QStringLiteral("ZelvorinZelvorin"), QStringLiteral("LumbratLumbrat")},
        {QStringLiteral("zelvorin"), QStringLiteral("zelvorin")},
    };
    for (const auto &[main, accounting] : cases)
        EXPECT_EQ(ConnectionProfiles::claveContabilidad(main), accounting) << main.toStdString();
}

TEST(ConnectionProfilesTest, WritesOnlyIntoAProfilesFile)
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // A twenty-byte file beginning with the SQLite header text; the explicit length keeps the
    // embedded zero bytes.
    write("empresa.db", QByteArray("SQLite format 3\0\x10\x00\x01\x01", 20));
    write("perfiles.ini", "; perfiles\n[Zelvorin]\nBaseDatos=empresa\n");
    write("notas.ini", "Apuntes sueltos\nsin formato\n");
    // The dereference assumes parse accepts the file.
    const ConnectionSettings target = *ConnectionSettings::parse(dir.filePath(QStringLiteral("empresa.db")));
    const struct
    {
        const char *file;
        bool written;
    } cases[] = {{"empresa.db", false}, {"notas.ini", false}, {"perfiles.ini", true}, {"nuevo.ini", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        // A file that does not exist yet gives an empty before value.
        const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        EXPECT_EQ(ConnectionProfiles(path, cipherKey).guardar(QStringLiteral("Zelvorin_Tienda2"), target, target), c.written);
        EXPECT_EQ(ConnectionProfiles::problemaFichero(path).isEmpty(), c.written);
        if (!c.written) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before);
        }
    }
}

} // namespace
