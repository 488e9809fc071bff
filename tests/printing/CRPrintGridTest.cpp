#include "printing/CRPrintGrid.h"
#include "printing/ListadoDePrueba.h"
#include "platform/types/Currency.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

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
    bool ajustar = false;
    int anchoImprimible = 0;     // 0: A4 standing, 10772 twips
    QStringList cabeceras;       // "title x width", one per printed column
    bool apaisado = false;
    QList<QVariantList> datos;   // the list's rows, values of the type they must keep
};

void PrintTo(const CasoListado &caso, std::ostream *out)
{
    *out << caso.nombre;
}

const Currency doceConCincuenta = Currency::fromDouble(12.5);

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
    for (int i = 0; i < caso.columnas.size(); ++i) {
        titulos << caso.columnas[i].titulo;
        presentacion.anchos << caso.columnas[i].ancho;
        if (caso.columnas[i].oculta)
            presentacion.ocultas << i;
    }
    const auto modelo = modeloRejilla(titulos, caso.filas);

    CRPrintGrid listado;
    listado.setReportSource(modelo.get(), presentacion);
    listado.AjustarColumnas = caso.ajustar;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado(caso.anchoImprimible));
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();

    EXPECT_EQ(informe->orientation(), caso.apaisado ? PageOrientation::Landscape : PageOrientation::Portrait);

    QStringList cabeceras;
    QStringList campos;
    for (const ReportObject &objeto : informe->section(QStringLiteral("PageHeaderSection1"))->objects())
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
            const QVariant valor = datos.value(fila, datos.fields().value(columna));
            const QVariant &esperado = caso.datos[fila][columna];
            EXPECT_EQ(valor.metaType(), esperado.metaType()) << "fila " << fila << " columna " << columna;
            EXPECT_EQ(valor, esperado) << "fila " << fila << " columna " << columna;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Listados, CRPrintGridCasos, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nombre); });

class CRPrintGridTest : public ::testing::Test
{
protected:
    std::unique_ptr<QStandardItemModel> modelo = modeloRejilla({QStringLiteral("Artículo"), QStringLiteral("Importe")}, {});
};

TEST_F(CRPrintGridTest, ApaisadoLlevaFechaYPaginaAlBordeYTituloYRecuadroOcupanLaPagina)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get(), {{9000, 9000}, {}});
    listado.Titulo = QStringLiteral("Ventas de O'Brien");
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();
    ReportTemplate plantilla = *informe;

    ASSERT_EQ(plantilla.orientation(), PageOrientation::Landscape);
    const int ancho = plantilla.sectionWidth();
    EXPECT_EQ(ancho, 16838 - 2 * 567);
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("forFecha")).geometry.x(), ancho - 1500 - 200);
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("forPagina")).geometry.x(), ancho - 1500 - 200);
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("Box1")).geometry, QRect(0, 0, ancho, 500));
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("txtTitulo")).geometry.width(), ancho);
    EXPECT_EQ(plantilla.requireObject(QStringLiteral("txtTitulo")).text, QStringLiteral("Ventas de O'Brien"));
}

TEST_F(CRPrintGridTest, VerticalDejaFechaYPaginaDondeEstan)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    EXPECT_EQ(informe->requireObject(QStringLiteral("forFecha")).geometry.x(), 8000);
    EXPECT_EQ(informe->requireObject(QStringLiteral("forPagina")).geometry.x(), 9000);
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
    EXPECT_EQ(informe->parameter(QStringLiteral("Empresa")), QStringLiteral("Empresa: 3 - Distribuciones D'Alessandro"));
}

TEST_F(CRPrintGridTest, ColumnasConTotalLoLlevanAlPieDelInforme)
{
    CRPrintGrid listado;
    listado.setReportSource(modelo.get());
    listado.Columnas().Item(QStringLiteral("col1"))->Resumen = SummaryOperation::Sum;
    const std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe);
    const QVector<ReportObject> &totales = informe->section(QStringLiteral("ReportFooterSection1"))->objects();
    ASSERT_EQ(totales.size(), 1);
    EXPECT_EQ(totales[0].kind, ReportObjectKind::Summary);
    EXPECT_EQ(totales[0].field, QStringLiteral("col1"));
    EXPECT_EQ(totales[0].geometry.x(), 200 + 1500 + 200);
}

TEST_F(CRPrintGridTest, PlantillaSinSeccionDeDetalleDaUnErrorClaro)
{
    ReportTemplate plantilla = plantillaListado();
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
    EXPECT_FALSE(listado.Preparar(plantillaListado()));
    EXPECT_EQ(listado.ultimoError(), QStringLiteral("Origen de datos no admitido."));
}

}
