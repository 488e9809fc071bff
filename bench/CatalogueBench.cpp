// Look-ups of the article catalogue and of the sales price on a generated catalogue of 200,000
// articles, 20,000 customers and 500 suppliers, per call and on each engine, with the statements
// each call runs. Beside them, a bare select by key on the same database: one round trip of this
// machine, the floor that a look-up of one statement can reach but not beat.
#include "BaseGenerada.h"

#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/clsArticulos.h"
#include "platform/database/DatabaseError.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Runs the timed loop on the engine's catalogue and reports the statements per call.
void measure(benchmark::State &state, const std::function<bool(BaseGenerada &, int)> &lookUp)
{
    try {
        BaseGenerada &db = BaseGenerada::de(Engine(state.range(0)));
        const qint64 before = db.connection.statementCount();
        int call = 0;
        for (auto _ : state) {
            if (!lookUp(db, call++ % BaseGenerada::sampleSize)) {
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
            BaseGenerada &db = BaseGenerada::regenerar(Engine(state.range(0)));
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
    measure(state, [](BaseGenerada &db, int i) {
        ResultSet row = db.connection.query(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Cod_Empresa = ? AND Codigo = ?"),
                                            {db.made.company.articlesCompany, db.articles.at(i)});
        return row.next();
    });
}

void ArticleByCode(benchmark::State &state)
{
    std::unique_ptr<clsArticulos> catalogue;
    measure(state, [&](BaseGenerada &db, int i) {
        if (!catalogue)
            catalogue = std::make_unique<clsArticulos>(db.connection, *db.empresa);
        return catalogue->Cargar(db.articles.at(i));
    });
}

void ArticleByBarcode(benchmark::State &state)
{
    std::unique_ptr<clsArticulos> catalogue;
    measure(state, [&](BaseGenerada &db, int i) {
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
    measure(state, [&](BaseGenerada &db, int i) {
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
    BaseGenerada::cerrar();
}
