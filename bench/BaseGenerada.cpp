/*
 * Keeps one generated catalogue database per engine for the whole benchmark run, in a
 * function-local map: de builds it on first use, regenerar replaces it and cerrar destroys them
 * all. The constructor creates the database (SQLite files in a temporary directory, or a
 * PostgreSQL database named after the process), opens the main and accounting connections,
 * upgrades both schemas and times the catalogue generation. It then loads the generated company
 * and draws a fixed sample of article and customer codes, looking up each sampled article's
 * principal barcode.
 */
#include "BaseGenerada.h"

#include "generator/DeterministicRandom.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>

namespace {

const CatalogueSize defaultSize;

std::map<Engine, std::unique_ptr<BaseGenerada>> &databases()
{
    // A function-local static is built on first use, so no other static's initialisation order
    // matters.
    static std::map<Engine, std::unique_ptr<BaseGenerada>> open;
    return open;
}

}

BaseGenerada &BaseGenerada::de(Engine engine)
{
    // operator[] inserts an empty slot on first use, which the check below fills.
    auto &slot = databases()[engine];
    if (!slot)
        slot = std::make_unique<BaseGenerada>(engine);
    return *slot;
}

BaseGenerada &BaseGenerada::regenerar(Engine engine)
{
    // The old database is destroyed, and dropped on PostgreSQL, before the new one is created
    // under the same process-based name.
    databases().erase(engine);
    return de(engine);
}

void BaseGenerada::cerrar()
{
    databases().clear();
}

BaseGenerada::BaseGenerada(Engine engine)
{
    ConnectionSettings settings;
    if (engine == Engine::SQLite) {
        settings.path = settings.database = m_dir.filePath(QStringLiteral("catalogo.db"));
    } else {
        m_server = ConnectionSettings::parse(qEnvironmentVariable("ZELVORIN_BENCH_PG")).value_or(ConnectionSettings{});
        if (m_server.engine != Engine::PostgreSQL)
            throw DatabaseError(QStringLiteral("ZELVORIN_BENCH_PG no está definida"));
        settings = m_server;
        settings.database = QStringLiteral("zelvorin_bench_catalogo_%1").arg(QCoreApplication::applicationPid());
        Connection(DatabaseSession::open(m_server)).execute(QStringLiteral("CREATE DATABASE ") + settings.database);
        m_database = settings.database;
    }
    // Raised to 600 seconds for the statements run while the catalogue is generated.
    settings.commandTimeoutSeconds = 600;
    ConnectionSettings accounting = settings;
    // The accounting connection shares the settings but uses its own schema; on SQLite it also
    // gets its own file.
    accounting.schema = QStringLiteral("contabilidad");
    if (engine == Engine::SQLite)
        accounting.path = accounting.database = m_dir.filePath(QStringLiteral("contabilidad.db"));
    std::tie(connection, m_accounting) = Connection::open(settings, accounting);
    SchemaUpgrader(connection, MainSchema::steps()).upgrade();
    SchemaUpgrader(m_accounting, AccountingSchema::steps()).upgrade();

    QElapsedTimer timer;
    timer.start();
    made = CatalogueGenerator(connection, m_clock.today()).generate(defaultSize);
    generationSeconds = timer.elapsed() / 1000.0;

    empresa = std::make_unique<clsEmpresa>(connection, m_clock);
    empresa->setCodigo(made.company.code);
    if (!empresa->Cargar())
        throw DatabaseError(empresa->ultimoError());
    // The fixed seed draws the same sample every run, so timings compare across runs.
    DeterministicRandom random(42);
    for (int i = 0; i < sampleSize; ++i) {
        articles << random.between(1, defaultSize.articles);
        customers << random.between(1, defaultSize.customers);
    }
    // The barcodes match the sampled articles index for index.
    for (int code : articles)
        barcodes << connection.scalar(QStringLiteral("SELECT Cod_Barras FROM Articulos_CBarras WHERE Cod_Empresa = ? AND Cod_Articulo = ? AND Principal = 1"),
                                      {made.company.articlesCompany, code}).toString();
}

BaseGenerada::~BaseGenerada()
{
    // The company is released first, then both connections, so nothing holds the database when it
    // is dropped.
    empresa.reset();
    connection = Connection();
    m_accounting = Connection();
    if (!m_database.isEmpty())
        Connection(DatabaseSession::open(m_server)).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
}
