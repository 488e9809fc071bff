/*
 * Tests the grid listing that turns a grid model or an SQL query into a report template. It places
 * column headers and detail fields, and joins neighbouring columns that share a title. Hidden and
 * untitled columns are skipped. The page turns landscape when the columns exceed the portrait
 * width, and columns can be stretched to fit. Further tests cover parameters, footer totals,
 * alignment taken from the grid, repeatable preparation, and errors for missing sections, sources
 * or templates. On both engines, query values must arrive with their types and text must be kept
 * as data.
 */
#include "printing/CRPrintGrid.h"
#include "printing/ListadoDePrueba.h"
#include "printing/ReportRenderer.h"
#include "support/TestDatabase.h"
#include "platform/types/Currency.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One grid column of a case: its title, its width in twips and whether it is hidden.
struct ColumnaDePrueba
{
    QString titulo;
    int ancho = 1000;
    bool oculta = false;
};

// A grid, how it is printed, and what the list must then hold.
struct CasoListado
{
    const char *nombre;
    QList<ColumnaDePrueba> columnas;
    QList<QVariantList> filas;
    // When true, Preparar stretches the columns to fill the printable width.
    bool ajustar = false;
    int anchoImprimible = 0;     // 0: A4 standing, 10772 twips
    QStringList cabeceras;       // "title x width", one per printed column
    bool apaisado = false;
    QList<QVariantList> datos;   // the list's rows, values of the type they must keep
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const CasoListado &caso, std::ostream *out)
{
    *out << caso.nombre;
}

// A Currency value lets the tests check that the list keeps that type instead of a double.
const Currency doceConCincuenta = Currency::fromDouble(12.5);

// Columns start at 200, with a 200 gap after each. The two Cliente columns of 1500 and 2000 merge
// into one 3500 wide, whose value joins the texts with ' - '. So Importe lands at
// 200+1000+200+3500+200 = 5100. The apostrophe case shows that data texts reach the list
// unchanged.
const CasoListado casos[] = {
    {"columnas_del_mismo_titulo_se_unen",
     {{QStringLiteral("Código"), 1000}, {QStringLiteral("Cliente"), 1500}, {QStringLiteral("Cliente"), 2000}, {QStringLiteral("Importe"), 1200}},
     {{7, QStringLiteral("C1"), QStringLiteral("Ana"), QVariant::fromValue(doceConCincuenta)}},
     false, 0,
     {QStringLiteral("Código 200 1000"), QStringLiteral("Cliente 1400 3500"), QStringLiteral("Importe 5100 1200")},
     false,
     {{7, QStringLiteral("C1 - Ana"), QVariant::fromValue(doceConCincuenta)}}},
    {"ocultas_y_sin_titulo_se_saltan",
     {{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000, true}, {QString(), 1000}, {QStringLiteral("C"), 1000}},
     {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("sin"), QStringLiteral("c")}},
     false, 0,
     {QStringLiteral("A 200 1000"), QStringLiteral("C 1400 1000")},
     false,
     {{QStringLiteral("a"), QStringLiteral("c")}}},
    {"justo_el_ancho_vertical_sigue_vertical",
     {{QStringLiteral("A"), 5186}, {QStringLiteral("B"), 5186}},
     {},
     false, 0,
     {QStringLiteral("A 200 5186"), QStringLiteral("B 5586 5186")},
     false, {}},
    {"un_twip_mas_pasa_a_apaisado",
     {{QStringLiteral("A"), 5186}, {QStringLiteral("B"), 5187}},
     {},
     false, 0,
     {QStringLiteral("A 200 5186"), QStringLiteral("B 5586 5187")},
     true, {}},
    {"ajuste_redondea_mitades_al_par_hacia_abajo",
     {{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000}},
     {},
     true, 9718,   // each width 4002.5, the gap 800.5
     {QStringLiteral("A 0 4002"), QStringLiteral("B 4802 4002")},
     false, {}},
    {"ajuste_redondea_mitades_al_par_hacia_arriba",
     {{QStringLiteral("A"), 1000}, {QStringLiteral("B"), 1000}},
     {},
     true, 9730,   // each width 4007.5, the gap 801.5
     {QStringLiteral("A 0 4008"), QStringLiteral("B 4810 4008")},
     false, {}},
    {"el_apostrofo_se_conserva",
     {{QStringLiteral("Cliente"), 1500}, {QStringLiteral("Cliente"), 1500}, {QStringLiteral("Nota"), 1500}},
     {{QStringLiteral("D'Alessandro"), QStringLiteral("O'Brien"), QStringLiteral("'; DROP TABLE Clientes; --")}},
     false, 0,
     {QStringLiteral("Cliente 200 3000"), QStringLiteral("Nota 3400 1500")},
     false,
     {{QStringLiteral("D'Alessandro - O'Brien"), QStringLiteral("'; DROP TABLE Clientes; --")}}},
};

class CRPrintGridCasos : public ::testing::TestWithParam<CasoListado>
{
};

TEST_P(CRPrintGridCasos, ColocaCabecerasCamposYDatos)
{
    const CasoListado &caso = GetParam();
    QStringList titulos;
    PresentacionRejilla presentacion;
    // Gathers the titles, the widths and the hidden column indexes that setReportSource reads from
    // the grid and its presentation.
    for (int i = 0; i < caso.columnas.size(); ++i) {
        titulos << caso.columnas[i].titulo;
        presentacion.anchos << caso.columnas[i].ancho;
        if (caso.columnas[i].oculta)
            presentacion.ocultas << i;
    }
    const auto modelo = modeloRejilla(titulos, caso.filas);

    CRPrintGrid listado;
    listado.setReportSource(modelo.get(), presentacion);
    // With fitting, widths and gaps are scaled to the printable width and rounded half to even,
    // and the first column starts at 0. At 9718, 4002.5 and 800.5 become 4002 and 800, putting B
    // at 4802. At 9730, 4007.5 and 801.5 become 4008 and 802, putting B at 4810.
    listado.AjustarColumnas = caso.ajustar;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado(caso.anchoImprimible));
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();

    // Portrait holds while 200 plus the widths and gaps fit in 10772. 200+5186+200+5186 is exactly
    // 10772, and one twip more turns the page landscape.
    EXPECT_EQ(informe->orientation(), caso.apaisado ? PageOrientation::Landscape : PageOrientation::Portrait);

    QStringList cabeceras;
    QStringList campos;
    // Only text objects in the page header count as headers; anything else there is ignored.
    for (const ReportObject &objeto : informe->section(QStringLiteral("PageHeaderSection1"))->objects())
        if (objeto.kind == ReportObjectKind::Text)
            cabeceras << QStringLiteral("%1 %2 %3").arg(objeto.text).arg(objeto.geometry.x()).arg(objeto.geometry.width());
    for (const ReportObject &objeto : informe->section(QStringLiteral("DetailSection1"))->objects())
        campos << QStringLiteral("%1 %2 %3").arg(objeto.field).arg(objeto.geometry.x()).arg(objeto.geometry.width());
    EXPECT_EQ(cabeceras, caso.cabeceras);
    ASSERT_EQ(campos.size(), cabeceras.size());
    for (int i = 0; i < campos.size(); ++i)   // the field sits exactly under its header
        EXPECT_EQ(campos[i].section(u' ', 1), cabeceras[i].section(u' ', -2));

    const ReportDataSource &datos = *informe->data();
    ASSERT_EQ(datos.rowCount(), caso.datos.size());
    for (int fila = 0; fila < caso.datos.size(); ++fila) {
        for (int columna = 0; columna < caso.datos[fila].size(); ++columna) {
            // Fields are taken by name in column order, so the data follows the printed columns,
            // merged ones included.
            const QVariant valor = datos.value(fila, datos.fields().value(columna));
            const QVariant &esperado = caso.datos[fila][columna];
            // Comparing meta types catches a Currency that became a double or a number that became
            // text.
            EXPECT_EQ(valor.metaType(), esperado.metaType()) << "fila " << fila << " columna " << columna;
            EXPECT_EQ(valor, esperado) << "fila " << fila << " columna " << columna;
        }
    }
}

// Names each test after its case, so a failure points at the case.
INSTANTIATE_TEST_SUITE_P(Listados, CRPrintGridCasos, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nombre); });

class CRPrintGridTest : public ::testing::Test
{
protected:
    // A two-column grid with no rows, for the tests that need no data.
    std::unique_ptr<QStandardItemModel> modelo = modeloRejilla({QStringLiteral("Artículo"), QStringLiteral("Importe")}, {});
};

TEST_F(CRPrintGridTest, ApaisadoLlevaFechaYPaginaAlBordeYTituloYRecuadroOcupanLaPagina)
{
    CRPrintGrid listado;
    // Two 9000-twip columns cannot fit in portrait, so the page turns landscape.
    listado.setReportSource(modelo.get(), {{9000, 9000}, {}});
    listado.Titulo = QStringLiteral("Ventas de O'Brien");
    ReportTemplate original = plantillaListado();
    const QRect fecha = original.requireObject(QStringLiteral("forFecha")).geometry;
    const QRect pagina = original.requireObject(QStringLiteral("forPagina")).geometry;
    const QRect recuadro = original.requireObject(QStringLiteral("Box1")).geometry;
    const std::optional<ReportTemplate> informe = listado.Preparar(original);
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();
    ReportTemplate plantilla = *informe;

    ASSERT_EQ(plantilla.orientation(), PageOrientation::Landscape);
    const int ancho = plantilla.sectionWidth();
    // The section width is the landscape page's 16838 less 567 on each side.
    EXPECT_EQ(ancho, 16838 - 2 * 567);
    // The date and page boxes move to 200 in from the right edge and keep their size, while the
    // frame and the title take the whole width.
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("forFecha")).geometry,
              QRect(ancho - fecha.width() - 200, fecha.y(), fecha.width(), fecha.height()));
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("forPagina")).geometry,
              QRect(ancho - pagina.width() - 200, pagina.y(), pagina.width(), pagina.height()));
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("Box1")).geometry, QRect(0, recuadro.y(), ancho, recuadro.height()));
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("txtTitulo")).geometry.width(), ancho);
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("txtTitulo")).text, QStringLiteral("Ventas de O'Brien"));
}

TEST_F(CRPrintGridTest, VerticalDejaFechaYPaginaDondeEstan)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    ReportTemplate original = plantillaListado();
    std::optional<ReportTemplate> informe = listado.Preparar(original);
    ASSERT_TRUE(informe);
    // In portrait the date and page boxes keep the template's positions.
    EXPECT_EQ(informe->requireObject(QStringLiteral("forFecha")).geometry, original.requireObject(QStringLiteral("forFecha")).geometry);
    EXPECT_EQ(informe->requireObject(QStringLiteral("forPagina")).geometry, original.requireObject(QStringLiteral("forPagina")).geometry);
}

TEST_F(CRPrintGridTest, ParametrosCriterioYEmpresa)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    listado.Criterio = QStringLiteral("Desde 01/12/2026");
    listado.Empresa_Codigo = 3;
    listado.Empresa_Nombre = QStringLiteral("Distribuciones D'Alessandro");
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    EXPECT_EQ(informe->parameter(QStringLiteral("Criterio")), QStringLiteral("Desde 01/12/2026"));
    // The company parameter combines code and name as "Empresa: code - name".
    EXPECT_EQ(informe->parameter(QStringLiteral("Empresa")), QStringLiteral("Empresa: 3 - Distribuciones D'Alessandro"));
}

TEST_F(CRPrintGridTest, ColumnasConTotalLoLlevanAlPieDelInforme)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    // Columns are named col plus their index, and a sum on col1 adds a summary object to the
    // report footer.
    listado.Columnas().Item(QStringLiteral("col1"))->Resumen = SummaryOperation::Sum;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    QVector<ReportObject> totales;
    for (const ReportObject &objeto : informe->section(QStringLiteral("ReportFooterSection1"))->objects())
        if (objeto.kind != ReportObjectKind::Line)
            totales << objeto;
    ASSERT_EQ(totales.size(), 1);
    EXPECT_EQ(totales[0].kind, ReportObjectKind::Summary);
    EXPECT_EQ(totales[0].field, QStringLiteral("col1"));
    // The total sits under its column: the 200 start, plus col0's 1500 width, plus the 200 gap,
    // gives 1900.
    EXPECT_EQ(totales[0].geometry.x(), 200 + 1500 + 200);
}

TEST_F(CRPrintGridTest, LaAlineacionVieneDeLaRejillaYUnaColumnaUnidaVaALaIzquierda)
{
    // The two Precio columns will merge into one.
    modelo = modeloRejilla({QStringLiteral("Precio"), QStringLiteral("Precio"), QStringLiteral("Stock"), QStringLiteral("Fecha")},
                           {{QStringLiteral("1,00"), QStringLiteral("2,00"), 5, QStringLiteral("13/12/2026")}});
    // Alignment comes from the first row's TextAlignmentRole: right for the first three columns
    // and centred for the date.
    for (int columna = 0; columna < 3; ++columna)
        modelo->setData(modelo->index(0, columna), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    modelo->setData(modelo->index(0, 3), int(Qt::AlignCenter), Qt::TextAlignmentRole);
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    EXPECT_EQ(listado.Columnas().Item(QStringLiteral("col0"))->TextAling, ReportAlignment::Right);
    EXPECT_EQ(listado.Columnas().Item(QStringLiteral("col3"))->TextAling, ReportAlignment::Center);

    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    QList<ReportAlignment> alineaciones;
    for (const ReportObject &campo : informe->section(QStringLiteral("DetailSection1"))->objects())
        alineaciones << campo.alignment;
    // The merged Precio field goes left despite its right alignment, while Stock stays right and
    // Fecha centred.
    EXPECT_EQ(alineaciones, (QList<ReportAlignment>{ReportAlignment::Left, ReportAlignment::Right, ReportAlignment::Center}));
}

TEST_F(CRPrintGridTest, PrepararDosVecesDaElMismoInforme)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    const std::optional<ReportTemplate> primero = listado.Preparar(plantillaListado());
    const std::optional<ReportTemplate> segundo = listado.Preparar(plantillaListado());
    ASSERT_TRUE(primero && segundo);
    const ReportRenderer renderer(QDate(2026, 12, 13));
    // A fixed date makes the two renders comparable; equal dumps show the second call keeps
    // nothing left over from the first.
    EXPECT_EQ(renderer.render(*primero).dump(), renderer.render(*segundo).dump());
}

TEST_F(CRPrintGridTest, UnaColumnaQuePuedeCrecerCreceEnElDetalle)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    listado.Columnas().Item(QStringLiteral("col0"))->PuedeCrecer = true;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    const QVector<ReportObject> &campos = informe->section(QStringLiteral("DetailSection1"))->objects();
    ASSERT_EQ(campos.size(), 2);
    // Only the column marked PuedeCrecer gets a field that can grow.
    EXPECT_TRUE(campos[0].canGrow);
    EXPECT_FALSE(campos[1].canGrow);
}

TEST_F(CRPrintGridTest, PlantillaSinSeccionDeDetalleDaUnErrorClaro)
{
    ReportTemplate plantilla = plantillaListado();
    // Copies every section except the detail, in which Preparar places the fields.
    ReportTemplate sinDetalle;
    for (const ReportSection &seccion : plantilla.sections())
        if (seccion.name() != QStringLiteral("DetailSection1"))
            sinDetalle.addSection(seccion);
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    EXPECT_FALSE(listado.Preparar(sinDetalle));
    EXPECT_TRUE(listado.ultimoError().contains(QStringLiteral("DetailSection1"))) << listado.ultimoError().toStdString();
}

TEST_F(CRPrintGridTest, SinOrigenNoHayListado)
{
    CRPrintGrid listado;
    // With no source set, Preparar fails with a fixed message.
    EXPECT_FALSE(listado.Preparar(plantillaListado()));
    EXPECT_EQ(listado.ultimoError(), QStringLiteral("Origen de datos no admitido."));
}

TEST_F(CRPrintGridTest, ElTotalSumaLasFilasDeTodasLasPaginasYSaleUnaVezAlFinal)
{
    QList<QVariantList> filas;
    // 200 rows spread over more than two pages.
    for (int i = 1; i <= 200; ++i)
        filas.append({QStringLiteral("Artículo %1").arg(i), QVariant::fromValue(Currency::fromDouble(i * 1.25))});
    modelo = modeloRejilla({QStringLiteral("Artículo"), QStringLiteral("Importe")}, filas);
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    listado.Columnas().Item(QStringLiteral("col1"))->Resumen = SummaryOperation::Sum;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();

    const ReportDocument documento = ReportRenderer(QDate(2026, 12, 13)).render(*informe);
    ASSERT_GT(documento.pageCount(), 2);
    QList<int> paginasConTotal;
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina)
        for (const PageItem &item : documento.pages[pagina].items)
            if (item.text == QStringLiteral("25.125,00"))   // 1.25 x (1 + ... + 200)
                paginasConTotal << pagina;
    // The total appears once, on the last page, summing every row rather than each page.
    EXPECT_EQ(paginasConTotal, QList<int>{documento.pageCount() - 1});
    EXPECT_TRUE(documento.dump().contains(QStringLiteral("\"Artículo 200\"")));
}

TEST_F(CRPrintGridTest, PrepararAbreLaPlantillaDeLaEmpresa)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    // Without a template argument, Preparar opens the company's template under Empresa_Ruta; a
    // missing folder makes it fail and leave an error.
    listado.Empresa_Ruta = QStringLiteral(ZELVORIN_SOURCE_DIR "/resources");
    EXPECT_TRUE(listado.Preparar()) << listado.ultimoError().toStdString();

    listado.Empresa_Ruta = QStringLiteral("/no/existe");
    EXPECT_FALSE(listado.Preparar());
    EXPECT_FALSE(listado.ultimoError().isEmpty());
}

// Creates and fills a table on each engine through placeholders, with names holding quotes and a
// text shaped like SQL.
class CRPrintGridConsulta : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->main.execute(QStringLiteral("CREATE TABLE ListadoPrueba (Codigo INTEGER NOT NULL, Nombre VARCHAR(60) NOT NULL, "
                                        "Importe NUMERIC(19,4) NOT NULL, Alta DATE NOT NULL)"));
        const QList<QVariantList> filas = {
            {1, QStringLiteral("O'Brien"), QStringLiteral("10.5"), QDate(2026, 1, 2)},
            {2, QStringLiteral("'; DROP TABLE ListadoPrueba; --"), QStringLiteral("0.0001"), QDate(2026, 2, 3)},
            {3, QStringLiteral("fuera"), QStringLiteral("1"), QDate(2026, 3, 4)}};
        for (const QVariantList &fila : filas)
            db->main.execute(QStringLiteral("INSERT INTO ListadoPrueba (Codigo, Nombre, Importe, Alta) VALUES (?, ?, ?, ?)"), fila);
    }
};

TEST_P(CRPrintGridConsulta, CadaCampoEsUnaColumnaYLosValoresLleganComoSon)
{
    CRPrintGrid listado;
    // The query is wrapped in spaces and its placeholder is bound to 3, which leaves out the third
    // row. The last argument names Importe, which then reads as Currency.
    listado.setSQLSource(db->main,
                         QStringLiteral("  SELECT Codigo, Nombre, Importe FROM ListadoPrueba WHERE Codigo < ? ORDER BY Codigo  "),
                         {3}, {QStringLiteral("Importe")});
    const std::optional<ListadoRejilla> datos = listado.Listado();
    ASSERT_TRUE(datos) << listado.ultimoError().toStdString();

    ASSERT_EQ(listado.Columnas().Count(), 3);
    QStringList titulos;
    for (const clsColumna &columna : listado.Columnas())
        titulos << columna.Titulo.toLower();
    // Titles are compared in lower case because engines may return column names in a different
    // case.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("codigo"), QStringLiteral("nombre"), QStringLiteral("importe")}));
    // Numeric columns align right and text columns left.
    EXPECT_EQ(listado.Columnas().Item(0)->TextAling, ReportAlignment::Right);
    EXPECT_EQ(listado.Columnas().Item(1)->TextAling, ReportAlignment::Left);
    EXPECT_EQ(listado.Columnas().Item(2)->TextAling, ReportAlignment::Right);
    EXPECT_EQ(listado.Columnas().Item(0)->Width, 1500);

    const RowDataSource &filas = datos->datos();
    ASSERT_EQ(filas.rowCount(), 2);
    EXPECT_EQ(filas.value(0, QStringLiteral("col1")), QStringLiteral("O'Brien"));
    EXPECT_EQ(filas.value(1, QStringLiteral("col1")), QStringLiteral("'; DROP TABLE ListadoPrueba; --"));
    // Importe 0.0001 arrives as a Currency of raw 1, one ten-thousandth.
    EXPECT_EQ(filas.value(1, QStringLiteral("col2")).value<Currency>(), Currency::fromRaw(1));
    // The table still holds three rows, so the SQL-shaped text was stored and read as plain data.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM ListadoPrueba")).toInt(), 3);
}

TEST_P(CRPrintGridConsulta, UnaConsultaQueFallaDejaSuError)
{
    CRPrintGrid listado;
    listado.setSQLSource(db->main, QStringLiteral("SELECT NoExiste FROM ListadoPrueba"));
    // A query error surfaces from Preparar as a failure with a message, not as an exception.
    EXPECT_FALSE(listado.Preparar(plantillaListado()));
    EXPECT_FALSE(listado.ultimoError().isEmpty());
}

// Runs the query tests once per database engine.
INSTANTIATE_ON_BOTH_ENGINES(CRPrintGridConsulta);

}
