// Sales documents stored per second by GrabacionDocumento: delivery notes of 8 lines, each typed
// into the working tables first (not timed) and then stored whole (timed), with the statements
// each store runs. Beside it, measured in the same run on the same database (BaseDeBanco), the
// machine's single-row durable commits per second: the ceiling a store, itself one transaction, is
// held to.
#include "components/context/clsEmpresa.h"
#include "BaseDeBanco.h"
#include "DialogosBench.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Empresa = 1;
constexpr int Serie = 1;
constexpr int Almacen = 1;
constexpr int Articulos = 500;
constexpr int LineasPorAlbaran = 8;

// Puts the rows a store needs into a fresh BaseDeBanco database: the company, an open series and a
// stock row for every article. It then loads the company through clsEmpresa, which the working
// tables are given. A failed load is thrown as a DatabaseError so the benchmark reports it.
class StoreDatabase
{
public:
    explicit StoreDatabase(Engine engine) : m_base(engine, QStringLiteral("ventas")), connection(m_base.connection)
    {
        connection.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (?, 'Banco de pruebas', ?)"),
                           {Empresa, Empresa});
        connection.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (?, ?, 'A', 0)"), {Empresa, Serie});
        {
            // All 500 stock rows go in under one transaction, so set-up pays for one durable
            // commit instead of one per row.
            Transaction transaction = connection.transaction();
            for (int articulo = 1; articulo <= Articulos; ++articulo)
                connection.execute(QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual)"
                                                  " VALUES (?, ?, ?, 1000000)"),
                                   {Empresa, Almacen, articulo});
            transaction.commit();
        }
        empresa = std::make_unique<clsEmpresa>(connection, clock);
        empresa->setCodigo(Empresa);
        if (!empresa->Cargar())
            throw DatabaseError(empresa->ultimoError());
    }

    double commitsPerSecond() { return m_base.commitsPerSecond(); }

    DocumentoVenta albaran(int numero) const
    {
        DocumentoVenta documento;
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &cabecera = documento.cabecera;
        cabecera.serie = Serie;
        cabecera.fecha = clock.today();
        cabecera.almacen = Almacen;
        cabecera.almacenStock = Almacen;
        cabecera.cliente = 430;
        cabecera.formaPago = 1;
        for (int l = 0; l < LineasPorAlbaran; ++l) {
            LineaVenta linea;
            linea.codArticulo = (numero * LineasPorAlbaran + l) % Articulos + 1;
            linea.descripcion = QStringLiteral("Artículo %1").arg(linea.codArticulo);
            linea.unidades = Currency::fromDouble(1 + l % 3);
            linea.precio = Currency::fromDouble(9.95);
            linea.importeLinea = linea.unidades * linea.precio;
            linea.tipoImpuestoAplicado = 1 + l % 2;
            documento.lineas << linea;
        }
        return documento;
    }

private:
    // Declared before connection, so it is built first and connection can be copied from its
    // connection in the initialiser list.
    BaseDeBanco m_base;

public:
    Clock clock;
    Connection connection;
    std::unique_ptr<clsEmpresa> empresa;
};

void StoreDeliveryNote(benchmark::State &state)
{
    try {
        // One database per engine argument, built before the loop so its rows and the commit
        // measurement are not timed.
        StoreDatabase db{Engine(state.range(0))};
        DialogosQueFallan dialogos;
        const GrabacionDocumento grabacion(db.connection, Empresa, 0, db.clock);
        // Tax type 1 gives 3 and any other type gives 7.
        const GrabacionDocumento::Porcentaje tasas = [](int tipo) { return Currency::fromDouble(tipo == 1 ? 3 : 7); };
        const double commits = db.commitsPerSecond();
        int numero = 0;
        qint64 sentencias = 0;
        for (auto _ : state) {
            // Building the note and typing its lines into fresh working tables is set-up; the
            // statement count is taken after it.
            state.PauseTiming();
            const DocumentoVenta documento = db.albaran(numero++);
            TablasTrabajo tablas(db.connection, *db.empresa, dialogos);
            for (int l = 1; l <= LineasPorAlbaran; ++l)
                tablas.Guardar_Temporal(documento, l, false);
            const qint64 antes = db.connection.statementCount();
            state.ResumeTiming();
            // Stores the note from the working tables keyed by tablas.Codigo(); the count
            // difference is the statements this store ran.
            const ResultadoGrabacion resultado = grabacion.GrabarNuevo(documento, tablas.Codigo(), tasas);
            sentencias += db.connection.statementCount() - antes;
            if (!resultado.correcto()) {
                state.SkipWithError(resultado.mensaje.toUtf8().constData());
                return;
            }
        }
        state.SetItemsProcessed(numero);
        state.counters["sentencias"] = benchmark::Counter(double(sentencias), benchmark::Counter::kAvgIterations);
        state.counters["commits_s"] = commits;
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    } catch (const std::runtime_error &mensaje) {
        state.SkipWithError(mensaje.what());
    }
}

} // namespace

// Each engine runs separately; wall-clock time includes waits on the database.
BENCHMARK(StoreDeliveryNote)->ArgName("motor")->Arg(int(Engine::SQLite))->Arg(int(Engine::PostgreSQL))->MinTime(3.0)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
