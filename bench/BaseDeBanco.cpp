/*
 * Creates a database for one benchmark run and measures how many single-row commits it takes per
 * second. SQLite lives in a temporary directory; PostgreSQL gets a database on the configured
 * server, named after the run and the process, created through a separate server connection and
 * dropped with FORCE when the object is destroyed. Both get the main schema plus a Bench_Commits
 * table.
 */
#include "BaseDeBanco.h"

#include "platform/database/DatabaseError.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int MilisegundosMedidos = 1000;

} // namespace

BaseDeBanco::BaseDeBanco(Engine engine, const QString &nombre)
{
    ConnectionSettings settings;
    if (engine == Engine::SQLite) {
        settings.path = settings.database = m_dir.filePath(nombre + QStringLiteral(".db"));
    } else {
        m_server = ConnectionSettings::parse(qEnvironmentVariable("ZELVORIN_BENCH_PG")).value_or(ConnectionSettings{});
        if (m_server.engine != Engine::PostgreSQL)
            throw DatabaseError(QStringLiteral("ZELVORIN_BENCH_PG no está definida"));
        settings = m_server;
        // The process id keeps databases of concurrent runs apart.
        settings.database = QStringLiteral("zelvorin_bench_%1_%2").arg(nombre).arg(QCoreApplication::applicationPid());
        Connection(DatabaseSession::open(m_server)).execute(QStringLiteral("CREATE DATABASE ") + settings.database);
        m_database = settings.database;
    }
    connection = Connection(DatabaseSession::open(settings));
    SchemaUpgrader(connection, MainSchema::steps()).upgrade();
    connection.execute(QStringLiteral("CREATE TABLE Bench_Commits (Codigo INTEGER PRIMARY KEY, Nombre VARCHAR(60))"));
}

BaseDeBanco::~BaseDeBanco()
{
    // The database's own connection is closed before the drop is sent from a new server
    // connection.
    connection = Connection();
    if (!m_database.isEmpty())
        Connection(DatabaseSession::open(m_server)).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
}

double BaseDeBanco::commitsPerSecond()
{
    QElapsedTimer timer;
    timer.start();
    int commits = 0;
    while (timer.elapsed() < MilisegundosMedidos) {
        ++commits;
        // The code keeps counting across calls, so a second measurement never repeats a primary
        // key.
        connection.execute(QStringLiteral("INSERT INTO Bench_Commits (Codigo, Nombre) VALUES (?, ?)"), {++m_commit, QStringLiteral("Fila %1").arg(m_commit)});
    }
    // Scaled to one second: e.g. 2,500 commits in 1,000 ms give 2,500 per second.
    return commits * 1000.0 / double(timer.elapsed());
}
