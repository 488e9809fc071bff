#include "admin/AdminCommands.h"

#include "startup/ConnectionProfiles.h"
#include "admin/DemoCompany.h"
#include "admin/ParameterCatalogue.h"
#include "generator/CatalogueGenerator.h"
#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/Clock.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString accountingSchemaName = QStringLiteral("contabilidad");

// Brings both logical connections to the newest schema and installs the parameter catalogue.
void upgradeAll(const Connection &main, const Connection &accounting)
{
    SchemaUpgrader(main, MainSchema::steps()).upgrade();
    SchemaUpgrader(accounting, AccountingSchema::steps()).upgrade();
    Transaction transaction = main.transaction();
    ParameterCatalogue::install(main);
    transaction.commit();
}

// A new SQLite database may go into a folder that does not exist yet.
void createFolders(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    for (const ConnectionSettings *target : {&main, &accounting})
        if (target->engine == Engine::SQLite)
            QDir().mkpath(QFileInfo(target->path).absolutePath());
}

} // namespace

AdminCommands::AdminCommands(QTextStream &out, QTextStream &err, QTextStream &in, const Clock &clock)
    : m_out(out), m_err(err), m_in(in), m_clock(clock)
{
}

ConnectionSettings AdminCommands::defaultAccounting(const ConnectionSettings &main)
{
    ConnectionSettings accounting = main;
    accounting.schema = accountingSchemaName;
    if (main.engine == Engine::SQLite) {
        const QFileInfo file(main.path);
        accounting.path = file.dir().filePath(file.completeBaseName() + QStringLiteral("_contabilidad.db"));
        accounting.database = accounting.path;
    }
    return accounting;
}

QString AdminCommands::option(const QStringList &args, const QString &name) const
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

bool AdminCommands::targets(const QStringList &args, ConnectionSettings &main, ConnectionSettings &accounting)
{
    const auto parsedMain = args.size() > 1 ? ConnectionSettings::parse(args.at(1)) : std::nullopt;
    if (!parsedMain) {
        m_err << "Falta el destino o no es válido: una ruta de SQLite o una URL postgresql://usuario@servidor:puerto/base\n";
        return false;
    }
    main = *parsedMain;
    if (main.engine == Engine::PostgreSQL && main.password.isEmpty())
        main.password = qEnvironmentVariable("PGPASSWORD");
    const QString accountingText = option(args, QStringLiteral("--contabilidad"));
    if (accountingText.isEmpty()) {
        accounting = defaultAccounting(main);
        return true;
    }
    const auto parsedAccounting = ConnectionSettings::parse(accountingText);
    if (!parsedAccounting) {
        m_err << "El destino de la contabilidad no es válido.\n";
        return false;
    }
    accounting = *parsedAccounting;
    if (accounting.schema.isEmpty())
        accounting.schema = accountingSchemaName;
    return true;
}

QString AdminCommands::readSecret(const QString &prompt)
{
    m_err << prompt << Qt::flush;
    return m_in.readLine();
}

int AdminCommands::run(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    try {
        if (command == QLatin1String("init"))
            return init(arguments);
        if (command == QLatin1String("upgrade"))
            return upgrade(arguments);
        if (command == QLatin1String("demo"))
            return demo(arguments);
        if (command == QLatin1String("generate"))
            return generate(arguments);
        if (command == QLatin1String("profile"))
            return profile(arguments);
        if (command == QLatin1String("password"))
            return password(arguments);
        if (command == QLatin1String("help") || command == QLatin1String("--help") || command.isEmpty())
            return help(arguments.contains(QStringLiteral("--english")) || qEnvironmentVariable("LANG").startsWith(QLatin1String("en")));
    } catch (const DatabaseError &error) {
        m_err << "Error: " << error.message() << '\n';
        return Failed;
    }
    m_err << "Orden desconocida: " << command << "\n";
    help(false);
    return Usage;
}

int AdminCommands::init(const QStringList &args)
{
    ConnectionSettings main, accounting;
    if (!targets(args, main, accounting))
        return Usage;
    createFolders(main, accounting);
    auto [connection, accountingConnection] = Connection::open(main, accounting);
    if (SchemaUpgrader(connection, MainSchema::steps()).installedVersion() > 0) {
        m_err << "La base de datos ya está creada: use 'upgrade' para actualizarla.\n";
        return Failed;
    }
    upgradeAll(connection, accountingConnection);
    m_out << "Base de datos creada: " << main.toTarget() << '\n';
    return Ok;
}

int AdminCommands::upgrade(const QStringList &args)
{
    ConnectionSettings main, accounting;
    if (!targets(args, main, accounting))
        return Usage;
    auto [connection, accountingConnection] = Connection::open(main, accounting);
    const SchemaUpgrader upgrader(connection, MainSchema::steps());
    const int before = upgrader.installedVersion();
    upgradeAll(connection, accountingConnection);
    m_out << "Esquema en la versión " << upgrader.installedVersion() << " (antes " << before << ").\n";
    return Ok;
}

int AdminCommands::demo(const QStringList &args)
{
    ConnectionSettings main, accounting;
    if (!targets(args, main, accounting))
        return Usage;
    createFolders(main, accounting);
    auto [connection, accountingConnection] = Connection::open(main, accounting);
    upgradeAll(connection, accountingConnection);
    DemoCompany::load(connection, accountingConnection, m_clock);
    m_out << "Empresa de demostración cargada en " << main.toTarget() << '\n';
    return Ok;
}

int AdminCommands::generate(const QStringList &args)
{
    // generate DESTINO [--articulos N] [--clientes N] [--proveedores N]
    CatalogueSize size;
    for (auto [name, count] : {std::pair{QStringLiteral("--articulos"), &size.articles}, std::pair{QStringLiteral("--clientes"), &size.customers},
                               std::pair{QStringLiteral("--proveedores"), &size.suppliers}}) {
        if (!args.contains(name))
            continue;
        bool number = false;
        *count = option(args, name).toInt(&number);
        if (!number || *count < 0) {
            m_err << "El valor de " << name << " debe ser un número entero no negativo.\n";
            return Usage;
        }
    }
    ConnectionSettings main, accounting;
    if (!targets(args, main, accounting))
        return Usage;
    if (main.engine == Engine::SQLite && !QFileInfo::exists(main.path)) {
        m_err << "No existe la base de datos " << main.path << ": créela antes con 'init'.\n";
        return Failed;
    }
    main.commandTimeoutSeconds = 3600;   // the set-based inserts of a large catalogue take their time
    const Connection connection(DatabaseSession::open(main));
    QElapsedTimer timer;
    timer.start();
    const GeneratedCatalogue made = CatalogueGenerator(connection, m_clock.today()).generate(size);
    m_out << "Catálogo generado en " << main.toTarget() << " (empresa " << made.company.code << ") en "
          << QLocale(QLocale::Spanish).toString(timer.elapsed() / 1000.0, 'f', 1) << " s: " << made.articles << " artículos, " << made.prices << " precios, "
          << made.stockRows << " existencias, " << made.customers << " clientes, " << made.suppliers << " proveedores.\n";
    return Ok;
}

int AdminCommands::profile(const QStringList &args)
{
    // profile FICHERO.ini DESTINO [--perfil Zelvorin] [--contabilidad DESTINO] [--usuario U] [--pedir-clave]
    if (args.size() < 3) {
        m_err << "Uso: profile FICHERO.ini DESTINO [--perfil CLAVE] [--contabilidad DESTINO] [--usuario U] [--pedir-clave]\n";
        return Usage;
    }
    ConnectionSettings main, accounting;
    if (!targets(args.mid(1), main, accounting))
        return Usage;
    const QString key = option(args, QStringLiteral("--perfil")).isEmpty() ? QStringLiteral("Zelvorin") : option(args, QStringLiteral("--perfil"));
    if (!key.contains(QLatin1String("Zelvorin")) || key.contains(QLatin1Char('/'))) {
        m_err << "La clave del perfil debe contener \"Zelvorin\" y no puede llevar '/'.\n";
        return Usage;
    }
    const QString user = option(args, QStringLiteral("--usuario")).isEmpty() ? main.user : option(args, QStringLiteral("--usuario"));
    const QString secret = args.contains(QStringLiteral("--pedir-clave")) ? readSecret(QStringLiteral("Contraseña de la base de datos: ")) : QString();

    main.user = accounting.user = user;
    main.password = accounting.password = secret;
    const QString cipherKey = SettingsStore(AppPaths::installationSettingsPath())
                                  .text(QStringLiteral("Cifrado/Clave"), clsCifrado::ClavePredeterminada());
    if (!ConnectionProfiles(args.at(1), cipherKey).guardar(key, main, accounting)) {
        m_err << "No se pudo escribir el perfil en " << args.at(1) << '\n';
        return Failed;
    }
    m_out << "Perfil " << key << " escrito en " << args.at(1) << '\n';
    return Ok;
}

int AdminCommands::password(const QStringList &args)
{
    // password DESTINO ALIAS; the new password is read from the input.
    ConnectionSettings main, accounting;
    if (args.size() < 3 || !targets(args, main, accounting)) {
        m_err << "Uso: password DESTINO ALIAS (la contraseña se lee de la entrada)\n";
        return Usage;
    }
    const QString alias = args.at(2);
    const QString secret = readSecret(QStringLiteral("Nueva contraseña para %1: ").arg(alias));
    if (secret.isEmpty()) {
        m_err << "La contraseña no puede estar vacía.\n";
        return Usage;
    }
    auto [connection, accountingConnection] = Connection::open(main, accounting);
    const int changed = connection.execute(
        QStringLiteral("UPDATE SGD_Usuarios SET Password = ?, FechaPassword = ?, ForzarPass = 0, IntentosAut = 0 WHERE Alias = ?"),
        {PasswordHash::hash(secret), m_clock.now(), alias});
    if (changed != 1) {
        m_err << "No existe el usuario " << alias << '\n';
        return Failed;
    }
    m_out << "Contraseña de " << alias << " cambiada.\n";
    return Ok;
}

int AdminCommands::help(bool english)
{
    if (english) {
        m_out << "zelvorin-admin COMMAND TARGET [options]\n"
                 "  TARGET: a SQLite file path or postgresql://user@host:port/database (password in PGPASSWORD)\n"
                 "  init TARGET [--contabilidad TARGET]    create a new database\n"
                 "  upgrade TARGET                          bring a database to this program's schema\n"
                 "  demo TARGET                             load the demo companies into an empty database\n"
                 "  generate TARGET [--articulos N] [--clientes N] [--proveedores N]\n"
                 "                                          fill an initialised database with a synthetic catalogue\n"
                 "  profile FILE.ini TARGET [--perfil KEY] [--usuario U] [--pedir-clave]\n"
                 "                                          write a connection profile (secrets enciphered)\n"
                 "  password TARGET ALIAS                   set a user's password (read from standard input)\n"
                 "Exit codes: 0 done, 1 bad usage, 2 failed.\n";
    } else {
        m_out << "zelvorin-admin ORDEN DESTINO [opciones]\n"
                 "  DESTINO: ruta de un fichero SQLite o postgresql://usuario@servidor:puerto/base (contraseña en PGPASSWORD)\n"
                 "  init DESTINO [--contabilidad DESTINO]   crea una base de datos nueva\n"
                 "  upgrade DESTINO                         actualiza el esquema de una base de datos\n"
                 "  demo DESTINO                            carga las empresas de demostración en una base vacía\n"
                 "  generate DESTINO [--articulos N] [--clientes N] [--proveedores N]\n"
                 "                                          llena una base inicializada con un catálogo sintético\n"
                 "  profile FICHERO.ini DESTINO [--perfil CLAVE] [--usuario U] [--pedir-clave]\n"
                 "                                          escribe un perfil de conexión (secretos cifrados)\n"
                 "  password DESTINO ALIAS                  cambia la contraseña de un usuario (leída de la entrada)\n"
                 "Códigos de salida: 0 hecho, 1 uso incorrecto, 2 error.\n";
    }
    return Ok;
}
