/*
 * Checks report output beyond the golden text comparison. renderedList builds the simple-list case
 * from its template and JSON rows with a fixed print date. The PDF and paint tests hand that
 * document to ReportPainter, then inspect the file with pdfinfo and pdftotext (started through
 * run) or count pixels in an image. Other tests check ReportDocument::pageRange on four pages told
 * apart by width, and feed stored currency amounts through a bound QueryDataSource on each engine.
 */
#include "platform/schema/SchemaUpgrader.h"
#include "printing/QueryDataSource.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTemplate.h"
#include "printing/RowDataSource.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString listDir = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/reports/simple-list");

// The paged list of the golden cases, with its rows.
ReportDocument renderedList()
{
    // The template's section layout is read from XML, and the rows are attached separately through
    // setData.
    ReportTemplate report = ReportTemplate::fromFile(listDir + QStringLiteral("/template.xml"));
    QFile data(listDir + QStringLiteral("/data.json"));
    EXPECT_TRUE(data.open(QIODevice::ReadOnly));
    // data.json is an object, and only its "rows" array is kept; it is re-serialised on its own
    // because RowDataSource::fromJson is given a document holding just the array.
    const QJsonValue rows = QJsonDocument::fromJson(data.readAll()).object().value(QStringLiteral("rows"));
    report.setData(std::make_shared<RowDataSource>(RowDataSource::fromJson(QJsonDocument(rows.toArray()).toJson())));
    // A fixed print date makes every run produce the same pages.
    return ReportRenderer(QDate(2026, 3, 5)).render(report);
}

// Waits for the tool to exit and returns its standard output even when the expectations fail. That
// way the caller's own checks still print what came back; a tool that cannot start makes
// waitForFinished return false.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished()) << program.toStdString() << " no está instalado (scripts/deps.sh)";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportPdfTest, EveryPageIsWrittenWithItsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listado.pdf"));
    ReportPainter::writePdf(renderedList(), path, QStringLiteral("Artículos"));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The trailing \n anchors the count, so "Pages: 30" would not pass for 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    // 6000 x 4000 twips are 300 x 200 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+300 x 200 pts")))) << info.toStdString();

    // -layout keeps each printed line's columns together, and "-" sends the text to standard
    // output. pdftotext ends each page with a form feed, so the split yields the pages plus a
    // trailing piece, hence at least 3.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    // The single and double quotes must reach the PDF text unchanged, and the amount must appear
    // in the Spanish format with a thousands dot and decimal comma.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Tornillo 'largo' \"M8\""))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página 1 de 3")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Artículo 20")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Página 3 de 3")));
}

TEST(ReportPdfTest, AnUnwritablePathIsAnError)
{
    // The folder does not exist, so the file cannot be created; writePdf must report this by
    // throwing ReportError.
    EXPECT_THROW(ReportPainter::writePdf(renderedList(), QStringLiteral("/no/existe/listado.pdf")), ReportError);
}

// The pages a print dialog names, counted from 1; a range past the end stops at the last page.
TEST(ReportPageRangeTest, KeepsThePagesNamed)
{
    // Each page's width (1 to 4) is its number, so the widths that survive show which pages were
    // kept.
    ReportDocument document;
    for (int width = 1; width <= 4; ++width)
        document.pages.append(ReportPage{QSize(width, 1), {}});
    const auto widths = [&](int first, int last) {
        QList<int> result;
        for (const ReportPage &page : document.pageRange(first, last).pages)
            result << page.size.width();
        return result;
    };
    // A range of 0 to 0 keeps every page.
    EXPECT_EQ(widths(0, 0), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(widths(2, 3), (QList<int>{2, 3}));
    // A last page of 9 is cut down to 4, the real last page.
    EXPECT_EQ(widths(3, 9), (QList<int>{3, 4}));
    // A first page past the end gives no pages rather than an error.
    EXPECT_EQ(widths(5, 6), QList<int>{});
}

TEST(ReportPaintTest, APageFillsAnyPaintDevice)
{
    const ReportDocument document = renderedList();
    // The image has the same 3:2 shape as the 6000 x 4000 twip page. It is filled red first, so
    // any pixel the painter leaves alone stays red.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::red);
    ReportPainter::paintPage(document.pages.first(), image);
    EXPECT_EQ(image.pixelColor(590, 5), QColor(Qt::white));   // the page covers the device
    // Counts pixels darker than mid-grey; the page background is white, so only the drawn text and
    // lines add to it.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 200);   // text and the header line were drawn
}

// An identity key column, a text column and a money column; the money column stores Currency
// values.
const Table sales{QStringLiteral("VentasInforme"),
                  {Column::identity("Id"), Column::text("Cliente"), Column::money("Importe")},
                  {}};

class ReportQueryTest : public EngineTest
{
};

TEST_P(ReportQueryTest, ABoundQueryFeedsExactAmounts)
{
    SchemaUpgrader::createTables(db->main, {sales});
    // The apostrophe in O'Neill checks that the value travels as a bound parameter and not as
    // quoted SQL text. The amounts go in as Currency, so the footer sum of 0.1 and 0.2 is exactly
    // 0.30 with no binary floating-point error.
    for (const auto &[client, amount] : {std::pair{"O'Neill", "0.1"}, {"O'Neill", "0.2"}, {"Teide", "99.99"}})
        db->main.execute(QStringLiteral("INSERT INTO VentasInforme (Cliente, Importe) VALUES (?, ?)"),
                         {QString::fromUtf8(client), QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)))});

    ReportTemplate report = ReportTemplate::fromXml(R"(
<report width="6000" height="6000">
  <section kind="detail" height="250"><field x="0" width="2000" field="Cliente"/><field x="2000" width="2000" field="Importe"/></section>
  <section kind="reportFooter" height="250"><summary name="sumImporte" field="Importe"/></section>
</report>)");
    // The bound "O'Neill" replaces the ?, so only that client's two rows come back and Teide's
    // 99.99 is left out of the detail and the sum.
    report.setData(std::make_shared<QueryDataSource>(
        db->main, QStringLiteral("SELECT Cliente, Importe FROM VentasInforme WHERE Cliente = ? ORDER BY Id"),
        Bindings{QStringLiteral("O'Neill")}, QStringList{QStringLiteral("importe")}));

    const ReportDocument document = ReportRenderer().render(report);
    QStringList texts;
    for (const PageItem &item : document.pages.first().items)
        texts.append(item.text);
    // Each detail row gives its client and its amount, then the footer adds its summary. The five
    // items show that the first page holds nothing else.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("O'Neill"), QStringLiteral("0,10"), QStringLiteral("O'Neill"),
                                  QStringLiteral("0,20"), QStringLiteral("0,30")}));
}

// Runs the query test once on each database engine that the macro sets up.
INSTANTIATE_ON_BOTH_ENGINES(ReportQueryTest);

}
