/*
 * Implements a command-line administration tool whose run() looks up the first argument in a table
 * of commands, parses the remaining words against that command's syntax and calls the matching
 * member function. Each command works out a main target and an accounting target, which is derived
 * from the main one unless --contabilidad is given. It then opens both over one database session
 * and upgrades the schema, loads or generates data, imports, invoices or prints. A problem found
 * before anything is written is thrown as a Refusal and ends as Refused, and a DatabaseError ends
 * as Failed. Only init and demo may create SQLite files; every other command needs the files to
 * exist and to carry this program's schema.
 */
#include "admin/AdminCommands.h"

#include "admin/CommandLine.h"
#include "admin/DemoCompany.h"
#include "admin/ImportDocument.h"
#include "admin/ImprimirDocumento.h"
#include "admin/RecibirEntrada.h"
#include "admin/FacturarAlbaranes.h"
#include "admin/TerminalEcho.h"
#include "startup/Autenticacion.h"
#include "startup/ConnectionProfiles.h"
#include "startup/ConnectionTarget.h"
#include "generator/CatalogueGenerator.h"
#include "generator/GeneradorAlbaranes.h"
#include "generator/GeneradorEntradas.h"
#include "components/cipher/clsCifrado.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/ParameterCatalogue.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/Clock.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringDecoder>
#include <QElapsedTimer>
#include <QLocale>

namespace {

// Schema name the accounting connection gets when none is given: defaultAccounting always sets it,
// and targets() sets it when a --contabilidad target names no schema.
const QString accountingSchemaName = QStringLiteral("contabilidad");
// Every entry of the command table lists this option, and targets() reads it, so any command can
// take a separate accounting target.
const QString accountingOption = QStringLiteral("--contabilidad");

// A command that stops before it has written anything; the message says why.
struct Refusal
{
    // run() writes this text to the error stream followed by a newline, and the command then
    // returns Refused.
    QString message;
};

// A command of the tool: its name, the words it accepts and what runs it.
struct Command
{
    // Compared exactly, and so case-sensitively, with the first argument of the tool.
    const char *name;
    // Holds, in order, the usage text, the names of the positional arguments, the options that
    // take a value, the flag options and, for imprimir only, an option that takes three words.
    CommandLine::Syntax syntax;
    // Called on the AdminCommands object through this->* once the line has parsed without a
    // problem.
    int (AdminCommands::*run)(const CommandLine &);
};

// Helpers here report a problem as a non-empty message and success as an empty string; this turns
// the first kind into a Refusal so that callers can chain their checks.
void refuseIf(const QString &problem)
{
    if (!problem.isEmpty())
        throw Refusal{problem};
}

// Parses one target text. A password written inside the target is refused instead of being
// ignored, and the message points to PGPASSWORD or --pedir-clave. The result is dereferenced only
// after refuseIf, so it must hold a value whenever parse left the problem empty.
ConnectionSettings readTarget(const QString &text)
{
    QString problem;
    const auto settings = ConnectionTarget::parse(text, problem);
    refuseIf(problem);
    if (!settings->password.isEmpty())
        throw Refusal{QStringLiteral("La contraseña no se escribe en la URL, donde otros la ven: "
                                     "dela en la variable PGPASSWORD o, en un perfil, pídala con --pedir-clave.")};
    return *settings;
}

// Brings both logical connections to the newest schema. The catalogue comes with the step that
// creates its table; installing it again adds what this program knows and an older database lacks.
void upgradeAll(const Connection &main, const Connection &accounting)
{
    // Loaded once and handed to MainSchema::steps, so the step that creates the catalogue table
    // and the install below both use the same catalogue.
    const QJsonObject catalogue = ParameterCatalogue::bundled();
    // The main schema is upgraded before the accounting one; a DatabaseError in the first leaves
    // the second untouched.
    SchemaUpgrader(main, MainSchema::steps(catalogue)).upgrade();
    SchemaUpgrader(accounting, AccountingSchema::steps()).upgrade();
    // The catalogue install runs inside a transaction that is committed only after install
    // returns, so an exception thrown there skips the commit.
    Transaction transaction = main.transaction();
    ParameterCatalogue::install(main, catalogue);
    transaction.commit();
}

// Files of either target that are there but are no SQLite database are never opened.
void refuseOtherFiles(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // Each check returns a message only for a file that exists and is not a SQLite database; the
    // main target is checked first.
    refuseIf(ConnectionTarget::notADatabase(main));
    refuseIf(ConnectionTarget::notADatabase(accounting));
}

// Only init and demo create a database: opening a missing SQLite file would create it empty.
void refuseMissingDatabases(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // An empty result means both databases are there; otherwise the message is extended with the
    // hint to use init.
    const QString missing = ConnectionTarget::missingDatabase(main, accounting);
    if (!missing.isEmpty())
        throw Refusal{missing + QStringLiteral(" Una base de datos nueva se crea con \"zelvorin-admin init\".")};
}

// isForeign judges the connection against the given steps; toTarget() names the database in the
// message so that the user sees which of the two was refused.
void refuseForeign(const Connection &connection, const QList<SchemaStep> &steps, const ConnectionSettings &target)
{
    if (SchemaUpgrader(connection, steps).isForeign())
        throw Refusal{QStringLiteral("La base de datos %1 tiene tablas de otro programa: no se modifica.").arg(target.toTarget())};
}

// Opens both databases; one that belongs to another program is refused before the other is touched.
std::pair<Connection, Connection> openOurs(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // One session serves both connections: the main database is opened here and the accounting one
    // is attached to it further down.
    const auto session = DatabaseSession::open(main);
    const Connection mainConnection(session);
    // The main database is checked before the accounting one is attached, so a foreign main
    // database is refused while nothing else has been touched.
    refuseForeign(mainConnection, MainSchema::steps(), main);
    session->attachAccounting(accounting);
    // This connection works through the same session but under the accounting schema name.
    const Connection accountingConnection(session, accounting.schema);
    refuseForeign(accountingConnection, AccountingSchema::steps(), accounting);
    return {mainConnection, accountingConnection};
}

// For init and demo: a missing SQLite file is created, in a new folder when needed.
std::pair<Connection, Connection> openOrCreate(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // Checked before any folder is made, so a target that is some other kind of file is refused
    // without side effects.
    refuseOtherFiles(main, accounting);
    // Only SQLite targets have a file path; mkpath also succeeds when the folder already exists,
    // and its result is not checked.
    for (const ConnectionSettings *target : {&main, &accounting})
        if (target->engine == Engine::SQLite)
            QDir().mkpath(QFileInfo(target->path).absolutePath());
    return openOurs(main, accounting);
}

// For every other command: the databases must be there, and be ours.
std::pair<Connection, Connection> openExisting(const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    // The "not a database" check comes first, so an existing non-SQLite file is reported as such
    // rather than passed over.
    refuseOtherFiles(main, accounting);
    // Without this, opening a SQLite path that does not exist would create an empty database.
    refuseMissingDatabases(main, accounting);
    return openOurs(main, accounting);
}

} // namespace

// Only references are kept, so the three streams and the clock must outlive this object.
AdminCommands::AdminCommands(QTextStream &out, QTextStream &err, QTextStream &in, const Clock &clock)
    : m_out(out), m_err(err), m_in(in), m_clock(clock)
{
}

// The accounting target is a copy of the main one under the accounting schema name; PostgreSQL
// keeps the same server and database. For SQLite it becomes a sibling file: "/datos/tienda.v2.db"
// gives "/datos/tienda.v2_contabilidad.db", because completeBaseName keeps every dot except the
// last.
ConnectionSettings AdminCommands::defaultAccounting(const ConnectionSettings &main)
{
    ConnectionSettings accounting = main;
    accounting.schema = accountingSchemaName;
    if (main.engine == Engine::SQLite) {
        const QFileInfo file(main.path);
        accounting.path = file.dir().filePath(file.completeBaseName() + QStringLiteral("_contabilidad.db"));
        // The database field is kept equal to the new path, as in the main SQLite settings.
        accounting.database = accounting.path;
    }
    return accounting;
}

// at is the index of the positional target: 0 for most commands and 1 for profile, where the
// profile file comes first.
AdminCommands::Targets AdminCommands::targets(const CommandLine &line, int at) const
{
    ConnectionSettings main = readTarget(line.at(at));
    // The password comes only from the environment, because readTarget refuses one written in the
    // target. The default accounting target copies main after this, so it gets the same password.
    if (main.engine == Engine::PostgreSQL)
        main.password = qEnvironmentVariable("PGPASSWORD");
    const QString accountingText = line.value(accountingOption);
    if (accountingText.isEmpty())
        return {main, defaultAccounting(main)};
    // A --contabilidad target goes through readTarget as well, so it never carries a password of
    // its own.
    ConnectionSettings accounting = readTarget(accountingText);
    if (accounting.schema.isEmpty())
        accounting.schema = accountingSchemaName;
    return {main, accounting};
}

// The prompt goes to the error stream, so the standard output carries only results.
QString AdminCommands::readSecret(const QString &prompt)
{
    m_err << prompt << Qt::flush;
    QIODevice *device = m_in.device();
    // A stream built over a string has no device, and its text needs no decoding or echo handling.
    if (!device)
        return m_in.readLine();   // text given as a string is decoded already
    const auto *file = qobject_cast<const QFileDevice *>(device);
    // While quiet lives it handles echo on the input's file handle; -1 is passed when the device
    // is not a file.
    const TerminalEcho quiet(file ? file->handle() : -1);
    QByteArray line = device->readLine();
    // silenced() decides whether a newline is written, so the next message starts on its own line
    // when the typed Enter did not appear.
    if (quiet.silenced())
        m_err << '\n' << Qt::flush;   // the Enter key did not show either
    // Strips every trailing CR and LF, so "secreto\r\n" and "secreto\n" both become "secreto".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // The bytes are decoded here and hasError() is checked, so invalid UTF-8 is refused instead of
    // being stored in altered form.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString secret = utf8(line);
    if (utf8.hasError())
        throw Refusal{QStringLiteral("La contraseña no es texto UTF-8 válido: no se guarda nada.")};
    return secret;
}

int AdminCommands::run(const QStringList &arguments)
{
    // Built once, on the first call, and shared by every later call.
    static const QList<Command> commands = {
        {"init", {QStringLiteral("init DESTINO [--contabilidad DESTINO]"), {QStringLiteral("el destino")}, {accountingOption}, {}}, &AdminCommands::init},
        {"upgrade", {QStringLiteral("upgrade DESTINO [--contabilidad DESTINO]"), {QStringLiteral("el destino")}, {accountingOption}, {}}, &AdminCommands::upgrade},
        {"demo", {QStringLiteral("demo DESTINO [--contabilidad DESTINO]"), {QStringLiteral("el destino")}, {accountingOption}, {}}, &AdminCommands::demo},
        {"generate",
         {QStringLiteral("generate DESTINO [--articulos N] [--clientes N] [--proveedores N] [--contabilidad DESTINO]\n"
                         "       generate DESTINO --albaranes N [--lineas L] [--desde FECHA --hasta FECHA]\n"
                         "       generate DESTINO --entradas N [--lineas L]"),
          {QStringLiteral("el destino")},
          {QStringLiteral("--articulos"), QStringLiteral("--clientes"), QStringLiteral("--proveedores"), accountingOption,
           QStringLiteral("--albaranes"), QStringLiteral("--entradas"), QStringLiteral("--lineas"), QStringLiteral("--desde"), QStringLiteral("--hasta")},
          {}},
         &AdminCommands::generate},
        {"importar",
         {QStringLiteral("importar DESTINO FICHERO.xml --cliente N [--tipo T] [--operacion O] [--regimen R[:D]] [--fecha FECHA] [--almacen A] [--contabilidad DESTINO]"),
          {QStringLiteral("el destino"), QStringLiteral("el fichero XML")},
          {QStringLiteral("--cliente"), QStringLiteral("--tipo"), QStringLiteral("--operacion"), QStringLiteral("--regimen"), QStringLiteral("--fecha"), QStringLiteral("--almacen"),
           accountingOption},
          {}},
         &AdminCommands::importar},
        {"recibir",
         {QStringLiteral("recibir DESTINO FICHERO.xml --proveedor N --almacen A [--fecha FECHA] [--contabilidad DESTINO]"),
          {QStringLiteral("el destino"), QStringLiteral("el fichero XML")},
          {QStringLiteral("--proveedor"), QStringLiteral("--almacen"), QStringLiteral("--fecha"), accountingOption},
          {}},
         &AdminCommands::recibir},
        {"facturar",
         {QStringLiteral("facturar DESTINO --fecha FECHA --serie S [--hasta-fecha FECHA] [--desde-cliente N --hasta-cliente N] [--dia-cierre D]"
                         " [--almacen A] [--empresa E] [--contar] [--contabilidad DESTINO]"),
          {QStringLiteral("el destino")},
          {QStringLiteral("--fecha"), QStringLiteral("--serie"), QStringLiteral("--hasta-fecha"), QStringLiteral("--desde-cliente"),
           QStringLiteral("--hasta-cliente"), QStringLiteral("--dia-cierre"), QStringLiteral("--almacen"), QStringLiteral("--empresa"), accountingOption},
          {QStringLiteral("--contar")}},
         &AdminCommands::facturar},
        {"profile",
         {QStringLiteral("profile FICHERO.ini DESTINO [--perfil CLAVE] [--contabilidad DESTINO] [--usuario U] [--pedir-clave]"),
          {QStringLiteral("el fichero de perfiles"), QStringLiteral("el destino")},
          {QStringLiteral("--perfil"), accountingOption, QStringLiteral("--usuario")},
          {QStringLiteral("--pedir-clave")}},
         &AdminCommands::profile},
        {"password",
         {QStringLiteral("password DESTINO ALIAS [--contabilidad DESTINO]"), {QStringLiteral("el destino"), QStringLiteral("el alias")}, {accountingOption}, {}},
         &AdminCommands::password},
        {"imprimir",
         {QStringLiteral("imprimir DESTINO (--serie S --numero N [--ejercicio A] [--tipo T] | --entrada ALMACEN EJERCICIO NUMERO [--formato F])"
                         " [--empresa E] --pdf FICHERO [--contabilidad DESTINO]"),
          {QStringLiteral("el destino")},
          {QStringLiteral("--serie"), QStringLiteral("--numero"), QStringLiteral("--ejercicio"), QStringLiteral("--tipo"),
           QStringLiteral("--formato"), QStringLiteral("--empresa"), QStringLiteral("--pdf"), accountingOption},
          {},
          {{QStringLiteral("--entrada"), 3}}},
         &AdminCommands::imprimir},
    };
    // value(0) gives an empty string when there are no arguments, so a bare invocation shows the
    // help.
    const QString name = arguments.value(0);
    // English is chosen when --english appears anywhere in the arguments or when LANG starts with
    // "en"; help returns Ok.
    if (name.isEmpty() || name == QLatin1String("help") || name == QLatin1String("--help"))
        return help(arguments.contains(QStringLiteral("--english")) || qEnvironmentVariable("LANG").startsWith(QLatin1String("en")));
    // The match is exact, so "Init" is treated as an unknown command.
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command &c) { return name == QLatin1String(c.name); });
    if (command == commands.end()) {
        m_err << "Orden desconocida: " << name << "\n";
        // After an unknown command the Spanish help is shown, but the result is Refused rather
        // than the Ok that help returns.
        help(false);
        return Refused;
    }
    try {
        QString problem;
        // The command name itself is dropped; positional indices in each command count from the
        // first word after it.
        const auto line = CommandLine::parse(arguments.mid(1), command->syntax, problem);
        refuseIf(problem);
        return (this->*command->run)(*line);
    } catch (const Refusal &refusal) {
        m_err << refusal.message << '\n';
        return Refused;
    } catch (const DatabaseError &error) {
        m_err << "Error: " << error.message() << '\n';
        return Failed;
    }
}

// Creates the schema only in an empty database: any installed version above 0 is refused, so init
// never runs over existing data.
int AdminCommands::init(const CommandLine &line)
{
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openOrCreate(target.main, target.accounting);
    if (SchemaUpgrader(connection, MainSchema::steps()).installedVersion() > 0)
        throw Refusal{QStringLiteral("La base de datos ya está creada: use 'upgrade' para actualizarla.")};
    upgradeAll(connection, accountingConnection);
    m_out << "Base de datos creada: " << target.main.toTarget() << '\n';
    return Ok;
}

// The version is read before and after upgradeAll on the same upgrader, and both numbers are
// printed.
int AdminCommands::upgrade(const CommandLine &line)
{
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    const SchemaUpgrader upgrader(connection, MainSchema::steps());
    // Captured before the upgrade runs, so the message can show the starting version.
    const int before = upgrader.installedVersion();
    upgradeAll(connection, accountingConnection);
    m_out << "Esquema en la versión " << upgrader.installedVersion() << " (antes " << before << ").\n";
    return Ok;
}

// Unlike init, there is no installed-version check here; upgradeAll runs first so the tables exist
// before the demo data is loaded.
int AdminCommands::demo(const CommandLine &line)
{
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openOrCreate(target.main, target.accounting);
    upgradeAll(connection, accountingConnection);
    DemoCompany::load(connection, accountingConnection, m_clock);
    m_out << "Empresa de demostración cargada en " << target.main.toTarget() << '\n';
    return Ok;
}

// Chooses one of three modes: delivery notes when --albaranes has a value, receipts when
// --entradas has one, and otherwise a catalogue.
int AdminCommands::generate(const CommandLine &line)
{
    const bool notes = !line.value(QStringLiteral("--albaranes")).isEmpty();
    const bool receipts = !line.value(QStringLiteral("--entradas")).isEmpty();
    // Checked before anything is opened, so asking for both writes nothing.
    if (notes && receipts)
        throw Refusal{QStringLiteral("--albaranes y --entradas no van juntas: genere unos y otras por separado.")};
    if (notes)
        return generateNotes(line);
    if (receipts)
        return generateReceipts(line);
    // Options that are not given leave these fields at the CatalogueSize defaults.
    CatalogueSize size;
    // Each count given must be a whole number of 0 or more: "--articulos 0" is accepted, while
    // "--clientes -3" and "--clientes x" are refused.
    for (auto [name, count] : {std::pair{QStringLiteral("--articulos"), &size.articles}, std::pair{QStringLiteral("--clientes"), &size.customers},
                               std::pair{QStringLiteral("--proveedores"), &size.suppliers}}) {
        if (line.value(name).isEmpty())
            continue;
        bool number = false;
        *count = line.value(name).toInt(&number);
        if (!number || *count < 0)
            throw Refusal{QStringLiteral("El valor de %1 debe ser un número entero no negativo.").arg(name)};
    }
    // The target is read only after every count has been checked, so a bad number is refused
    // before any database is opened.
    Targets target = targets(line, 0);
    // Only the main connection gets the longer timeout.
    target.main.commandTimeoutSeconds = 3600;   // the set-based inserts of a large catalogue take their time
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    const CatalogueGenerator generator(connection, m_clock.today());
    // The generator gets a chance to refuse the requested size before anything is written.
    refuseIf(generator.refusal(size));
    QElapsedTimer timer;
    timer.start();
    const GeneratedCatalogue made = generator.generate(size);
    // Elapsed milliseconds become seconds with one decimal in Spanish format: 1234 ms prints as
    // "1,2".
    m_out << "Catálogo generado en " << target.main.toTarget() << " (empresa " << made.company.code << ") en "
          << QLocale(QLocale::Spanish).toString(timer.elapsed() / 1000.0, 'f', 1) << " s: " << made.articles << " artículos, " << made.prices << " precios, "
          << made.stockRows << " existencias, " << made.customers << " clientes, " << made.suppliers << " proveedores.\n";
    return Ok;
}

int AdminCommands::generateNotes(const CommandLine &line)
{
    QString problem;
    // The request is read and checked through a lookup of option values before any database is
    // opened.
    const std::optional<PedidoAlbaranes> request = PedidoAlbaranes::Leer([&line](const QString &name) { return line.value(name); }, problem);
    refuseIf(problem);
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    QElapsedTimer timer;
    timer.start();
    // The same problem string is reused here, and generar fills it when generation stops.
    const AlbaranesGenerados made = GeneradorAlbaranes(connection, m_clock).generar(*request, problem);
    if (made.abandonados > 0)
        m_out << "Quitados " << made.abandonados << " documentos de trabajo de generaciones interrumpidas.\n";
    // The count is printed even when a problem follows, so the user sees how many notes were
    // stored.
    m_out << made.albaranes << " albaranes de " << request->lineas << " líneas grabados en la serie " << made.serie << " en "
          << QLocale(QLocale::Spanish).toString(timer.elapsed() / 1000.0, 'f', 1) << " s.\n";
    // Nothing stored: a refusal, whether the database lacked something or the first note was refused.
    if (!problem.isEmpty()) {
        m_err << problem << '\n';
        // Zero notes stored means Refused; any stored before the problem means Failed. Asking for
        // 5 and storing 3 before an error gives Failed.
        return made.albaranes == 0 ? Refused : Failed;
    }
    return Ok;
}

int AdminCommands::generateReceipts(const CommandLine &line)
{
    QString problem;
    // Mirrors generateNotes: the request is checked before the databases are opened.
    const std::optional<PedidoEntradas> request = PedidoEntradas::Leer([&line](const QString &name) { return line.value(name); }, problem);
    refuseIf(problem);
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    QElapsedTimer timer;
    timer.start();
    const EntradasGeneradas made = GeneradorEntradas(connection, m_clock).generar(*request, problem);
    m_out << made.entradas << " entradas de " << request->lineas << " líneas grabadas en el almacén " << made.almacen << " en "
          << QLocale(QLocale::Spanish).toString(timer.elapsed() / 1000.0, 'f', 1) << " s.\n";
    // Nothing stored: a refusal, whether the database lacked something or the first receipt was refused.
    if (!problem.isEmpty()) {
        m_err << problem << '\n';
        // As with notes: nothing stored is Refused, and a partial run is Failed.
        return made.entradas == 0 ? Refused : Failed;
    }
    return Ok;
}

int AdminCommands::importar(const CommandLine &line)
{
    ImportDocument::Request request;
    // Index 1 is the XML file, the word after the target.
    request.file = line.at(1);
    // Each option that is given must be a positive whole number; an option left out keeps the
    // value Request started with.
    for (auto [name, value] : {std::pair{QStringLiteral("--cliente"), &request.customer}, std::pair{QStringLiteral("--tipo"), &request.kind},
                               std::pair{QStringLiteral("--almacen"), &request.warehouse}}) {
        if (line.value(name).isEmpty())
            continue;
        bool number = false;
        *value = line.value(name).toInt(&number);
        if (!number || *value <= 0)
            throw Refusal{QStringLiteral("El valor de %1 debe ser un número entero positivo.").arg(name)};
    }
    // A given --cliente is always positive, so 0 here can only be the value Request started with.
    if (request.customer == 0)
        throw Refusal{QStringLiteral("Falta el cliente: --cliente N.")};
    // Accepts "R" or "R:D": "2:1" gives {2, 1} and "3" gives {3, none}. "1:x" fails on the detail,
    // "1:2:3" fails on the part count, and ":" fails because the empty first part is not a number.
    if (const QString regimen = line.value(QStringLiteral("--regimen")); !regimen.isEmpty()) {
        const QStringList partes = regimen.split(u':');
        // detalle starts true, so a value with no detail part passes the check below.
        bool aplicado = false, detalle = true;
        request.regime = {partes.at(0).toInt(&aplicado), partes.size() > 1 ? std::optional(partes.at(1).toInt(&detalle)) : std::nullopt};
        if (!aplicado || !detalle || partes.size() > 2)
            throw Refusal{QStringLiteral("El valor de --regimen se escribe R o R:DETALLE (1 exenta con su causa, 2 con impuestos"
                                         " con su inversión del sujeto pasivo, 3 exportación).")};
    }
    if (!line.value(QStringLiteral("--operacion")).isEmpty()) {
        bool number = false;
        request.operation = line.value(QStringLiteral("--operacion")).toInt(&number);
        // Unlike the other numbers, 0 is accepted, since 0 is the plain sale.
        if (!number || request.operation < 0)
            throw Refusal{QStringLiteral("El valor de --operacion debe ser un número entero: 0 venta, 1 abono, 2 rectificación por devolución, 3 abono APA.")};
    }
    if (!line.value(QStringLiteral("--fecha")).isEmpty()) {
        // The date is checked only when given; a value that LeerFecha cannot read gives an invalid
        // date and is refused.
        request.date = clsUtilidades::LeerFecha(line.value(QStringLiteral("--fecha")));
        if (!request.date.isValid())
            throw Refusal{QStringLiteral("La fecha %1 no es válida (dd/mm/aaaa).").arg(line.value(QStringLiteral("--fecha")))};
    }
    // Every option has been checked by this point, so a bad value never opens a database.
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    const ImportDocument::Result result = ImportDocument(connection, accountingConnection, m_clock).run(request);
    // Messages are written whether or not the document was stored.
    for (const QString &message : result.messages)
        m_err << message << '\n';
    if (!result.stored) {
        m_err << "No se ha grabado nada.\n";
        // failed separates an error while storing (Failed) from a document that was turned down
        // (Refused).
        return result.failed ? Failed : Refused;
    }
    // Base, taxes and total are all printed with two decimals.
    m_out << "Documento grabado: serie " << result.series << ", número " << result.number << " (" << result.year << ").  Base "
          << clsUtilidades::FormatoNumero(QVariant::fromValue(result.totals.importeB), 2) << "  Impuestos "
          << clsUtilidades::FormatoNumero(QVariant::fromValue(result.totals.impuestos), 2) << "  Total "
          << clsUtilidades::FormatoNumero(QVariant::fromValue(result.totals.total), 2) << "\n";
    return Ok;
}

int AdminCommands::recibir(const CommandLine &line)
{
    RecibirEntrada::Peticion request;
    request.fichero = line.at(1);
    // Both options are required here, unlike in importar: a missing one is refused, and a given
    // one must be a positive whole number.
    for (auto [name, value] : {std::pair{QStringLiteral("--proveedor"), &request.proveedor}, std::pair{QStringLiteral("--almacen"), &request.almacen}}) {
        if (line.value(name).isEmpty())
            throw Refusal{QStringLiteral("Falta %1 N: la entrada necesita proveedor y almacén.").arg(name)};
        bool number = false;
        *value = line.value(name).toInt(&number);
        if (!number || *value <= 0)
            throw Refusal{QStringLiteral("El valor de %1 debe ser un número entero positivo.").arg(name)};
    }
    if (!line.value(QStringLiteral("--fecha")).isEmpty()) {
        // Same date rule as importar.
        request.fecha = clsUtilidades::LeerFecha(line.value(QStringLiteral("--fecha")));
        if (!request.fecha.isValid())
            throw Refusal{QStringLiteral("La fecha %1 no es válida (dd/mm/aaaa).").arg(line.value(QStringLiteral("--fecha")))};
    }
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    // Only the main connection is passed; the accounting one is opened but not used by this
    // command.
    const RecibirEntrada::Resultado result = RecibirEntrada(connection, m_clock).Ejecutar(request);
    for (const QString &message : result.mensajes)
        m_err << message << '\n';
    // Nothing stored: fallo separates an error (Failed) from a refusal (Refused).
    if (!result.grabada) {
        m_err << "No se ha grabado nada.\n";
        return result.fallo ? Failed : Refused;
    }
    // Formats a currency value with the given number of decimals; it is used below with 2 for
    // amounts and 4 for unit cost.
    const auto amount = [](Currency value, int decimals) { return clsUtilidades::FormatoNumero(QVariant::fromValue(value), decimals); };
    constexpr int cents = 2;
    constexpr int unitCost = 4;   // the unit cost keeps every decimal an amount has
    m_out << "Entrada grabada: número " << result.clave.codigo << " del almacén " << result.clave.almacen << " (" << result.clave.ejercicio
          << ").\n";
    for (const RecibirEntrada::LineaGrabada &linea : result.lineas)
        m_out << "  Artículo " << linea.articulo << "  Importe cargado " << amount(linea.importeCargado, cents) << "  Cuota "
              << amount(linea.cuotaImpuesto, cents) << "  Precio unitario " << amount(linea.precioG, unitCost) << '\n';
    // Prints one line per tax type with its key, base and amount.
    for (auto tipo = result.impuestos.Tipos().cbegin(); tipo != result.impuestos.Tipos().cend(); ++tipo)
        m_out << "  Impuesto tipo " << tipo.key() << "  Base " << amount(tipo->base, cents) << "  Cuota " << amount(tipo->cuota, cents) << '\n';
    // A receipt can be stored and still report Failed when fallo is set.
    return result.fallo ? Failed : Ok;
}

int AdminCommands::facturar(const CommandLine &line)
{
    QString problem;
    // The options are read and checked from the parsed line before anything is opened.
    const auto options = FacturarAlbaranes::Leer(line, problem);
    refuseIf(problem);
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    // Ejecutar writes its own output and its result is returned as the exit code.
    return FacturarAlbaranes(m_out, m_err, m_clock).Ejecutar(connection, accountingConnection, *options);
}

int AdminCommands::profile(const CommandLine &line)
{
    // The positional order is the file first and the target second; the .ini check catches the two
    // being swapped.
    const QString file = line.at(0);
    if (!file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        throw Refusal{QStringLiteral("El primer argumento es el fichero de perfiles, cuyo nombre acaba en .ini; el destino va detrás: "
                                     "profile FICHERO.ini DESTINO")};
    // Any problem with the profile file is refused before the target is read.
    refuseIf(ConnectionProfiles::problemaFichero(file));
    Targets target = targets(line, 1);
    // No database is opened here: the targets only have to not be some other kind of file, and a
    // missing database is accepted.
    refuseOtherFiles(target.main, target.accounting);
    // Without --perfil the fixed default key is used; any key given must contain that same word
    // and must not contain '/'.
    const QString key = line.value(QStringLiteral("--perfil")).isEmpty() ? QStringLiteral("Zelvorin") : line.value(QStringLiteral("--perfil"));
    if (!key.contains(QLatin1String("Zelvorin")) || key.contains(QLatin1Char('/')))
        throw Refusal{QStringLiteral("La clave del perfil debe contener \"Zelvorin\" y no puede llevar '/'.")};

    const SettingsStore installation(AppPaths::installationSettingsPath());
    const QString cipherKeyName = QStringLiteral("Cifrado/Clave");
    // Only a warning: the profile is still written, enciphered with the default key.
    if (!installation.contains(cipherKeyName))
        m_err << "Aviso: " << cipherKeyName << " no está definida en " << installation.path()
              << ": el perfil se cifra con la clave predeterminada, la misma en toda instalación.\n";
    const QString cipherKey = installation.text(cipherKeyName, clsCifrado::ClavePredeterminada());

    // --usuario overrides the user taken from the main target.
    const QString user = line.value(QStringLiteral("--usuario")).isEmpty() ? target.main.user : line.value(QStringLiteral("--usuario"));
    // Without --pedir-clave the secret is empty, so the profile stores no password.
    const QString secret = line.has(QStringLiteral("--pedir-clave")) ? readSecret(QStringLiteral("Contraseña de la base de datos: ")) : QString();
    // Both targets get the same user and password.
    target.main.user = target.accounting.user = user;
    target.main.password = target.accounting.password = secret;
    // guardar reports failure with false, and that becomes Failed.
    if (!ConnectionProfiles(file, cipherKey).guardar(key, target.main, target.accounting)) {
        m_err << "No se pudo escribir el perfil en " << file << '\n';
        return Failed;
    }
    m_out << "Perfil " << key << " escrito en " << file << '\n';
    return Ok;
}

int AdminCommands::password(const CommandLine &line)
{
    // The new password is read from the input.
    const Targets target = targets(line, 0);
    // The databases are opened before the prompt, so a bad target is refused before a password is
    // asked for.
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    const QString alias = line.at(1);
    const QString secret = readSecret(QStringLiteral("Nueva contraseña para %1: ").arg(alias));
    // An empty line is refused before anything is written.
    if (secret.isEmpty())
        throw Refusal{QStringLiteral("La contraseña no puede estar vacía.")};
    // false is read as an unknown alias and gives Failed.
    if (!Autenticacion::EstablecerClave(connection, m_clock, alias, secret)) {
        m_err << "No existe el usuario " << alias << '\n';
        return Failed;
    }
    m_out << "Contraseña de " << alias << " cambiada.\n";
    return Ok;
}

int AdminCommands::imprimir(const CommandLine &line)
{
    ImprimirDocumento orden(m_clock);
    // Leer returns a problem message, empty when the line is usable, so bad options are refused
    // before any database is opened.
    refuseIf(orden.Leer(line));
    const Targets target = targets(line, 0);
    auto [connection, accountingConnection] = openExisting(target.main, target.accounting);
    // Escribir writes its own messages and its result is the exit code.
    return orden.Escribir(connection, m_out, m_err);
}

// The caller picks the language; Ok is returned in both cases.
int AdminCommands::help(bool english)
{
    if (english) {
        m_out << "zelvorin-admin COMMAND TARGET [options]\n"
                 "  TARGET: a SQLite file path (sqlite:PATH when it holds ':') or postgresql://user@host:port/database\n"
                 "          (password in PGPASSWORD, never in the URL)\n"
                 "  init TARGET [--contabilidad TARGET]     create a new database\n"
                 "  upgrade TARGET [--contabilidad TARGET]  bring an existing database to this program's schema\n"
                 "  demo TARGET [--contabilidad TARGET]     load the demo companies into an empty database\n"
                 "  generate TARGET [--articulos N] [--clientes N] [--proveedores N]\n"
                 "                                          fill an initialised database with a synthetic catalogue\n"
                 "  generate TARGET --albaranes N [--lineas L] [--desde DATE --hasta DATE]\n"
                 "                                          store N delivery notes of L lines (8) for the generated customers\n"
                 "  generate TARGET --entradas N [--lineas L]\n"
                 "                                          post N goods receipts of L lines (8) from the generated suppliers\n"
                 "  importar TARGET FILE.xml --cliente N [--tipo T] [--operacion O] [--regimen R[:D]] [--fecha DATE] [--almacen A]\n"
                 "                                          store a sales document file (kind T, default 2: delivery note)\n"
                 "  recibir TARGET FILE.xml --proveedor N --almacen A [--fecha DATE]\n"
                 "                                          post a goods receipt file from supplier N into warehouse A\n"
                 "  facturar TARGET --fecha DATE --serie S [--hasta-fecha DATE] [--desde-cliente N --hasta-cliente N]\n"
                 "           [--dia-cierre D] [--almacen A] [--empresa E] [--contar]\n"
                 "                                          invoice the pending delivery notes up to a date (or count them)\n"
                 "  profile FILE.ini TARGET [--perfil KEY] [--contabilidad TARGET] [--usuario U] [--pedir-clave]\n"
                 "                                          write a connection profile (secrets enciphered)\n"
                 "  password TARGET ALIAS [--contabilidad TARGET]\n"
                 "                                          set a user's password (read from standard input)\n"
                 "  imprimir TARGET --serie S --numero N [--ejercicio A] [--tipo T] [--empresa E] --pdf FILE.pdf\n"
                 "                                          write a stored sales document as PDF (kind 1 invoice by default,\n"
                 "                                          this year, company 1); only over a PDF this program wrote\n"
                 "  imprimir TARGET --entrada WAREHOUSE YEAR NUMBER [--formato F] [--empresa E] --pdf FILE.pdf\n"
                 "                                          write a stored goods receipt as PDF in format F (the company's\n"
                 "                                          own by default), with its differences when it has any\n"
                 "Exit codes: 0 done, 1 failed, 2 bad usage or refused before anything was written.\n";
    } else {
        m_out << "zelvorin-admin ORDEN DESTINO [opciones]\n"
                 "  DESTINO: ruta de un fichero SQLite (sqlite:RUTA si lleva ':') o postgresql://usuario@servidor:puerto/base\n"
                 "           (contraseña en PGPASSWORD, nunca en la URL)\n"
                 "  init DESTINO [--contabilidad DESTINO]    crea una base de datos nueva\n"
                 "  upgrade DESTINO [--contabilidad DESTINO] actualiza el esquema de una base de datos existente\n"
                 "  demo DESTINO [--contabilidad DESTINO]    carga las empresas de demostración en una base vacía\n"
                 "  generate DESTINO [--articulos N] [--clientes N] [--proveedores N] [--contabilidad DESTINO]\n"
                 "                                           llena una base inicializada con un catálogo sintético\n"
                 "  generate DESTINO --albaranes N [--lineas L] [--desde FECHA --hasta FECHA]\n"
                 "                                           graba N albaranes de L líneas (8) para los clientes generados\n"
                 "  generate DESTINO --entradas N [--lineas L]\n"
                 "                                           confirma N entradas de L líneas (8) de los proveedores generados\n"
                 "  importar DESTINO FICHERO.xml --cliente N [--tipo T] [--operacion O] [--regimen R[:D]] [--fecha FECHA] [--almacen A] [--contabilidad DESTINO]\n"
                 "                                           graba un documento de venta recibido en XML (tipo T, 2 albarán si no se indica)\n"
                 "  recibir DESTINO FICHERO.xml --proveedor N --almacen A [--fecha FECHA] [--contabilidad DESTINO]\n"
                 "                                           confirma una entrada de mercancía recibida en XML del proveedor N en el almacén A\n"
                 "  facturar DESTINO --fecha FECHA --serie S [--hasta-fecha FECHA] [--desde-cliente N --hasta-cliente N]\n"
                 "           [--dia-cierre D] [--almacen A] [--empresa E] [--contar]\n"
                 "                                           factura los albaranes pendientes hasta una fecha (o los cuenta)\n"
                 "  profile FICHERO.ini DESTINO [--perfil CLAVE] [--contabilidad DESTINO] [--usuario U] [--pedir-clave]\n"
                 "                                           escribe un perfil de conexión (secretos cifrados)\n"
                 "  password DESTINO ALIAS [--contabilidad DESTINO]\n"
                 "                                           cambia la contraseña de un usuario (leída de la entrada)\n"
                 "  imprimir DESTINO --serie S --numero N [--ejercicio A] [--tipo T] [--empresa E] --pdf FICHERO.pdf\n"
                 "                                           escribe en PDF un documento de venta guardado (tipo 1 factura,\n"
                 "                                           ejercicio actual y empresa 1 por omisión); solo sobre un PDF suyo\n"
                 "  imprimir DESTINO --entrada ALMACEN EJERCICIO NUMERO [--formato F] [--empresa E] --pdf FICHERO.pdf\n"
                 "                                           escribe en PDF una entrada guardada en el formato F (el de la\n"
                 "                                           empresa por omisión), con sus diferencias si las tiene\n"
                 "Códigos de salida: 0 hecho, 1 error, 2 uso incorrecto o rechazado antes de escribir nada.\n";
    }
    return Ok;
}
