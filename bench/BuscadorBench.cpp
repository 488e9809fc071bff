// The picker's search while the user types, over a catalogue of 200,000 articles: time and
// statements per search. SQLite runs on a temporary file; PostgreSQL on a database of its own
// on the server named by ZELVORIN_BENCH_PG (scripts/bench.sh starts a throw-away one).
#include "catalogue/Buscador.h"
#include "catalogue/Busquedas.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/ManualClock.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Article codes run from 1 to this count. llenar loads them in blocks of porSentencia, so with
// 200,000 and 500 the load takes exactly 400 INSERT statements.
constexpr int articulos = 200000;
// Rows per INSERT statement. Each row binds two values (code and description), so one statement
// carries 1,000 parameters.
constexpr int porSentencia = 500;

// Names as a distributor's catalogue has them: a few thousand beginnings shared by many articles.
QString descripcion(int codigo)
{
    // Example: code 1234 takes familias[4], "GALLETAS", and 1234 % 997 = 237, giving "GALLETAS 237
    // FORMATO 1234". Each family therefore begins a tenth of the catalogue, and each
    // family-and-number prefix is shared by many codes.
    static const char *const familias[] = {"AGUA", "ACEITE", "ATUN", "CERVEZA", "GALLETAS", "GOFIO", "LECHE", "PAPAS", "QUESO", "VINO"};
    return QStringLiteral("%1 %2 FORMATO %3").arg(QLatin1String(familias[codigo % 10])).arg(codigo % 997).arg(codigo);
}

// Builds a fresh main and accounting database for one engine, fills it with the catalogue and
// loads company 1. On PostgreSQL the destructor drops the database it created.
class Catalogo
{
public:
    explicit Catalogo(Engine engine)
    {
        ConnectionSettings ajustes;
        if (engine == Engine::SQLite) {
            // On SQLite the database is a file inside m_dir, which is deleted together with the
            // object.
            ajustes.path = ajustes.database = m_dir.filePath(QStringLiteral("buscador.db"));
        } else {
            // An unset or unparsable variable gives default settings, which then meet the engine
            // check below.
            m_servidor = ConnectionSettings::parse(qEnvironmentVariable("ZELVORIN_BENCH_PG")).value_or(ConnectionSettings{});
            if (m_servidor.engine != Engine::PostgreSQL)
                throw DatabaseError(QStringLiteral("ZELVORIN_BENCH_PG no está definida"));
            ajustes = m_servidor;
            // The process id in the name gives two runs at once on one server separate databases.
            ajustes.database = QStringLiteral("zb_buscador_%1").arg(QCoreApplication::applicationPid());
            // The CREATE runs through a throw-away session on the server's own database, because
            // the new database does not exist yet.
            Connection(DatabaseSession::open(m_servidor)).execute(QStringLiteral("CREATE DATABASE ") + ajustes.database);
            // This is recorded only after the CREATE succeeds. The destructor drops a database
            // only when it is non-empty, so SQLite runs drop nothing.
            m_baseCreada = ajustes.database;
        }
        ConnectionSettings contable = ajustes;
        contable.schema = QStringLiteral("contabilidad");
        if (engine == Engine::SQLite)
            contable.path = contable.database = m_dir.filePath(QStringLiteral("contabilidad.db"));
        // Both connections are opened together from the main and accounting settings.
        std::tie(conexion, m_contable) = Connection::open(ajustes, contable);
        // The schemas must exist before llenar, which inserts into Empresas and Articulos.
        SchemaUpgrader(conexion, MainSchema::steps()).upgrade();
        SchemaUpgrader(m_contable, AccountingSchema::steps()).upgrade();
        llenar();
        // Cargar reads company 1, which llenar inserted, so the load has to come first or Cargar
        // fails and the constructor throws.
        empresa = std::make_unique<clsEmpresa>(conexion, m_reloj);
        empresa->setCodigo(1);
        if (!empresa->Cargar())
            throw DatabaseError(empresa->ultimoError());
    }

    ~Catalogo()
    {
        // The company object and both connections are released before the drop, so no session of
        // this run still uses the database.
        empresa.reset();
        conexion = Connection();
        m_contable = Connection();
        if (!m_baseCreada.isEmpty())
            Connection(DatabaseSession::open(m_servidor)).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_baseCreada));
    }

    Connection conexion;
    std::unique_ptr<clsEmpresa> empresa;

private:
    void llenar()
    {
        // All 400 INSERTs go in one transaction with a single commit.
        Transaction carga = conexion.transaction();
        conexion.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores) "
                                        "VALUES (1, 'Banco de pruebas', 1, 1, 1)"));
        QStringList marcas;
        for (int i = 0; i < porSentencia; ++i)
            marcas << QStringLiteral("(1, ?, ?)");
        const QString sql = QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion) VALUES ") + marcas.join(QStringLiteral(", "));
        // desde takes 1, 501, 1001 and so on up to 199,501, whose block covers 199,501 to 200,000.
        for (int desde = 1; desde <= articulos; desde += porSentencia) {
            QVariantList valores;
            for (int codigo = desde; codigo < desde + porSentencia; ++codigo)
                valores << codigo << descripcion(codigo);
            conexion.execute(sql, valores);
        }
        carga.commit();
        // ANALYZE runs after the commit, so the planner has statistics over all 200,000 rows.
        conexion.execute(QStringLiteral("ANALYZE"));
    }

    // Holds the SQLite files; QTemporaryDir removes the directory when it is destroyed.
    QTemporaryDir m_dir;
    ConnectionSettings m_servidor;
    QString m_baseCreada;
    Connection m_contable;
    // A fixed clock makes the company's working date independent of the day the benchmark runs.
    ManualClock m_reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};

// What a user types, a key at a time: each prefix is one search of the picker.
const QStringList tecleado = {QStringLiteral("a"), QStringLiteral("ag"), QStringLiteral("agu"), QStringLiteral("agua"),
                              QStringLiteral("agua "), QStringLiteral("agua 5"), QStringLiteral("agua 51"), QStringLiteral("123456"),
                              QStringLiteral("x")};

void BusquedaMientrasSeEscribe(benchmark::State &state)
{
    try {
        // range(0) is the engine value registered with Arg below.
        Catalogo catalogo{Engine(state.range(0))};
        const Buscador buscador(catalogo.conexion, *catalogo.empresa);
        qint64 busquedas = 0;
        // The count is taken after the load, so only the searches' statements are counted.
        const qint64 sentenciasAntes = catalogo.conexion.statementCount();
        for (auto _ : state)
            benchmark::DoNotOptimize(buscador.buscar(Busquedas::articulo(), tecleado.at(busquedas++ % tecleado.size()), 100));
        state.SetItemsProcessed(busquedas);
        // qMax prevents a division by zero when no iteration ran. Example: 3,600 statements over
        // 1,800 searches gives 2.0.
        state.counters[QStringLiteral("sentencias/busqueda").toStdString()] =
            double(catalogo.conexion.statementCount() - sentenciasAntes) / double(qMax<qint64>(busquedas, 1));
    } catch (const DatabaseError &error) {
        // A failure to reach the database or to build the catalogue skips this engine with its
        // message instead of aborting the whole program.
        state.SkipWithError(error.message().toUtf8().constData());
    }
}

} // namespace

// A fixed count of searches: the catalogue is built once per engine.
BENCHMARK(BusquedaMientrasSeEscribe)
    ->ArgName("motor")
    ->Arg(int(Engine::SQLite))
    ->Arg(int(Engine::PostgreSQL))
    ->Iterations(1800)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // A Qt application object exists for the whole run, before any benchmark opens a connection.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
