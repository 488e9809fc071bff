/*
 * Measures report output as two pairs. In the first, a 1,000-row article list is rendered and
 * written to one PDF, and the same rendering is timed again without writing. In the second, 500
 * stored invoices are each prepared from the database, rendered and written to their own file, and
 * one prepared page is written 500 times for comparison. The invoice database is built once, by
 * invoices(), and shared by both invoice benchmarks. Because it is first asked for before a timed
 * loop starts, its set-up stays out of the timings. Every renderer gets a fixed date, so each run
 * lays out the same pages.
 */
#include "components/context/clsEmpresa.h"
#include "DialogosBench.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/DialogService.h"
#include "platform/services/ManualClock.h"
#include "platform/types/Currency.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTemplate.h"
#include "printing/RowDataSource.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A list of 1,000 article lines on A4: page header with title, date and page numbers, one line
// per row with code, name, quantity and amount, a running total in the footer and a grand total.
//
// 500 one-page invoices, each read from a SQLite database (four statements), laid out on the
// program's invoice template and written to its own PDF file, as zelvorin-admin imprimir does.
// Beside them, the same first page written 500 times with nothing read or laid out: this
// machine's PDF writing, the ceiling the invoices can reach but not pass. Both are timed on the
// processor, not the clock: on a shared machine the wall clock measures the neighbours.
namespace {

// &amp; is the XML escape of the & that joins the text pieces in the page-number formula; the
// sizes and positions are in the units the template parser reads.
const QByteArray listTemplate = R"(
<report name="Listado" width="11906" height="16838" marginLeft="567" marginTop="567" marginRight="567" marginBottom="567">
  <section kind="pageHeader" name="PageHeaderSection1" height="700">
    <box name="Box1" x="0" y="0" width="10772" height="450"/>
    <text name="txtTitulo" x="100" y="80" width="6000" height="300" size="12" bold="true">Listado de artículos</text>
    <formula name="forFecha" x="7000" y="80" width="3600" height="300" align="right">PrintDate</formula>
    <line name="linCabecera" x="0" y="600" width="10772" height="0"/>
  </section>
  <section kind="detail" name="DetailSection1" height="240">
    <field name="fldCodigo" x="0" y="0" width="1200" height="240" field="Codigo"/>
    <field name="fldNombre" x="1300" y="0" width="5000" height="240" field="Nombre"/>
    <field name="fldCantidad" x="6400" y="0" width="1500" height="240" field="Cantidad" align="right"/>
    <field name="fldImporte" x="8000" y="0" width="2700" height="240" field="Importe" align="right"/>
  </section>
  <section kind="reportFooter" name="ReportFooterSection1" height="300">
    <summary name="sumImporte" x="8000" y="0" width="2700" height="250" field="Importe" align="right" bold="true"/>
  </section>
  <section kind="pageFooter" name="PageFooterSection1" height="300">
    <summary name="sumSigue" x="8000" y="0" width="2700" height="250" field="Importe" align="right" italic="true"/>
    <formula name="forPagina" x="0" y="0" width="3000" height="250">'Página ' &amp; PageNumber &amp; ' de ' &amp; TotalPages</formula>
  </section>
</report>)";

// Row 42 gets code A00042 (five digits, zero-padded) and quantity 42 % 40 + 1 = 3, so quantities
// cycle 1 to 40. Its amount is the raw Currency value 42 × 123457 taken modulo 100000000, which
// keeps every amount below that raw bound.
std::shared_ptr<RowDataSource> lines(int count)
{
    auto rows = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Importe")});
    for (int line = 1; line <= count; ++line)
        rows->addRow({QStringLiteral("A%1").arg(line, 5, 10, QLatin1Char('0')), QStringLiteral("Artículo de prueba número %1").arg(line),
                      line % 40 + 1, QVariant::fromValue(Currency::fromRaw(qint64(line) * 123457 % 100000000))});
    return rows;
}

// The template is parsed and given its rows once, outside the loop. Each iteration renders the
// list again and overwrites the same file, so only the last PDF is kept.
void ListToPdf(benchmark::State &state)
{
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    report.setData(lines(1000));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listado.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const ReportDocument document = ReportRenderer(QDate(2026, 3, 5)).render(report);
        ReportPainter::writePdf(document, path);
        pages += document.pageCount();
    }
    // Pages per list comes from total pages over iterations; kIsRate turns the same total into
    // pages per second of measured time.
    state.counters["paginas"] = benchmark::Counter(pages / double(state.iterations()));
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// Same rendering as ListToPdf with nothing written, so the gap between the two is the cost of
// writing the PDF.
void ListLayoutOnly(benchmark::State &state)
{
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    report.setData(lines(1000));
    int pages = 0;
    for (auto _ : state)
        pages += ReportRenderer(QDate(2026, 3, 5)).render(report).pageCount();
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

// Invoices stored at set-up and printed per iteration; PdfWritingLimit writes the same count, so
// the two rates compare directly.
constexpr int Invoices = 500;

// A company, a customer and 500 invoices of ten lines at two IGIC rates, stored as the sales
// window stores them; the templates come from the program's resources.
class InvoiceDatabase
{
public:
    // Two database files in the temporary directory, one for the main schema and one for the
    // accounting schema. Both are opened together and upgraded to their current steps before any
    // row is inserted.
    InvoiceDatabase()
    {
        ConnectionSettings settings;
        settings.path = settings.database = m_dir.filePath(QStringLiteral("facturas.db"));
        ConnectionSettings accounting = settings;
        accounting.schema = QStringLiteral("contabilidad");
        accounting.path = accounting.database = m_dir.filePath(QStringLiteral("contabilidad.db"));
        // open returns both connections; std::tie assigns them to the public connection and the
        // private accounting one.
        std::tie(connection, m_accounting) = Connection::open(settings, accounting);
        SchemaUpgrader(connection, MainSchema::steps()).upgrade();
        SchemaUpgrader(m_accounting, AccountingSchema::steps()).upgrade();
        connection.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, CIF, Direccion, Poblacion, Provincia, CodPostal,"
                                          " Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Distribuciones Atlántico Canarias, S.L.',"
                                          " 'B35123456', 'C/ León y Castillo, 221', 'Las Palmas de Gran Canaria', 'Las Palmas', '35005', 1, 1)"));
        // Each rate row starts far in the past so that it applies on any document date; there is
        // one bound date per inserted row.
        connection.execute(QStringLiteral("INSERT INTO Impuestos_Tipos (Sistema, Tipo, Fecha_Desde, Porcentaje, Nombre)"
                                          " VALUES (0, 1, ?, 7, 'IGIC general'), (0, 2, ?, 3, 'IGIC reducido')"),
                           {QDate(1900, 1, 1), QDate(1900, 1, 1)});
        connection.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Canarias')"));
        connection.execute(QStringLiteral("INSERT INTO Formas_Pago (Codigo, Nombre) VALUES (2, 'Recibo a 30 días')"));
        connection.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Nif, Direccion, Cp, Localidad, Provincia,"
                                          " Tipo_Venta) VALUES (1, 7, 'Restaurante Vegueta Gastronómica, S.L.', 'B35022144',"
                                          " 'C/ Mendizábal, 22', 35001, 'Las Palmas de Gran Canaria', 'Las Palmas', 2)"));
        // Loads company 1, inserted just above, with the fixed clock; a failed load ends set-up
        // with its error as a runtime_error.
        empresa = std::make_unique<clsEmpresa>(connection, m_clock);
        empresa->setCodigo(1);
        if (!empresa->Cargar())
            throw std::runtime_error(empresa->ultimoError().toStdString());
        empresa->setParametro(QStringLiteral("UsuarioActual"), 1);
        // Templates are read from the resources folder of the source tree, so the benchmark must
        // run against that tree.
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));

        DocumentoVenta factura;
        factura.tipoDoc = TipoDoc::Factura;
        factura.cabecera.serie = 1;
        factura.cabecera.fecha = QDate(2026, 12, 13);
        factura.cabecera.almacen = factura.cabecera.almacenStock = 1;
        factura.cabecera.cliente = 7;
        factura.cabecera.formaPago = 2;
        for (int line = 1; line <= 10; ++line) {
            LineaVenta linea;
            linea.codArticulo = 1000 + line;
            linea.descripcion = QStringLiteral("Artículo de alimentación número %1, caja de 12").arg(line);
            linea.unidades = Currency::fromDouble(line % 4 + 1);
            linea.precio = Currency::fromDouble(1.35 + line * 0.8);
            linea.tipoImpuestoAplicado = line % 3 ? 1 : 2;
            factura.lineas.append(linea);
        }
        // Matches the two rates inserted into Impuestos_Tipos: type 1 gives 7, any other type
        // gives 3.
        const GrabacionDocumento::Porcentaje igic = [](int tipo) { return Currency::fromDouble(tipo == 1 ? 7 : 3); };
        // Each invoice gets fresh working tables. Its lines are typed into them first and then
        // stored from tablas.Codigo(). The same document is reused, so all 500 invoices carry
        // identical lines and differ only in the key they are given.
        for (int n = 0; n < Invoices; ++n) {
            TablasTrabajo tablas(connection, *empresa, m_dialogs);
            for (int line = 1; line <= factura.lineas.size(); ++line)
                tablas.Guardar_Temporal(factura, line, false);
            const ResultadoGrabacion stored = GrabacionDocumento(connection, 1, 1, m_clock).GrabarNuevo(factura, tablas.Codigo(), igic);
            if (!stored.correcto())
                throw std::runtime_error(stored.mensaje.toStdString());
            // The keys let the benchmarks read each stored invoice back without searching.
            keys.append({stored.ejercicio, stored.serie, stored.numero, stored.tipoDoc});
        }
    }

    Connection connection;
    std::unique_ptr<clsEmpresa> empresa;
    QList<ClaveVenta> keys;

private:
    // Storing asks nothing; a question would be a fault of the set-up.
    QTemporaryDir m_dir;
    ManualClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    DialogosQueFallan m_dialogs;
    Connection m_accounting;
};

InvoiceDatabase &invoices()
{
    // A function-local static: built on the first call, shared by every later call and destroyed
    // at program exit.
    static InvoiceDatabase database;
    return database;
}

// Each iteration reads, lays out and writes all 500 invoices, each one to a file named after its
// number.
void InvoicesToPdf(benchmark::State &state)
{
    InvoiceDatabase &database = invoices();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        for (const ClaveVenta &key : database.keys) {
            const ReportDocument document
                = ReportRenderer(QDate(2026, 12, 13)).render(InformeVenta::Preparar(database.connection, *database.empresa, key));
            ReportPainter::writePdf(document, dir.filePath(QStringLiteral("factura-%1.pdf").arg(key.codigo)));
            pages += document.pageCount();
        }
    }
    state.counters["paginas"] = benchmark::Counter(pages / double(state.iterations()));
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void PdfWritingLimit(benchmark::State &state)
{
    InvoiceDatabase &database = invoices();
    // Prepared and rendered once outside the loop, so the loop times only the 500 writes to
    // separate files.
    const ReportDocument document
        = ReportRenderer(QDate(2026, 12, 13)).render(InformeVenta::Preparar(database.connection, *database.empresa, database.keys.first()));
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        for (int n = 0; n < Invoices; ++n) {
            ReportPainter::writePdf(document, dir.filePath(QStringLiteral("pagina-%1.pdf").arg(n)));
            pages += document.pageCount();
        }
    }
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

}

// One iteration already holds 500 invoices, so a fixed three iterations replaces a minimum time.
BENCHMARK(InvoicesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfWritingLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ListToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ListLayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

int main(int argc, char **argv)
{
    // QGuiApplication reads this variable when it starts, so it is set first; offscreen lets it
    // run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
