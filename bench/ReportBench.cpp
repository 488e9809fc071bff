#include "platform/types/Currency.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTemplate.h"
#include "printing/RowDataSource.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A list of 1,000 article lines on A4: page header with title, date and page numbers, one line
// per row with code, name, quantity and amount, a running total in the footer and a grand total.
namespace {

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

std::shared_ptr<RowDataSource> lines(int count)
{
    auto rows = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Cantidad"), QStringLiteral("Importe")});
    for (int line = 1; line <= count; ++line)
        rows->addRow({QStringLiteral("A%1").arg(line, 5, 10, QLatin1Char('0')), QStringLiteral("Artículo de prueba número %1").arg(line),
                      line % 40 + 1, QVariant::fromValue(Currency::fromRaw(qint64(line) * 123457 % 100000000))});
    return rows;
}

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
    state.counters["paginas"] = benchmark::Counter(pages / double(state.iterations()));
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void ListLayoutOnly(benchmark::State &state)
{
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    report.setData(lines(1000));
    int pages = 0;
    for (auto _ : state)
        pages += ReportRenderer(QDate(2026, 3, 5)).render(report).pageCount();
    state.counters["paginas_por_segundo"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

}

BENCHMARK(ListToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ListLayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
