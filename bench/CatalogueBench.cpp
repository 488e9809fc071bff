// Look-ups of the article catalogue and of the sales price on a generated catalogue of 200,000
// articles, 20,000 customers and 500 suppliers, per call and on each engine, with the statements
// each call runs. Beside them, a bare select by key on the same database: one round trip of this
// machine, the floor that a look-up of one statement can reach but not beat.
// SQLite runs on a temporary file; PostgreSQL on a database made for the run, and dropped after
// it, on the server named by ZELVORIN_BENCH_PG (scripts/bench.sh starts a throw-away one).
#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/clsArticulos.h"
#include "components/context/clsEmpresa.h"
#include "generator/CatalogueGenerator.h"
#include "generator/DeterministicRandom.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const CatalogueSize defaultSize;
constexpr int sampleSize = 4096;   // articles and customers the look-ups cycle through

// One generated catalogue per engine, kept for every benchmark of the run.
class CatalogueDatabase
{
public:
    explicit CatalogueDatabase(Engine engine)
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
        settings.commandTimeoutSeconds = 600;
        ConnectionSettings accounting = settings;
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
        DeterministicRandom random(42);
        for (int i = 0; i < sampleSize; ++i) {
            articles << random.between(1, defaultSize.articles);
            customers << random.between(1, defaultSize.customers);
        }
        for (int code : articles)
            barcodes << connection.scalar(QStringLiteral("SELECT Cod_Barras FROM Articulos_CBarras WHERE Cod_Empresa = ? AND Cod_Articulo = ? AND Principal = 1"),
                                          {made.company.articlesCompany, code}).toString();
    }

    ~CatalogueDatabase()
    {
        empresa.reset();
        connection = Connection();
        m_accounting = Connection();
        if (!m_database.isEmpty())
            Connection(DatabaseSession::open(m_server)).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    }

    Connection connection;
    GeneratedCatalogue made;
    double generationSeconds = 0;
    std::unique_ptr<clsEmpresa> empresa;
    QList<int> articles;
    QList<int> customers;
    QStringList barcodes;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_server;
    QString m_database;
    Connection m_accounting;
    Clock m_clock;
};

std::map<Engine, std::unique_ptr<CatalogueDatabase>> &databases()
{
    static std::map<Engine, std::unique_ptr<CatalogueDatabase>> open;
    return open;
}

CatalogueDatabase &database(Engine engine)
{
    auto &slot = databases()[engine];
    if (!slot)
        slot = std::make_unique<CatalogueDatabase>(engine);
    return *slot;
}

// Runs the timed loop on the engine's catalogue and reports the statements per call.
void measure(benchmark::State &state, const std::function<bool(CatalogueDatabase &, int)> &lookUp)
{
    try {
        CatalogueDatabase &db = database(Engine(state.range(0)));
        const qint64 before = db.connection.statementCount();
        int call = 0;
        for (auto _ : state) {
            if (!lookUp(db, call++ % sampleSize)) {
                state.SkipWithError("la consulta no encontró lo que buscaba");
                return;
            }
        }
        state.counters["sentencias"] = benchmark::Counter(double(db.connection.statementCount() - before), benchmark::Counter::kAvgIterations);
        state.SetItemsProcessed(call);
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    }
}

void GenerateCatalogue(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            databases().erase(Engine(state.range(0)));
            CatalogueDatabase &db = database(Engine(state.range(0)));
            state.SetIterationTime(db.generationSeconds);
            state.counters["articulos"] = double(db.made.articles);
            state.counters["clientes"] = double(db.made.customers);
            state.counters["filas_s"] = double(db.made.articles + db.made.barcodes + db.made.prices + db.made.stockRows + db.made.lots
                                               + db.made.customers + db.made.suppliers + db.made.agreements)
                                        / db.generationSeconds;
        } catch (const DatabaseError &error) {
            state.SkipWithError(error.message().toUtf8().constData());
        }
    }
}

void SelectByKeyLimit(benchmark::State &state)
{
    measure(state, [](CatalogueDatabase &db, int i) {
        ResultSet row = db.connection.query(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Cod_Empresa = ? AND Codigo = ?"),
                                            {db.made.company.articlesCompany, db.articles.at(i)});
        return row.next();
    });
}

void ArticleByCode(benchmark::State &state)
{
    std::unique_ptr<clsArticulos> catalogue;
    measure(state, [&](CatalogueDatabase &db, int i) {
        if (!catalogue)
            catalogue = std::make_unique<clsArticulos>(db.connection, *db.empresa);
        return catalogue->Cargar(db.articles.at(i));
    });
}

void ArticleByBarcode(benchmark::State &state)
{
    std::unique_ptr<clsArticulos> catalogue;
    measure(state, [&](CatalogueDatabase &db, int i) {
        if (!catalogue)
            catalogue = std::make_unique<clsArticulos>(db.connection, *db.empresa);
        return catalogue->CargarCodigoBarras(db.barcodes.at(i));
    });
}

// The full look-up: the customer's agreed prices (tariffs 1 and 2, agreements by article,
// family and for everything) for a customer of the sample, in the first warehouse.
void PriceLookUp(benchmark::State &state)
{
    std::unique_ptr<DatosVentaArticulo> prices;
    measure(state, [&](CatalogueDatabase &db, int i) {
        if (!prices)
            prices = std::make_unique<DatosVentaArticulo>(db.connection, *db.empresa);
        ConsultaPrecio consulta;
        consulta.articulo = db.articles.at(i);
        consulta.cliente = db.customers.at(i);
        consulta.fecha = db.empresa->FechaTrabajo();
        consulta.tarifa = ConsultaPrecio::TarifaEstipulada;
        consulta.almacen = db.made.company.warehouses.value(0);
        consulta.cantidad = Currency::fromRaw(Currency::Scale);
        const std::optional<PrecioVenta> answer = prices->Consultar(consulta);
        benchmark::DoNotOptimize(answer);
        return answer.has_value();
    });
}

const auto engines = [](benchmark::internal::Benchmark *b) {
    b->ArgName("motor")->Arg(int(Engine::SQLite))->Arg(int(Engine::PostgreSQL));
};

} // namespace

BENCHMARK(GenerateCatalogue)->Apply(engines)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(SelectByKeyLimit)->Apply(engines)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArticleByCode)->Apply(engines)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ArticleByBarcode)->Apply(engines)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PriceLookUp)->Apply(engines)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    databases().clear();
}
