// Goods receipts posted per second by GrabacionEntrada: receipts of 8 lines (one in four with a
// lot), each typed into the working tables first (not timed) and then posted whole (timed), with
// the statements each posting runs; beside it, measured in the same run on the same database, the
// machine's single-row durable commits per second (BaseDeBanco).
#include "BaseDeBanco.h"
#include "DialogosBench.h"
#include "platform/database/DatabaseError.h"
#include "receipts/documento/TablasEntrada.h"
#include "receipts/grabacion/GrabacionEntrada.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Empresa = 1;
constexpr int Almacen = 1;
constexpr int Proveedor = 7;
constexpr int Articulos = 500;
constexpr int LineasPorEntrada = 8;
constexpr int CadaCuantasConLote = 4;

DocumentoEntrada entrada(int numero)
{
    DocumentoEntrada documento;
    documento.clave = {Empresa, 0, Almacen, 0};
    documento.proveedor = Proveedor;
    documento.documento = QStringLiteral("ALB-%1").arg(numero);
    documento.fecha = QDate::currentDate();
    documento.fechaCont = documento.fecha;
    for (int l = 0; l < LineasPorEntrada; ++l) {
        LineaEntrada linea;
        linea.codArticulo = (numero * LineasPorEntrada + l) % Articulos + 1;
        linea.descripcion = QStringLiteral("Artículo %1").arg(linea.codArticulo);
        linea.unidades = Currency::fromDouble(6 + l % 3);
        linea.precio = linea.precioG = linea.costoFra = linea.costoInv = Currency::fromDouble(4.15);
        linea.importe = linea.importeCargado = (linea.unidades * linea.precio).round(2);
        linea.impuesto = 1 + l % 2;
        if (l % CadaCuantasConLote == 0)
            linea.lote = QStringLiteral("L-%1").arg(numero % 10);
        documento.lineas << linea;
    }
    return documento;
}

void PostReceipt(benchmark::State &state)
{
    try {
        // The engine comes from the benchmark argument, so each engine gets its own database and
        // its own run. Commits per second are measured once, before the loop, on that same
        // database.
        BaseDeBanco db(Engine(state.range(0)), QStringLiteral("entradas"));
        DialogosQueFallan dialogos;
        const GrabacionEntrada grabacion(db.connection, 0);
        TablaImpuestosEntrada impuestos;
        impuestos.Sumar(1, Currency::fromDouble(100), Currency::fromDouble(3));
        impuestos.Sumar(2, Currency::fromDouble(100), Currency::fromDouble(7));
        const double commits = db.commitsPerSecond();
        int numero = 0;
        qint64 sentencias = 0;
        for (auto _ : state) {
            // Building the document and typing its lines into the working tables is set-up. The
            // statement count is read after it, so sentencias counts only what posting runs.
            state.PauseTiming();
            DocumentoEntrada documento = entrada(numero++);
            TablasEntrada tablas(db.connection, dialogos);
            for (int l = 1; l <= LineasPorEntrada; ++l)
                tablas.Guardar_Linea(documento, l);
            const qint64 antes = db.connection.statementCount();
            state.ResumeTiming();
            const ResultadoGrabacionEntrada resultado = grabacion.Grabar(documento, 2, impuestos);
            sentencias += db.connection.statementCount() - antes;
            // The first failed posting ends the run with its message; no items or counters are
            // reported after that.
            if (!resultado.correcto) {
                state.SkipWithError(resultado.mensaje.toUtf8().constData());
                return;
            }
        }
        // Items are receipts, since numero is raised once per iteration.
        state.SetItemsProcessed(numero);
        // kAvgIterations divides the total by the iterations, giving statements per receipt.
        state.counters["sentencias"] = benchmark::Counter(double(sentencias), benchmark::Counter::kAvgIterations);
        state.counters["commits_s"] = commits;
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    } catch (const std::runtime_error &mensaje) {
        state.SkipWithError(mensaje.what());
    }
}

} // namespace

// UseRealTime reports wall-clock time, so time spent waiting on the database counts.
BENCHMARK(PostReceipt)->ArgName("motor")->Arg(int(Engine::SQLite))->Arg(int(Engine::PostgreSQL))->MinTime(3.0)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
