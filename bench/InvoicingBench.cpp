// Batch invoicing at month's end: 2,000 delivery notes of 8 lines for 200 customers, stored as the
// sales window stores them, then invoiced one invoice per note and one per customer, on each
// engine. Beside each run, the machine's single-row durable commit rate measured in the same run:
// an invoice per note is one commit, so that rate is the ceiling the run is held to.
// SQLite runs on a temporary file; PostgreSQL on a database made for the run, and dropped after
// it, on the server named by ZELVORIN_BENCH_PG (scripts/bench.sh starts a throw-away one).
#include "components/context/clsEmpresa.h"
#include "invoicing/GeneracionFacturas.h"
#include "DialogosBench.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

// With 200 customers and 2,000 notes, each customer gets 10 notes.
constexpr int Clientes = 200;
constexpr int Albaranes = 2000;
// 2,000 notes of 8 lines each give 16,000 lines.
constexpr int LineasPorAlbaran = 8;

// Creates a fresh main and accounting database for one engine and brings both schemas up to date.
// On PostgreSQL the destructor drops the database this object created.
class Base
{
public:
    explicit Base(Engine engine)
    {
        ConnectionSettings settings;
        if (engine == Engine::SQLite) {
            settings.path = settings.database = m_dir.filePath(QStringLiteral("facturas.db"));
        } else {
            m_servidor = ConnectionSettings::parse(qEnvironmentVariable("ZELVORIN_BENCH_PG")).value_or(ConnectionSettings{});
            if (m_servidor.engine != Engine::PostgreSQL)
                throw DatabaseError(QStringLiteral("ZELVORIN_BENCH_PG no está definida"));
            settings = m_servidor;
            // The process id in the name keeps concurrent runs on one server apart.
            settings.database = QStringLiteral("zelvorin_bench_facturas_%1").arg(QCoreApplication::applicationPid());
            // Created through a session on the server's own database, since the new one does not
            // exist yet.
            Connection(DatabaseSession::open(m_servidor)).execute(QStringLiteral("CREATE DATABASE ") + settings.database);
            // Recorded only after the CREATE succeeds; the destructor drops a database only when
            // this is non-empty.
            m_base = settings.database;
        }
        ConnectionSettings contabilidad = settings;
        contabilidad.schema = QStringLiteral("contabilidad");
        if (engine == Engine::SQLite)
            contabilidad.path = contabilidad.database = m_dir.filePath(QStringLiteral("contabilidad.db"));
        std::tie(conexion, cont) = Connection::open(settings, contabilidad);
        SchemaUpgrader(conexion, MainSchema::steps()).upgrade();
        SchemaUpgrader(cont, AccountingSchema::steps()).upgrade();
    }
    ~Base()
    {
        // Both connections are closed before the drop.
        conexion = Connection();
        cont = Connection();
        if (!m_base.isEmpty())
            Connection(DatabaseSession::open(m_servidor)).execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_base));
    }

    Connection conexion;
    Connection cont;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_servidor;
    QString m_base;
};

// A real clock, so the notes' dates, the fiscal year and the invoice date all follow the day of
// the run.
const Clock reloj;

// Writes company 1, its fiscal year, series 1, warehouse 1 and the customers. Each customer starts
// with Tipo_Impresion 2, which correr overwrites before each invoicing mode.
void empresa(const Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Banco de pruebas', 1, 1)"));
    // The year of today, so invoices dated today fall in an existing fiscal year.
    c.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio) VALUES (1, ?)"), {reloj.today().year()});
    c.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'A')"));
    c.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Central')"));
    // The 200 customer inserts share one commit.
    Transaction t = c.transaction();
    for (int cliente = 1; cliente <= Clientes; ++cliente)
        c.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Cod_FPago, Tipo_Impresion) VALUES (1, ?, ?, 1, 2)"),
                  {cliente, QStringLiteral("Cliente d'%1").arg(cliente)});
    t.commit();
}

// The notes as the sales window stores them: lines in the working tables, then the store.
void albaranes(const Connection &c, const clsEmpresa &e)
{
    DialogosPorDefecto dialogos;
    // One transaction around the set-up: the stores become savepoints, and the notes are there sooner.
    Transaction todo = c.transaction();
    const GrabacionDocumento grabacion(c, 1, 1, reloj);
    // Lines use tax types 1 and 2 (see tipoImpuestoAplicado), so type 1 gets 3 and type 2 gets 7.
    const GrabacionDocumento::Porcentaje tasas = [](int tipo) { return Currency::fromDouble(tipo == 1 ? 3 : 7); };
    const QDate primero(reloj.today().year(), reloj.today().month(), 1);
    for (int n = 0; n < Albaranes; ++n) {
        DocumentoVenta documento;
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &cab = documento.cabecera;
        cab.serie = 1;
        // Spreads the notes over the days of the month before today. On the 16th the factor is 15,
        // so note 1000 falls on day 1 + 1000*15/2000 = the 8th. On the 1st the factor is 1 and
        // every note is dated the 1st. No note is ever dated after today.
        cab.fecha = primero.addDays(n * std::max(1, reloj.today().day() - 1) / Albaranes);
        cab.almacen = 1;
        // n % 200 + 1 deals the notes round-robin, 10 per customer.
        cab.cliente = n % Clientes + 1;
        cab.formaPago = 1;
        for (int l = 0; l < LineasPorAlbaran; ++l) {
            LineaVenta linea;
            // Codes 1 to 500. Example: n = 3, l = 2 gives (21 + 26) % 500 + 1 = 48.
            linea.codArticulo = (n * 7 + l * 13) % 500 + 1;
            linea.descripcion = QStringLiteral("Artículo %1").arg(linea.codArticulo);
            // Units cycle from 1 to 12.
            linea.unidades = Currency::fromDouble(1 + (n + l) % 12);
            // Prices run from 0.95 to 20.90. Example: n = 3, l = 2 gives 127 / 20 + 0.95 = 7.30.
            linea.precio = Currency::fromDouble(0.95 + ((n * 31 + l * 17) % 400) / 20.0);
            // The discount cycles through 0, 5 and 10 by line.
            linea.pDescuento = Currency::fromDouble((l % 3) * 5);
            linea.tipoImpuestoAplicado = l % 2 + 1;
            linea.bultos = 1;
            documento.lineas.append(linea);
        }
        // A new set of working tables per note. All 8 lines are written into them before
        // GrabarNuevo reads them through tablas.Codigo().
        TablasTrabajo tablas(c, e, dialogos);
        for (int l = 1; l <= LineasPorAlbaran; ++l)
            tablas.Guardar_Temporal(documento, l, false);
        const ResultadoGrabacion r = grabacion.GrabarNuevo(documento, tablas.Codigo(), tasas);
        // A failed store aborts the engine's run through the DatabaseError caught in main.
        if (!r.correcto())
            throw DatabaseError(r.mensaje);
    }
    todo.commit();
    // The statistics a database in use has, which a bulk load leaves behind.
    c.execute(QStringLiteral("ANALYZE"));
}

// Commits of one row each for about two seconds: the machine's durable commit rate.
double commitsPorSegundo(const Connection &c)
{
    // Created with no drop. It works because each run gets a fresh database, so the table never
    // already exists.
    c.execute(QStringLiteral("CREATE TABLE Bench_Commits (Codigo INTEGER PRIMARY KEY, Nombre VARCHAR(60))"));
    QElapsedTimer tiempo;
    tiempo.start();
    int filas = 0;
    // Each insert outside a transaction commits on its own, so the loop counts durable commits
    // until 2,000 ms have passed.
    while (tiempo.elapsed() < 2000)
        c.execute(QStringLiteral("INSERT INTO Bench_Commits (Codigo, Nombre) VALUES (?, ?)"), {++filas, QStringLiteral("Fila %1").arg(filas)});
    // Example: 5,000 rows in 2,003 ms gives about 2,496 commits per second.
    return filas * 1000.0 / tiempo.elapsed();
}

// Undoes an invoicing run by emptying the invoice tables, removing invoice numbering and unlinking
// every note from its invoice, so the next mode invoices the same 2,000 notes again.
void deshacer(const Connection &c)
{
    for (const char *tabla : {"Facturas", "Facturas_Lineas", "Facturas_Impuestos", "Facturas_Cadenas", "Series_Totales"})
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    // Only invoice numbering is removed; the notes' own numbering stays.
    c.execute(QStringLiteral("DELETE FROM Numeracion_Documentos WHERE TipoDoc = ?"), {TipoDoc::Factura});
    c.execute(QStringLiteral("UPDATE Albaranes_F SET Factura_Codigo = 0, Factura_Serie = 0, Factura_Ejercicio = 0"));
}

// The order matters. The company rows must exist before clsEmpresa loads them, and the notes must
// exist before invoicing. The commit rate is measured on the same loaded database.
void correr(QTextStream &out, Engine motor)
{
    const QString nombre = motor == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    Base base(motor);
    empresa(base.conexion);
    clsEmpresa e(base.conexion, reloj);
    e.setCodigo(1);
    if (!e.Cargar())
        throw DatabaseError(e.ultimoError());
    QElapsedTimer tiempo;
    tiempo.start();
    albaranes(base.conexion, e);
    out << nombre << ": " << Albaranes << " albaranes de " << LineasPorAlbaran << " líneas grabados en " << tiempo.elapsed() / 1000.0 << " s\n";
    const double commits = commitsPorSegundo(base.conexion);
    out << nombre << ": commit durable de una fila: " << qRound(commits) << " /s\n";

    // fechaI is far enough back and fechaF is today, so the date range takes in every note, each
    // of which is dated between the first of the month and today.
    CriteriosFacturacion k;
    k.fechaFactura = reloj.today();
    k.serie = 1;
    k.almacen = 1;
    k.fechaI = QDate(1900, 1, 1);
    k.fechaF = reloj.today();
    k.mascaraCopias = 0;
    // Tipo_Impresion 2 is paired with one invoice per note and 1 with one per customer. It is set
    // on every customer before each mode.
    for (const auto &[titulo, tipoImpresion] : {std::pair{"una factura por albarán", 2}, std::pair{"una factura por cliente", 1}}) {
        base.conexion.execute(QStringLiteral("UPDATE Clientes SET Tipo_Impresion = ?"), {tipoImpresion});
        GeneracionFacturas generacion(base.conexion, base.cont, e, 1, reloj);
        // The count and the timer start before Generar's arguments are evaluated, so
        // generacion.Clientes(k) is part of the measured time and statements.
        const qint64 sentencias = base.conexion.statementCount();
        tiempo.restart();
        const GeneracionFacturas::Resultado r = generacion.Generar(k, generacion.Clientes(k));
        // Nanoseconds keep short runs from rounding to whole milliseconds.
        const double segundos = tiempo.nsecsElapsed() / 1e9;
        if (!r.correcto())
            throw DatabaseError(r.error);
        qint64 lineas = 0;
        for (const GeneracionFacturas::Hecha &f : r.facturas)
            lineas += f.lineas;
        // Invoices per second divided by the durable commit rate. Example: 1,800 invoices/s
        // against 2,400 commits/s prints 0.75.
        const double facturasSegundo = r.facturas.size() / segundos;
        out << nombre << ", " << titulo << ": " << r.facturas.size() << " facturas de " << r.albaranes << " albaranes en "
            << QString::number(segundos, 'f', 2) << " s; " << qRound(facturasSegundo) << " facturas/s, " << qRound(lineas / segundos)
            << " líneas/s, " << QString::number(double(base.conexion.statementCount() - sentencias) / r.facturas.size(), 'f', 1)
            << " sentencias por factura; " << QString::number(facturasSegundo / commits, 'f', 2) << " del commit durable\n";
        out.flush();
        // Runs after each mode, including the last, so every mode starts from uninvoiced notes.
        deshacer(base.conexion);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int resultado = 0;
    // Runs SQLite, then PostgreSQL. A DatabaseError on one engine is printed and sets the exit
    // code to 1, but the other engine still runs.
    for (Engine motor : {Engine::SQLite, Engine::PostgreSQL}) {
        try {
            correr(out, motor);
        } catch (const DatabaseError &error) {
            out << "Error: " << error.message() << '\n';
            resultado = 1;
        }
        out.flush();
    }
    return resultado;
}
