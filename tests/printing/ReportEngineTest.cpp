/*
 * Tests the report engine: templates parsed from XML and changed in code, ReportRenderer laying
 * them out into pages of positioned items, ReportFormula evaluation, and data coming from
 * RowDataSource or ModelDataSource. Most tests build a template, call setData, render with a fixed
 * print date, and then check the texts, rectangles or alignment of the items produced. The others
 * check that bad templates, formulas, parameters or data throw ReportError. Item rectangles on the
 * page include the left and top margins, 567 in these templates.
 */
#include "platform/types/Currency.h"
#include "printing/ModelDataSource.h"
#include "printing/ReportError.h"
#include "printing/ReportFormula.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportTemplate.h"
#include "printing/ReportValueText.h"
#include "printing/RowDataSource.h"
#include "printing/TextoImpreso.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list in the shape the grid printer fills at run time: named sections, a title box and
// page furniture to move.
const QByteArray listTemplate = R"(
<report name="Listado" width="11906" height="16838" marginLeft="567" marginTop="567" marginRight="567" marginBottom="567">
  <parameter name="Criterio"/>
  <parameter name="Empresa"/>
  <section kind="pageHeader" name="PageHeaderSection2" height="600">
    <box name="Box1" x="0" y="0" width="5000" height="500"/>
    <text name="txtTitulo" x="0" y="100" width="5000" height="300" align="center">Título</text>
    <formula name="forFecha" x="8000" y="100" width="1500" height="250">PrintDate</formula>
  </section>
  <section kind="pageHeader" name="PageHeaderSection1" height="300"/>
  <section kind="detail" name="DetailSection1" height="250"/>
  <section kind="reportFooter" name="ReportFooterSection1" height="300"/>
</report>)";

// Collects only text items, page by page in item order, skipping boxes and pictures. The order
// matters to tests that compare whole lists.
QStringList textsOf(const ReportDocument &document)
{
    QStringList texts;
    for (const ReportPage &page : document.pages)
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text)
                texts.append(item.text);
    return texts;
}

// Returns the first item of any kind whose text matches, or nullptr if none does.
const PageItem *itemWithText(const ReportPage &page, const QString &text)
{
    for (const PageItem &item : page.items)
        if (item.text == text)
            return &item;
    return nullptr;
}

TEST(ReportTemplateTest, CallersFindMoveResizeAndAddObjectsAtRunTime)
{
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    // Landscape swaps the page size from 11906×16838 to 16838×11906. The section width then
    // becomes 16838 − 2×567 = 15704.
    report.setOrientation(PageOrientation::Landscape);
    ASSERT_EQ(report.pageSize(), QSize(16838, 11906));
    const int width = report.sectionWidth();
    EXPECT_EQ(width, 16838 - 2 * 567);

    // "box1" finds Box1, because object lookup ignores case, as the section lookup
    // "detailsection1" below also does.
    report.requireObject(QStringLiteral("box1")).geometry.setWidth(width);
    ReportObject &title = report.requireObject(QStringLiteral("txtTitulo"));
    title.geometry.setWidth(width);
    title.text = QStringLiteral("Clientes");
    ReportObject &date = report.requireObject(QStringLiteral("forFecha"));
    // This puts the date's right edge 200 inside the section's right edge: left = 15704 − 1500 −
    // 200 = 14004, which is 14571 on the page after the 567 margin.
    date.geometry.moveLeft(width - date.geometry.width() - 200);

    ReportSection &header = report.requireSection(QStringLiteral("PageHeaderSection1"));
    header.addText(QStringLiteral("Nombre"), QRect(200, 0, 3000, 250), {.pointSize = 7, .bold = true});
    report.requireSection(QStringLiteral("DetailSection1")).addField(QStringLiteral("Nombre"), QRect(200, 0, 3000, 250));
    report.requireSection(QStringLiteral("DetailSection1")).addField(QStringLiteral("Saldo"), QRect(3400, 0, 1500, 250), {},
                                                                       ReportAlignment::Right);
    report.requireSection(QStringLiteral("ReportFooterSection1"))
        .addSummary(QStringLiteral("Saldo"), SummaryOperation::Sum, QRect(3400, 0, 1500, 250), {}, ReportAlignment::Right);
    // Sections are indexed from 0 in file order: PageHeaderSection2 is 0, PageHeaderSection1 is 1
    // and DetailSection1 is 2.
    EXPECT_EQ(report.section(2)->name(), QStringLiteral("DetailSection1"));
    EXPECT_EQ(report.section(QStringLiteral("detailsection1"))->objects().size(), 2);
    EXPECT_EQ(header.object(0)->text, QStringLiteral("Nombre"));

    // The raw amounts 1000 and 2000 add up to 3000 raw, which the footer's sum prints as "0,30".
    report.setData(std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Nombre"), QStringLiteral("Saldo")},
        QVector<QVariantList>{{QStringLiteral("O'Neill"), QVariant::fromValue(Currency::fromRaw(1000))},
                              {QStringLiteral("Teide"), QVariant::fromValue(Currency::fromRaw(2000))}}));
    // The fixed print date is what PrintDate prints, as "05/03/2026".
    const ReportDocument document = ReportRenderer(QDate(2026, 3, 5)).render(report);

    ASSERT_EQ(document.pageCount(), 1);
    const ReportPage &page = document.pages.first();
    EXPECT_EQ(page.size, QSize(16838, 11906));
    EXPECT_EQ(page.items[0].rect, QRect(567, 567, width, 500));   // Box1 spans the section
    EXPECT_EQ(itemWithText(page, QStringLiteral("Clientes"))->rect.width(), width);
    EXPECT_EQ(itemWithText(page, QStringLiteral("05/03/2026"))->rect.x(), 567 + width - 1500 - 200);
    const PageItem *heading = itemWithText(page, QStringLiteral("Nombre"));
    ASSERT_TRUE(heading);
    // Both page headers are stacked, so the heading added to the second one starts below the first
    // one's 600 height, at 567 + 600.
    EXPECT_EQ(heading->rect.topLeft(), QPoint(567 + 200, 567 + 600));
    EXPECT_TRUE(heading->font.bold);
    // Detail rows start after both headers (600 + 300), and each following row is 250 lower.
    EXPECT_EQ(itemWithText(page, QStringLiteral("O'Neill"))->rect.y(), 567 + 600 + 300);
    EXPECT_EQ(itemWithText(page, QStringLiteral("Teide"))->rect.y(), 567 + 600 + 300 + 250);
    EXPECT_EQ(itemWithText(page, QStringLiteral("0,30"))->alignment, ReportAlignment::Right);   // the footer's sum
}

// A field prints no more than paper can show, whatever its data holds: a longer text is cut and
// ends in "…", and a character outside the basic plane is never halved by the cut.
TEST(ReportRendererTest, ALongTextPrintsCutWithAVisibleEllipsis)
{
    // A text of exactly Maximo characters is kept whole. At Maximo + 1, it is cut to Maximo − 1
    // characters plus "…". In the emoji case the emoji takes two UTF-16 units at positions Maximo
    // − 2 and Maximo − 1, so keeping Maximo − 1 units would split it. The cut therefore falls
    // before the emoji, leaving Maximo − 2 characters plus "…".
    constexpr int Maximo = TextoImpreso::LongitudMaxima;
    const QString emoji = QString::fromUtf8("😀");
    const QList<std::pair<QString, QString>> casos{
        {QStringLiteral("corto"), QStringLiteral("corto")},
        {QString(Maximo, u'x'), QString(Maximo, u'x')},
        {QString(Maximo + 1, u'x'), QString(Maximo - 1, u'x') + QStringLiteral("…")},
        {QString(Maximo - 2, u'x') + emoji + QStringLiteral("yy"), QString(Maximo - 2, u'x') + QStringLiteral("…")},
    };
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    report.requireSection(QStringLiteral("DetailSection1")).addField(QStringLiteral("Nota"), QRect(200, 0, 3000, 250));
    auto filas = std::make_shared<RowDataSource>(QStringList{QStringLiteral("Nota")});
    for (const auto &[texto, impreso] : casos)
        filas->addRow({texto});
    report.setData(filas);
    const QStringList textos = textsOf(ReportRenderer(QDate(2026, 3, 5)).render(report));
    for (const auto &[texto, impreso] : casos) {
        SCOPED_TRACE(texto.size());
        // This checks only that each expected text is present, not the order it appears in.
        EXPECT_TRUE(textos.contains(impreso));
    }
}

TEST(ReportTemplateTest, ParametersAreSetByNameOrPositionAndUnknownOnesAreRefused)
{
    ReportTemplate report = ReportTemplate::fromXml(listTemplate);
    // Position 1 is the first declared parameter, Criterio. Names match without regard to case, so
    // "empresa" sets Empresa, which parameters() lists second.
    report.setParameter(1, QStringLiteral("Criterio uno"));
    report.setParameter(QStringLiteral("empresa"), QStringLiteral("Empresa: 1 - Sur"));
    EXPECT_EQ(report.parameter(QStringLiteral("Criterio")).toString(), QStringLiteral("Criterio uno"));
    EXPECT_EQ(report.parameters()[1].value.toString(), QStringLiteral("Empresa: 1 - Sur"));

    // With two declared parameters, only positions 1 and 2 are accepted, so 0 and 3 are both
    // refused.
    EXPECT_THROW(report.setParameter(0, 1), ReportError);
    EXPECT_THROW(report.setParameter(3, 1), ReportError);
    EXPECT_THROW(report.setParameter(QStringLiteral("Desconocido"), 1), ReportError);
    EXPECT_THROW(report.requireSection(QStringLiteral("NoExiste")), ReportError);
    EXPECT_THROW(report.requireObject(QStringLiteral("NoExiste")), ReportError);
    // txtTitulo exists but is a text object, not a subreport, so subreport refuses it.
    EXPECT_THROW(report.subreport(QStringLiteral("txtTitulo")), ReportError);

    report.clearParameters();
    // After clearParameters, the declared parameter is still found but its value is null.
    EXPECT_TRUE(report.parameter(QStringLiteral("Criterio")).isNull());
}

TEST(ReportTemplateTest, BadTemplatesAreRefusedWithAMessage)
{
    // Each template breaks one rule. Every one must throw ReportError with the same message
    // prefix, and a fromXml that returns normally counts as a failure.
    const char *cases[] = {
        "<report><section kind=\"detail\" height=\"10\"></report>",
        "<informe/>",
        "<report><table/></report>",
        "<report><section kind=\"middle\"/></report>",
        "<report><section kind=\"groupHeader\" group=\"Cliente\"/></report>",
        "<report><section><field name=\"f\"/></section></report>",
        "<report><section><text align=\"justify\"/></section></report>",
        "<report><section><summary field=\"Importe\" operation=\"median\"/></section></report>",
        "<report><section><subreport name=\"s\"/></section></report>",
    };
    for (const char *xml : cases) {
        SCOPED_TRACE(xml);
        try {
            ReportTemplate::fromXml(xml);
            ADD_FAILURE() << "accepted";
        } catch (const ReportError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("La plantilla de informe no es válida"))) << error.what();
        }
    }
    // A missing template file is refused with the same kind of error as a malformed one.
    EXPECT_THROW(ReportTemplate::fromFile(QStringLiteral("/no/existe/Listado Dinamico.xml")), ReportError);
}

TEST(ReportFormulaTest, EvaluatesFieldsParametersArithmeticAndText)
{
    // Unknown fields and parameters give null values. Every special name other than PageNumber
    // gives 5, so TotalPages reads as 5.
    const ReportFormula::Context context{
        .field = [](const QString &name) -> QVariant {
            if (name == QLatin1String("Precio"))
                return QVariant::fromValue(*Currency::parse(u"0.1"));
            if (name == QLatin1String("Cantidad"))
                return 3;
            if (name == QLatin1String("Nombre"))
                return QStringLiteral(" O'Neill ");
            return {};
        },
        .parameter = [](const QString &name) -> QVariant { return name == QLatin1String("IGIC") ? QVariant(7) : QVariant(); },
        .special = [](const QString &name) -> QVariant { return name == QLatin1String("PageNumber") ? QVariant(2) : QVariant(5); },
    };
    const struct
    {
        const char *formula;
        QString expected;
    } cases[] = {
        {"{Precio} * {Cantidad}", QStringLiteral("0,30")},            // exact: 0.1 * 3 is not 0.30000000000000004
        {"{Precio} + 0.2", QStringLiteral("0,30")},
        {"{Cantidad} * {Precio} * {?IGIC} / 100", QStringLiteral("0,02")},
        {"ToText({Precio} * {Cantidad} * {?IGIC} / 100, 4)", QStringLiteral("0,0210")},
        {"-{Cantidad} + 1", QStringLiteral("-2")},
        {"(1 + 2) * 3 - 10 / 4", QStringLiteral("6,50")},
        {"Round(2.675, 2)", QStringLiteral("2,68")},
        {"'Página ' & PageNumber & \" de \" & TotalPages", QStringLiteral("Página 2 de 5")},
        {"Upper(Trim({Nombre})) + ' x ' + {Cantidad}", QStringLiteral("O'NEILL x 3")},
        {"Lower('ABC') & {NoHay}", QStringLiteral("abc")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.formula);
        EXPECT_EQ(ReportValueText::format(ReportFormula::evaluate(QString::fromUtf8(test.formula), context)), test.expected);
    }
    // These cover incomplete syntax, unknown names and functions, a wrong argument count, division
    // by zero, a text used in arithmetic, two values with no operator between them, and a stray
    // character.
    for (const char *bad : {"1 +", "(1", "'abierto", "{Precio", "Desconocido", "Nada(1)", "Upper(1, 2)", "1 / 0",
                            "{Nombre} * 2", "1 2", "@"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReportFormula::evaluate(QString::fromUtf8(bad), context), ReportError);
    }
}

TEST(ReportDataTest, AModelFeedsTheReportItsValuesAsTheyAre)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Importe")});
    for (const char *amount : {"0.1", "0.2", "1234567.895"}) {
        auto *name = new QStandardItem(QStringLiteral("a'b"));
        auto *value = new QStandardItem;
        value->setData(QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount))), Qt::EditRole);
        model.appendRow({name, value});
    }
    // The field "articulo" matches the header "Articulo" regardless of case. A summary with no
    // operation is a sum. Sum 1234568.195 prints as 1.234.568,20. Average 1234568.195 / 3 =
    // 411522.73166… prints to four decimals as 411.522,7317. Max keeps three decimals:
    // 1.234.567,895.
    ReportTemplate report = ReportTemplate::fromXml(R"(
<report width="6000" height="6000">
  <section kind="detail" height="250"><field x="0" width="2000" field="articulo"/></section>
  <section kind="reportFooter" height="250">
    <summary name="sumImporte" x="0" width="2000" field="Importe"/>
    <summary name="avgImporte" x="2000" width="2000" field="Importe" operation="average" decimals="4"/>
    <summary name="maxImporte" x="4000" width="2000" field="Importe" operation="max" decimals="3"/>
  </section>
</report>)");
    report.setData(std::make_shared<ModelDataSource>(&model));
    EXPECT_EQ(textsOf(ReportRenderer(QDate(2026, 3, 5)).render(report)),
              (QStringList{QStringLiteral("a'b"), QStringLiteral("a'b"), QStringLiteral("a'b"), QStringLiteral("1.234.568,20"),
                           QStringLiteral("411.522,7317"), QStringLiteral("1.234.567,895")}));
}

TEST(ReportDataTest, AReportWithoutRowsPrintsItsBandsOnce)
{
    ReportTemplate report = ReportTemplate::fromXml(R"(
<report width="6000" height="6000">
  <group name="G" field="Cliente"/>
  <section kind="reportHeader" height="250"><text>Cabecera</text></section>
  <section kind="groupHeader" group="G" height="250"><text>Grupo</text></section>
  <section kind="detail" height="250"><field field="Cliente"/></section>
  <section kind="reportFooter" height="250">
    <summary field="Importe" operation="count"/><summary x="1000" field="Importe"/><text>Fin</text>
  </section>
</report>)");
    // With no rows, the report header and footer still print once, while the group header and
    // detail print nothing. So the count is 0 and the sum is 0,00.
    report.setData(std::make_shared<RowDataSource>(QStringList{QStringLiteral("Cliente"), QStringLiteral("Importe")}));
    const ReportDocument document = ReportRenderer().render(report);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_EQ(textsOf(document), (QStringList{QStringLiteral("Cabecera"), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("Fin")}));
}

TEST(ReportDataTest, PicturesAreReadNextToTheTemplateAndAMissingOneIsAnError)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    const QByteArray xml = R"(<report><section kind="reportHeader" height="400">
        <picture name="picLogo" x="10" y="20" width="800" height="400" file="logo.png"/></section></report>)";

    // logo.png is found through the folder passed to fromXml. The template sets no margins, yet
    // the picture lands at 577, 587, i.e. its own 10, 20 plus 567. The item is 800×400 while the
    // image keeps its own 40×20 pixels.
    const ReportDocument document = ReportRenderer().render(ReportTemplate::fromXml(xml, QDir(dir.path())));
    const PageItem &picture = document.pages.first().items.first();
    EXPECT_EQ(picture.kind, PageItem::Kind::Picture);
    EXPECT_EQ(picture.rect, QRect(577, 587, 800, 400));
    EXPECT_EQ(picture.image.size(), QSize(40, 20));

    // The missing picture is reported at render time; fromXml accepts the template.
    EXPECT_THROW(ReportRenderer().render(ReportTemplate::fromXml(xml, QDir(QStringLiteral("/no/existe")))), ReportError);
}

TEST(ReportDataTest, AFieldTheRowsDoNotHaveIsAnError)
{
    const auto rows = std::make_shared<RowDataSource>(QStringList{QStringLiteral("Cliente"), QStringLiteral("Importe")},
                                                      QVector<QVariantList>{{QStringLiteral("Teide"), 1}});
    // Each template uses a name the rows lack: a misspelt field, a summary field, a group field,
    // and a field inside a formula. None of these is refused until render.
    const char *templates[] = {
        R"(<report><section><field field="Clinete"/></section></report>)",
        R"(<report><section kind="reportFooter"><summary field="Total"/></section></report>)",
        R"(<report><group name="G" field="Zona"/><section><field field="Cliente"/></section></report>)",
        R"(<report><section><formula>{Importe} * {Cantidad}</formula></section></report>)",
    };
    for (const char *xml : templates) {
        SCOPED_TRACE(xml);
        ReportTemplate report = ReportTemplate::fromXml(xml);
        report.setData(rows);
        EXPECT_THROW(ReportRenderer().render(report), ReportError);
    }
}

}
