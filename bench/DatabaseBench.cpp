// What the database layer can do on this machine: the ceiling that every later goal is held to.
// SQLite runs on a temporary file; PostgreSQL on the server named by ZELVORIN_BENCH_PG
// (scripts/bench.sh starts a throw-away one).
#include "platform/database/Connection.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Columns cover the integer, text, money and date types, so every insert binds one value of each
// kind.
const Table benchTable{QStringLiteral("Bench_Filas"),
                       {Column::integer("Codigo"), Column::text("Nombre", 60), Column::money("Importe"), Column::date("Fecha")},
                       {"Codigo"}};

// Each benchmark run builds a new one. On PostgreSQL every run shares the server's database named
// in the variable, which is why the table is dropped and recreated.
struct BenchDatabase
{
    QTemporaryDir dir;
    Connection connection;

    explicit BenchDatabase(Engine engine)
    {
        ConnectionSettings settings;
        if (engine == Engine::SQLite) {
            settings.path = settings.database = dir.filePath(QStringLiteral("bench.db"));
        } else {
            // No database of its own is created here; runs use the database given in the variable.
            settings = ConnectionSettings::parse(qEnvironmentVariable("ZELVORIN_BENCH_PG")).value_or(ConnectionSettings{});
            if (settings.engine != Engine::PostgreSQL)
                throw DatabaseError(QStringLiteral("ZELVORIN_BENCH_PG no está definida"));
        }
        connection = Connection(DatabaseSession::open(settings));
        // Removes rows left by an earlier run, so codes starting again at 1 meet an empty table.
        connection.execute(QStringLiteral("DROP TABLE IF EXISTS Bench_Filas"));
        SchemaUpgrader::createTables(connection, {benchTable});
    }
};

const QString insertSql = QStringLiteral("INSERT INTO Bench_Filas (Codigo, Nombre, Importe, Fecha) VALUES (?, ?, ?, ?)");

// Example: code 3 gives {3, "Artículo de prueba 3", 15.3456, the fixed date}.
QVariantList row(int code)
{
    return {code, QStringLiteral("Artículo de prueba %1").arg(code), 12.3456 + code, QDate(2026, 12, 13)};
}

// A DatabaseError, whether from setup or from body, marks the run skipped with its message.
void runOrSkip(benchmark::State &state, const std::function<void(BenchDatabase &)> &body)
{
    try {
        BenchDatabase db(Engine(state.range(0)));
        body(db);
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    }
}

// Each execute outside a transaction commits on its own, so every iteration costs one commit.
void InsertSingleRowCommits(benchmark::State &state)
{
    runOrSkip(state, [&](BenchDatabase &db) {
        int code = 0;
        // ++code gives 1, 2, 3 and so on, so no two rows share a Codigo.
        for (auto _ : state)
            db.connection.execute(insertSql, row(++code));
        state.SetItemsProcessed(code);
    });
}

void InsertInOneTransaction(benchmark::State &state)
{
    runOrSkip(state, [&](BenchDatabase &db) {
        int code = 0;
        // The commit happens after the timed loop ends, so the timing covers only the inserts
        // inside the open transaction.
        Transaction transaction = db.connection.transaction();
        for (auto _ : state)
            db.connection.execute(insertSql, row(++code));
        transaction.commit();
        state.SetItemsProcessed(code);
    });
}

void SelectByKey(benchmark::State &state)
{
    runOrSkip(state, [&](BenchDatabase &db) {
        constexpr int rows = 10000;
        {
            Transaction transaction = db.connection.transaction();
            for (int code = 1; code <= rows; ++code)
                db.connection.execute(insertSql, row(code));
            transaction.commit();
        }
        int code = 0;
        for (auto _ : state) {
            ResultSet result = db.connection.query(QStringLiteral("SELECT Nombre, Importe, Fecha FROM Bench_Filas WHERE Codigo = ?"),
                                                   {code++ % rows + 1});
            result.next();
            // Reading Importe makes each iteration fetch the row's value, not just run the
            // statement.
            benchmark::DoNotOptimize(result.money(QStringLiteral("Importe")));
        }
        state.SetItemsProcessed(code);
    });
}

// Registers every benchmark once for SQLite and once for PostgreSQL.
const auto engines = [](benchmark::internal::Benchmark *b) {
    b->ArgName("motor")->Arg(int(Engine::SQLite))->Arg(int(Engine::PostgreSQL));
};

} // namespace

BENCHMARK(InsertSingleRowCommits)->Apply(engines)->MinTime(2.0)->UseRealTime();
BENCHMARK(InsertInOneTransaction)->Apply(engines)->MinTime(2.0)->UseRealTime();
BENCHMARK(SelectByKey)->Apply(engines)->MinTime(2.0)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
