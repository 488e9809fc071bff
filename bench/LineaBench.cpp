// One sales line entered on the generated catalogue of 200,000 articles, as the sales window enters
// it: the article's look-up with its price and checks (EntradaArticulo), the stock check, and the
// commit that writes the working rows (EntradaLinea), per line and with the statements each line
// runs, on each engine. Delivery notes of 50 lines to a customer of the sample.
// Beside it, the durable commits per second of this machine on the same database: a line writes
// its rows in one transaction, so one commit is the floor of a line.
#include "BaseGenerada.h"

#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/clsArticulos.h"
#include "DialogosBench.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "sales/lineas/ComprobacionStock.h"
#include "sales/lineas/EntradaArticulo.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int lineasPorDocumento = 50;

// The first size and colour of an article's matrix; no other picker opens without selections.
class PrimeraEleccion : public SelectoresLinea
{
public:
    std::optional<CualidadesElegidas> Cualidades(const MallaCualidades &malla) override
    {
        if (malla.valoresX.isEmpty() || malla.valoresY.isEmpty())
            return std::nullopt;
        return CualidadesElegidas{malla.valoresX.first(), malla.valoresY.first()};
    }
    std::optional<LoteDisponible> Lote(int, Currency, const QList<LoteDisponible> &) override { return std::nullopt; }
    std::optional<QStringList> NumerosSerie(const SeleccionSeries &) override { return std::nullopt; }
    std::optional<QList<UbicacionLinea>> Ubicaciones(int, Currency, const QList<UbicacionDisponible> &, const QList<UbicacionLinea> &) override
    {
        return std::nullopt;
    }
    std::optional<LineaFacturada> Devolucion(int, const QList<LineaFacturada> &) override { return std::nullopt; }
    std::optional<QString> Comentario(const QString &) override { return std::nullopt; }
    void ComposicionKit(int, const QList<ComponenteKit> &) override {}
};

void LineEntry(benchmark::State &state)
{
    try {
        BaseGenerada &db = BaseGenerada::de(Engine(state.range(0)));
        db.empresa->setParametro(QStringLiteral("UsuarioActual"), 1);
        DialogosPorDefecto dialogos;
        PrimeraEleccion selectores;
        clsArticulos articulos(db.connection, *db.empresa);
        DatosVentaArticulo precios(db.connection, *db.empresa);
        ExistenciasLinea existencias(db.connection, *db.empresa);
        const PreciosVenta::Consulta consultar = [&](const ConsultaPrecio &consulta, QString &error) {
            std::optional<PrecioVenta> precio = precios.Consultar(consulta);
            error = precios.ultimoError();
            return precio;
        };
        EntradaArticulo entradaArticulo(articulos, consultar, existencias, dialogos, selectores, EntradaArticulo::Reglas::leer(*db.empresa));
        TablasTrabajo tablas(db.connection, *db.empresa, dialogos);
        DocumentoVenta documento;
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        documento.cabecera.almacen = documento.cabecera.almacenStock = db.made.company.warehouses.value(0);
        documento.cabecera.fecha = db.empresa->FechaTrabajo();
        EntradaLinea entradaLinea(documento, tablas, dialogos, EntradaLinea::Reglas::leer(*db.empresa, documento.tipoDoc));
        EntradaArticulo::Documento contexto{.tipoDoc = documento.tipoDoc, .almacen = documento.cabecera.almacen,
                                            .almacenStock = documento.cabecera.almacenStock, .fecha = documento.cabecera.fecha};

        const qint64 antes = db.connection.statementCount();
        int intento = 0;
        qint64 lineas = 0;
        for (auto _ : state) {
            if (documento.lineas.size() == lineasPorDocumento || documento.lineas.isEmpty()) {
                tablas.Olvidar();
                documento.lineas.clear();
                documento.totales = {};
                documento.cabecera.cliente = db.customers.at(int(lineas / lineasPorDocumento) % BaseGenerada::sampleSize);
                contexto.cliente = documento.cabecera.cliente;
            }
            // A blocked article is refused at entry; the clerk types the next one.
            for (bool confirmada = false; !confirmada;) {
                LineaVenta entrada;
                entrada.unidades = Currency::fromRaw(2 * Currency::Scale);
                const int articulo = db.articles.at(intento++ % BaseGenerada::sampleSize);
                if (entradaArticulo.Entrar(articulo, contexto, entrada) != EntradaArticulo::Resultado::Cargado)
                    continue;
                QString error;
                if (!ComprobacionStock::Disponible(db.connection, *db.empresa, documento.cabecera.almacenStock, articulo, error))
                    throw DatabaseError(error);
                confirmada = entradaLinea.Confirmar(entrada, 0);
                if (!confirmada && intento > 10 * BaseGenerada::sampleSize)
                    throw DatabaseError(QStringLiteral("ninguna línea se pudo confirmar"));
            }
            ++lineas;
        }
        state.counters["sentencias"] = benchmark::Counter(double(db.connection.statementCount() - antes), benchmark::Counter::kAvgIterations);
        state.SetItemsProcessed(lineas);
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    }
}

// One row inserted and committed on its own: the durable commits per second of this machine.
void DurableCommit(benchmark::State &state)
{
    try {
        BaseGenerada &db = BaseGenerada::de(Engine(state.range(0)));
        db.connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Bench_Commits (Codigo INTEGER PRIMARY KEY, Importe NUMERIC(19, 4))"));
        db.connection.execute(QStringLiteral("DELETE FROM Bench_Commits"));
        int codigo = 0;
        for (auto _ : state)
            db.connection.execute(QStringLiteral("INSERT INTO Bench_Commits (Codigo, Importe) VALUES (?, ?)"), {++codigo, 12.5});
        state.SetItemsProcessed(codigo);
    } catch (const DatabaseError &error) {
        state.SkipWithError(error.message().toUtf8().constData());
    }
}

const auto engines = [](benchmark::internal::Benchmark *b) {
    b->ArgName("motor")->Arg(int(Engine::SQLite))->Arg(int(Engine::PostgreSQL));
};

} // namespace

BENCHMARK(DurableCommit)->Apply(engines)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LineEntry)->Apply(engines)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BaseGenerada::cerrar();
}
