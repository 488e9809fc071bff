#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "admin/TerminalEcho.h"
#include "support/TestDatabase.h"
#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "platform/services/ManualClock.h"
#include "platform/settings/SettingsStore.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

class AdminCommandsTest : public EngineTest
{
protected:
    int run(const QStringList &arguments, const QString &input = {}) { return ejecutarAdmin(clock, arguments, out, err, input); }

    // A target that is not the open test database: the commands open their own sessions.
    QString target() const { return db->mainSettings().toTarget(); }
    QString accountingTarget() const { return db->accountingSettings().toTarget(); }
    QStringList withTargets(const QString &command) const
    {
        return {command, target(), QStringLiteral("--contabilidad"), accountingTarget()};
    }
    int count(const QString &sql) const { return db->main.scalar(sql).toInt(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(AdminCommandsTest, InitThenDemoGivesTheDemoInstallation)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT TipoImpuesto) FROM Almacenes WHERE Cod_Empresa = 1")), 2);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros")), 150);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT v.Valor FROM Empresas_Parametros_Valores v JOIN Empresas_Parametros p ON p.Id = v.IdPrm "
                                             "WHERE v.Cod_Empresa = 1 AND p.Id = 88")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(db->accounting.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db->accounting.table(QStringLiteral("Formas_Pago"))).toInt(), 3);

    ResultSet admin = db->main.query(QStringLiteral("SELECT u.Password, g.CodGrupo FROM SGD_Usuarios u "
                                                    "JOIN SGD_Usuarios_Grupos g ON g.CodUsuario = u.Codigo WHERE u.Alias = ?"),
                                     {QStringLiteral("demo")});
    ASSERT_TRUE(admin.next());
    EXPECT_TRUE(PasswordHash::verify(admin.text(QStringLiteral("Password")), QStringLiteral("demo")));
    EXPECT_EQ(admin.integer(QStringLiteral("CodGrupo")), 1);
}

TEST_P(AdminCommandsTest, CommandsRefuseWhatWouldOverwriteData)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(run(withTargets(QStringLiteral("init"))), AdminCommands::Refused);
    EXPECT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Failed);
    EXPECT_TRUE(err.contains(QStringLiteral("ya tiene empresas"))) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 2);

    EXPECT_EQ(run(withTargets(QStringLiteral("upgrade"))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios")), 3);
}

TEST_P(AdminCommandsTest, PasswordIsReadFromTheInputAndStoredHashed)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();
    // A locked account, named in other letters than stored, as the login finds it.
    db->main.execute(QStringLiteral("UPDATE SGD_Usuarios SET IntentosAut = 2, FechaBloqueo = ? WHERE Alias = 'ventas'"),
                     {clock.now().addSecs(600)});
    const QStringList args = {QStringLiteral("password"), target(), QStringLiteral("VENTAS"), QStringLiteral("--contabilidad"), accountingTarget()};

    EXPECT_EQ(run(args, QStringLiteral("Nueva'Clave;Ñ\n")), AdminCommands::Ok) << err.toStdString();
    ResultSet user = db->main.query(QStringLiteral("SELECT Password, PasswordMinusculas, IntentosAut, FechaBloqueo FROM SGD_Usuarios "
                                                   "WHERE Alias = 'ventas'"));
    ASSERT_TRUE(user.next());
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("Password")), QStringLiteral("Nueva'Clave;Ñ")));
    // The small-letter form is renewed too: the old password no longer opens the account.
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("PasswordMinusculas")), QStringLiteral("nueva'clave;ñ")));
    EXPECT_EQ(user.integer(QStringLiteral("IntentosAut")), 0);
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaBloqueo")), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(out.contains(QStringLiteral("Nueva")));

    EXPECT_EQ(run(args, QStringLiteral("\n")), AdminCommands::Refused);
    QStringList unknown = args;
    unknown[2] = QStringLiteral("nadie");
    EXPECT_EQ(run(unknown, QStringLiteral("x\n")), AdminCommands::Failed);
}

TEST_P(AdminCommandsTest, DatabaseOfAnotherProgramIsRefusedUntouched)
{
    db->main.execute(QStringLiteral("CREATE TABLE Facturas (Numero INTEGER)"));
    for (const char *command : {"init", "demo", "upgrade"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run(withTargets(QString::fromLatin1(command))), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QStringLiteral("otro programa"))) << err.toStdString();
        EXPECT_EQ(db->main.tableCount(), 1);
        EXPECT_EQ(db->accounting.tableCount(), 0);
    }
}

TEST_P(AdminCommandsTest, UpgradeCompletesAnEmptyParameterCatalogue)
{
    db->installSchema();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros")), 0);
    EXPECT_EQ(run(withTargets(QStringLiteral("upgrade"))), AdminCommands::Ok) << err.toStdString();
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros")), 150);
}

// Every early refusal of generate, facturar and imprimir, as the cases of
// tests/data/admin/rechazos/casos.json give them: the command line, its exit code and the start of
// what it says. None of them writes anything: data and files are as they were after each.
TEST_P(AdminCommandsTest, EarlyRefusalsGiveTheirExitCodeAndSayWhy)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
    ASSERT_EQ(run(withTargets(QStringLiteral("generate")) + QStringList{"--articulos", "40", "--clientes", "6", "--proveedores", "3"}),
              AdminCommands::Ok)
        << err.toStdString();
    ASSERT_EQ(run(withTargets(QStringLiteral("generate")) + QStringList{"--albaranes", "1", "--lineas", "2"}), AdminCommands::Ok)
        << err.toStdString();
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2025, 1)"));
    // The report templates are in the program's resources.
    db->main.execute(QStringLiteral("UPDATE Empresas SET Ruta = ? WHERE Codigo = 1"), {QStringLiteral(ZELVORIN_SOURCE_DIR "/resources")});
    QTemporaryDir carpeta;
    ASSERT_TRUE(QFile::link(carpeta.filePath(QStringLiteral("destino.pdf")), carpeta.filePath(QStringLiteral("enlace.pdf"))));
    const auto estado = [&] {
        QStringList hay;
        for (const char *tabla : {"Articulos", "Clientes", "Albaranes_F", "Facturas", "Temp_FactExt", "SGD_Sesiones", "Numeracion_Documentos"})
            hay << QStringLiteral("%1 %2").arg(QLatin1String(tabla)).arg(count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)));
        return hay + QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList antes = estado();

    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/admin/rechazos/casos.json"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << datos.fileName().toStdString();
    const QJsonArray casos = QJsonDocument::fromJson(datos.readAll()).object().value(QStringLiteral("casos")).toArray();
    ASSERT_FALSE(casos.isEmpty());
    const auto poner = [&](QString texto) { return texto.replace(QStringLiteral("{CARPETA}"), carpeta.path()); };
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("nombre")).toString().toStdString());
        QStringList orden;
        for (const QJsonValue &palabra : caso.value(QStringLiteral("orden")).toArray())
            orden << poner(palabra.toString());
        if (orden.contains(QStringLiteral("{DESTINO}"))) {
            orden.replace(orden.indexOf(QStringLiteral("{DESTINO}")), target());
            orden << QStringLiteral("--contabilidad") << accountingTarget();
        }
        const QJsonObject parametros = caso.value(QStringLiteral("parametros")).toObject();
        const auto quitar = [&](const QString &clave) {
            db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores WHERE Cod_Empresa = 1"
                                            " AND IdPrm = (SELECT Id FROM Empresas_Parametros WHERE Clave = ?)"),
                             {clave});
        };
        for (auto parametro = parametros.begin(); parametro != parametros.end(); ++parametro) {
            quitar(parametro.key());
            db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor)"
                                            " SELECT 1, Id, ? FROM Empresas_Parametros WHERE Clave = ?"),
                             {parametro.value().toString(), parametro.key()});
        }
        EXPECT_EQ(run(orden), caso.value(QStringLiteral("codigo")).toInt()) << (out + err).toStdString();
        const QString dicho = err.isEmpty() ? out : err;
        const QString esperado = poner(caso.value(QStringLiteral("mensaje")).toString());
        EXPECT_TRUE(dicho.startsWith(esperado)) << "dice:     " << dicho.toStdString() << "\nesperado: " << esperado.toStdString();
        for (auto parametro = parametros.begin(); parametro != parametros.end(); ++parametro)
            quitar(parametro.key());
        EXPECT_EQ(estado(), antes);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(AdminCommandsTest);

TEST(AdminProfileTest, SecretsAreEncipheredAndTheAccountingKeyFollowsTheMainKey)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString file = dir.filePath(QStringLiteral("conexiones.ini"));
    QString out, err, input = QStringLiteral("s3cr3t0-BD\n");
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    const ManualClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const int code = AdminCommands(outStream, errStream, inStream, clock)
                         .run({QStringLiteral("profile"), file, QStringLiteral("postgresql://gestion@db.local:5433/empresa"),
                               QStringLiteral("--perfil"), QStringLiteral("Zelvorin_Tienda2"), QStringLiteral("--pedir-clave")});
    ASSERT_EQ(code, AdminCommands::Ok) << err.toStdString();

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    EXPECT_FALSE(content.contains("s3cr3t0")) << content.constData();
    EXPECT_FALSE(content.contains("gestion"));

    const SettingsStore store(file);
    const QString key = clsCifrado::ClavePredeterminada();
    EXPECT_EQ(clsCifrado::Descifrar(store.text(QStringLiteral("Zelvorin_Tienda2/Clave")), key), QStringLiteral("s3cr3t0-BD"));
    EXPECT_EQ(store.text(QStringLiteral("Zelvorin_Tienda2/BaseDatos")), QStringLiteral("empresa"));
    EXPECT_EQ(clsCifrado::Descifrar(store.text(QStringLiteral("Lumbrat_Tienda2/CadenaConexion")), key),
              QStringLiteral("postgresql://gestion@db.local:5433/empresa?schema=contabilidad"));
    qunsetenv("XDG_CONFIG_HOME");
}


// Commands run in a folder of their own (the current one), where every file they must not
// create or change is watched; the installation settings live elsewhere.
class AdminFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        qunsetenv("XDG_CONFIG_HOME");
    }

    int run(const QStringList &arguments, const QByteArray &input = {})
    {
        QByteArray bytes = input;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QTextStream in(&buffer);
        return run(arguments, in);
    }
    int run(const QStringList &arguments, QTextStream &in)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out), errStream(&err);
        return AdminCommands(outStream, errStream, in, clock).run(arguments);
    }

    // Every file and folder under the current folder with its content.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            found.insert(QDir(folder.path()).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return found;
    }
    static void createDatabase(const QString &path)
    {
        ConnectionSettings settings;
        settings.path = settings.database = path;
        Connection(DatabaseSession::open(settings)).execute(QStringLiteral("CREATE TABLE Facturas (Numero INTEGER)"));
    }
    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString secretIn(const QString &file, const QString &key) const
    {
        return clsCifrado::Descifrar(SettingsStore(file).text(QStringLiteral("Zelvorin/Clave")), key).value_or(QStringLiteral("<no se descifra>"));
    }

    QTemporaryDir folder, config;
    QString previousFolder;
    const ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_F(AdminFilesTest, NoCommandWritesOverAFileItDoesNotExpect)
{
    const QStringList profile = {QStringLiteral("profile"), QStringLiteral("conexiones.ini"), QStringLiteral("sqlite:nueva.db")};
    ASSERT_EQ(run(profile), AdminCommands::Ok) << err.toStdString();
    createDatabase(QStringLiteral("empresa.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("empresa.db"), QStringLiteral("perfiles.ini")));
    write(QStringLiteral("binario.ini"), QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00", 9));
    write(QStringLiteral("notas.db"), "No es una base de datos.\n");

    const QList<QStringList> cases = {
        {QStringLiteral("profile"), QStringLiteral("empresa.db"), QStringLiteral("conexiones.ini")},   // arguments swapped
        {QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("nueva.db")},
        {QStringLiteral("profile"), QStringLiteral("binario.ini"), QStringLiteral("nueva.db")},
        {QStringLiteral("profile"), QStringLiteral("otro.ini"), QStringLiteral("conexiones.ini")},
        {QStringLiteral("init"), QStringLiteral("conexiones.ini")},
        {QStringLiteral("init"), QStringLiteral("notas.db")},
        {QStringLiteral("init"), QStringLiteral("empresa.db")},   // another program's database
        {QStringLiteral("demo"), QStringLiteral("empresa.db")},
        {QStringLiteral("upgrade"), QStringLiteral("empresa.db"), QStringLiteral("--contabilidad"), QStringLiteral("notas.db")},
    };
    const auto before = files();
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run(arguments), AdminCommands::Refused);
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(files(), before);
    }

    // A profiles file is updated.
    EXPECT_EQ(run(profile + QStringList{QStringLiteral("--perfil"), QStringLiteral("Zelvorin_Tienda2")}), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(SettingsStore(QStringLiteral("conexiones.ini")).childGroups().size(), 4);
}

TEST_F(AdminFilesTest, MissingDatabaseIsNamedAndNeverCreated)
{
    createDatabase(QStringLiteral("empresa.db"));
    const struct
    {
        QStringList arguments;
        const char *named;
        const char *path;
    } cases[] = {
        {{QStringLiteral("upgrade"), QStringLiteral("falta.db")}, "principal", "falta.db"},
        {{QStringLiteral("password"), QStringLiteral("falta.db"), QStringLiteral("ana")}, "principal", "falta.db"},
        {{QStringLiteral("upgrade"), QStringLiteral("empresa.db")}, "de contabilidad", "empresa_contabilidad.db"},
        {{QStringLiteral("password"), QStringLiteral("empresa.db"), QStringLiteral("ana")}, "de contabilidad", "empresa_contabilidad.db"},
    };
    const auto before = files();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(run(c.arguments, "Clave-nueva\n"), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QStringLiteral("base de datos ") + QString::fromLatin1(c.named))) << err.toStdString();
        EXPECT_TRUE(err.contains(folder.filePath(QString::fromLatin1(c.path)))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("upgrade"))) << err.toStdString();
        EXPECT_EQ(files(), before);
    }
}

TEST_F(AdminFilesTest, UnknownOptionsAndSchemesAreRefused)
{
    const QList<QStringList> cases = {
        {QStringLiteral("init"), QStringLiteral("--demo")},
        {QStringLiteral("demo"), QStringLiteral("--demo")},
        {QStringLiteral("init"), QStringLiteral("http://servidor/empresa")},
        {QStringLiteral("init"), QStringLiteral("mysql://gestion@servidor/empresa")},
        {QStringLiteral("init"), QStringLiteral("postgres:/gestion@servidor/empresa")},
        {QStringLiteral("init"), QStringLiteral("postgresq://gestion@servidor/empresa")},
        {QStringLiteral("init"), QStringLiteral("postgresql://sin-base")},
        {QStringLiteral("init"), QStringLiteral("empresa.db"), QStringLiteral("--contabilida"), QStringLiteral("cont.db")},
        {QStringLiteral("init"), QStringLiteral("empresa.db"), QStringLiteral("--contabilidad")},
        {QStringLiteral("init"), QStringLiteral("empresa.db"), QStringLiteral("--contabilidad"), QStringLiteral("ftp://servidor/cont")},
        {QStringLiteral("upgrade"), QStringLiteral("empresa.db"), QStringLiteral("otra.db")},
        {QStringLiteral("password"), QStringLiteral("empresa.db")},
        {QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("http://servidor/empresa")},
        {QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("empresa.db"), QStringLiteral("--pedir-clave"), QStringLiteral("x")},
        {QStringLiteral("init")},
        {QStringLiteral("borrar"), QStringLiteral("empresa.db")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run(arguments, "Clave\n"), AdminCommands::Refused);
        EXPECT_FALSE(err.isEmpty());
        EXPECT_EQ(files(), (QMap<QString, QByteArray>{}));
    }
}

// Whatever is typed as a destination of a command that needs an existing database, nothing
// appears in the current folder and nothing elsewhere is opened for writing.
TEST_F(AdminFilesTest, HostileDestinationsAreRefusedAndCreateNothing)
{
    QFile data(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/hostile-strings.txt"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly | QIODevice::Text));
    int tried = 0;
    while (!data.atEnd()) {
        QString line = QString::fromUtf8(data.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(run({QStringLiteral("upgrade"), line}), AdminCommands::Refused) << err.toStdString();
        EXPECT_EQ(files(), (QMap<QString, QByteArray>{}));
        ++tried;
    }
    EXPECT_GT(tried, 0);
}

TEST_F(AdminFilesTest, PasswordInAUrlIsRefused)
{
    const QString url = QStringLiteral("postgresql://gestion:Secreta1@127.0.0.1:1/empresa");
    const QList<QStringList> cases = {
        {QStringLiteral("init"), url},
        {QStringLiteral("password"), url, QStringLiteral("ana")},
        {QStringLiteral("profile"), QStringLiteral("perfiles.ini"), url},
        {QStringLiteral("init"), QStringLiteral("empresa.db"), QStringLiteral("--contabilidad"), url},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run(arguments), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QStringLiteral("PGPASSWORD")) && err.contains(QStringLiteral("--pedir-clave"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Secreta1")));
        EXPECT_EQ(files(), (QMap<QString, QByteArray>{}));
    }
}

TEST_F(AdminFilesTest, ProfileWarnsWhenTheCipherKeyIsTheDefault)
{
    const QStringList profile = {QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("postgresql://gestion@servidor/empresa"),
                                 QStringLiteral("--pedir-clave")};
    ASSERT_EQ(run(profile, "Clave-BD\n"), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Aviso: Cifrado/Clave"))) << err.toStdString();
    EXPECT_EQ(secretIn(QStringLiteral("perfiles.ini"), clsCifrado::ClavePredeterminada()), QStringLiteral("Clave-BD"));

    SettingsStore installation(config.filePath(QStringLiteral("zelvorin/zelvorin.ini")));
    installation.setValue(QStringLiteral("Cifrado/Clave"), QStringLiteral("clave de esta instalación"));
    ASSERT_TRUE(installation.sync());
    ASSERT_EQ(run(profile, "Clave-BD\n"), AdminCommands::Ok) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Aviso"))) << err.toStdString();
    EXPECT_EQ(secretIn(QStringLiteral("perfiles.ini"), QStringLiteral("clave de esta instalación")), QStringLiteral("Clave-BD"));
}

TEST_F(AdminFilesTest, SecretThatIsNotUtf8IsRefused)
{
    EXPECT_EQ(run({QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("empresa.db"), QStringLiteral("--pedir-clave")},
                  "Clave\xff\xfe-BD\n"),
              AdminCommands::Refused);
    EXPECT_TRUE(err.contains(QStringLiteral("UTF-8"))) << err.toStdString();
    EXPECT_EQ(files(), (QMap<QString, QByteArray>{}));
}

// A terminal pair: what is typed on the keyboard side, and the screen that shows it.
struct PseudoTerminal
{
    PseudoTerminal()
    {
        screen = posix_openpt(O_RDWR | O_NOCTTY);
        if (screen >= 0 && grantpt(screen) == 0 && unlockpt(screen) == 0)
            keyboard = open(ptsname(screen), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (keyboard >= 0)
            close(keyboard);
        if (screen >= 0)
            close(screen);
    }
    bool isOpen() const { return keyboard >= 0; }
    int screen = -1;
    int keyboard = -1;
};

// A terminal that someone types into: the secret must not come back on screen.
TEST_F(AdminFilesTest, SecretTypedOnATerminalIsNotEchoed)
{
    const PseudoTerminal terminal;
    ASSERT_TRUE(terminal.isOpen());
    const int screen = terminal.screen, keyboard = terminal.keyboard;
    QFile input;
    ASSERT_TRUE(input.open(keyboard, QIODevice::ReadOnly, QFileDevice::DontCloseHandle));
    QTextStream in(&input);

    // Types once the echo is off, or after two seconds when it never goes off.
    std::thread typist([&] {
        termios mode{};
        for (int waited = 0; waited < 200 && tcgetattr(keyboard, &mode) == 0 && (mode.c_lflag & ECHO); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(::write(screen, "S3creto\n", 8), 8);
    });
    const int code = run({QStringLiteral("profile"), QStringLiteral("perfiles.ini"), QStringLiteral("postgresql://gestion@servidor/empresa"),
                          QStringLiteral("--pedir-clave")},
                         in);
    typist.join();
    ASSERT_EQ(code, AdminCommands::Ok) << err.toStdString();

    QByteArray shown;
    pollfd pending{screen, POLLIN, 0};
    char chunk[256];
    while (poll(&pending, 1, 200) > 0) {
        const ssize_t read = ::read(screen, chunk, sizeof chunk);
        if (read <= 0)
            break;
        shown.append(chunk, read);
    }
    EXPECT_FALSE(shown.contains("S3creto")) << shown.constData();
    termios after{};
    ASSERT_EQ(tcgetattr(keyboard, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO) << "the echo is back on afterwards";
    EXPECT_EQ(secretIn(QStringLiteral("perfiles.ini"), clsCifrado::ClavePredeterminada()), QStringLiteral("S3creto"));
    input.close();
}

// Ctrl+C at the prompt ends the program, and the terminal it leaves behind echoes again.
TEST(TerminalEchoTest, InterruptedPromptGivesTheEchoBack)
{
    const PseudoTerminal terminal;
    ASSERT_TRUE(terminal.isOpen());
    const int screen = terminal.screen, keyboard = terminal.keyboard;
    EXPECT_EXIT(
        {
            TerminalEcho silent(keyboard);
            if (silent.silenced())
                raise(SIGINT);
            _exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    termios after{};
    ASSERT_EQ(tcgetattr(keyboard, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
}

} // namespace
