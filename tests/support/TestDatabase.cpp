/*
 * Builds one isolated database per test. For SQLite it uses two files in a temporary directory.
 * For PostgreSQL it creates a new database on the server named by ZELVORIN_TEST_PG, with
 * accounting kept in its own schema. The constructor opens both connections, and installSchema
 * must run before any table is used. The destructor closes the connections and then drops the
 * PostgreSQL database.
 */
#include "support/TestDatabase.h"

#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace {

// Counts PostgreSQL databases within this process; with the process id it keeps names distinct
// across repeated tests and parallel test binaries.
QAtomicInt databaseSerial;

ConnectionSettings serverSettings()
{
    const QString url = qEnvironmentVariable("ZELVORIN_TEST_PG");
    const auto settings = ConnectionSettings::parse(url);
    // Throws instead of skipping, so an unset, unparsable or SQLite URL fails every PostgreSQL
    // test.
    if (url.isEmpty() || !settings || settings->engine != Engine::PostgreSQL)
        throw DatabaseError(QStringLiteral("ZELVORIN_TEST_PG no indica un servidor PostgreSQL: ejecute las pruebas con scripts/test.sh"));
    return *settings;
}

void runOnServer(const ConnectionSettings &server, const QString &sql)
{
    Connection(DatabaseSession::open(server)).execute(sql);
}

} // namespace

void PrintTo(Engine engine, std::ostream *out)
{
    *out << (engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(Engine engine) : m_engine(engine)
{
    if (engine == Engine::SQLite) {
        m_main.engine = Engine::SQLite;
        m_main.path = m_main.database = m_dir.filePath(QStringLiteral("empresa.db"));
        m_accounting = m_main;
        m_accounting.path = m_accounting.database = m_dir.filePath(QStringLiteral("contabilidad.db"));
    } else {
        m_server = serverSettings();
        m_main = m_server;
        // For example, process 4120's third database is zt_4120_2, since fetchAndAddRelaxed
        // returns the value before adding.
        m_main.database = QStringLiteral("zt_%1_%2").arg(QCoreApplication::applicationPid()).arg(databaseSerial.fetchAndAddRelaxed(1));
        runOnServer(m_server, QStringLiteral("CREATE DATABASE ") + m_main.database);
        m_accounting = m_main;
    }
    // Both engines place accounting under this schema; on PostgreSQL it is all that separates
    // accounting from main, which share one database.
    m_accounting.schema = QStringLiteral("contabilidad");
    std::tie(main, accounting) = Connection::open(m_main, m_accounting);
}

TestDatabase::~TestDatabase()
{
    // Closed first so the drop below does not meet this test's own sessions; FORCE ends any others
    // still open.
    main = Connection();
    accounting = Connection();
    if (m_engine == Engine::PostgreSQL) {
        try {
            runOnServer(m_server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_main.database));
        } catch (const DatabaseError &error) {
            // Reported instead of rethrown, because an exception leaving a destructor ends the
            // program.
            ADD_FAILURE() << "No se pudo borrar la base de pruebas: " << error.message().toStdString();
        }
    }
}

void TestDatabase::installSchema()
{
    // Each upgrader applies its schema's steps to its own connection, main before accounting.
    SchemaUpgrader(main, MainSchema::steps()).upgrade();
    SchemaUpgrader(accounting, AccountingSchema::steps()).upgrade();
}
