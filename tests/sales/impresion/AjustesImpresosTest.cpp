#include "sales/impresion/FacturaDePrueba.h"

#include "printing/ReportRenderer.h"
#include "sales/impresion/InformeVenta.h"
#include "support/RenglonesImpresos.h"

namespace {

// The fixture's invoice (22 and 10 at 7 %, 26.97 at 3 %: 58.97) with header discounts, expenses
// and eco fees, printed on the program's own templates and read back row by row.
class AjustesImpresosTest : public FacturaDePrueba
{
protected:
    QStringList imprimir(const ClaveVenta &clave)
    {
        return renglonesImpresos(ReportRenderer(QDate(2026, 12, 13)).render(InformeVenta::Preparar(db->main, *empresa, clave)));
    }
};

struct Caso
{
    const char *nombre;
    double dto1;
    int tDto1;
    double dto2;
    double gdf;
    int tGdf;
    double raee;   // per unit, on the first line's 10 units
    QStringList renglones;
    const char *base;
};

TEST_P(AjustesImpresosTest, LaSumaDeLasLineasYLosAjustesDeLaCabeceraDanLaBase)
{
    constexpr int P = CabeceraVenta::Porcentaje;
    constexpr int I = CabeceraVenta::Importe;
    const Caso casos[] = {
        // 10 % and 5 % of each rate's amount, then 2 % of what is left.
        {"porcentajes", 10, P, 5, 2, P, 0,
         {"Suma 58,97", "Descuento 10,00 % -5,90", "Descuento 5,00 % -2,65", "Gastos financieros 2,00 % 1,01"}, "51,43"},
        // Amounts print their name alone; eco fees no line carries print apart.
        {"importes y ecotasas", 3.33, I, 0, 1.5, I, 0.1, {"Suma 58,97", "Descuento -3,33", "Gastos financieros 1,50", "Ecotasas 1,00"}, "58,14"},
    };
    for (const int tipoDoc : {TipoDoc::Factura, TipoDoc::AlbaranFacturable}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(testing::Message() << caso.nombre << " en el tipo " << tipoDoc);
            factura.tipoDoc = tipoDoc;
            CabeceraVenta &cabecera = factura.cabecera;
            cabecera.dto1 = Currency::fromDouble(caso.dto1);
            cabecera.tDto1 = caso.tDto1;
            cabecera.dto2 = Currency::fromDouble(caso.dto2);
            cabecera.gdf = Currency::fromDouble(caso.gdf);
            cabecera.tGdf = caso.tGdf;
            factura.lineas[0].raee = Currency::fromDouble(caso.raee);
            const QStringList renglones = imprimir(grabarFactura());

            const QString texto = renglones.join(QLatin1Char('\n'));
            const qsizetype suma = renglones.indexOf(caso.renglones.first());
            ASSERT_GE(suma, 0) << texto.toStdString();
            EXPECT_EQ(renglones.mid(suma, caso.renglones.size()), caso.renglones) << texto.toStdString();
            EXPECT_TRUE(renglones.at(suma + caso.renglones.size()).endsWith(QStringLiteral("Base imponible ") + caso.base))
                << texto.toStdString();
            EXPECT_EQ(descuadreImpreso(renglones), QString()) << texto.toStdString();
        }
    }
}

// Without discounts, expenses or eco fees the totals print as they always did: no sum, no rows.
TEST_P(AjustesImpresosTest, SinAjustesNoSeImprimeSumaNiAjustes)
{
    const QStringList renglones = imprimir(grabarFactura());
    const QString texto = renglones.join(QLatin1Char('\n'));
    EXPECT_FALSE(texto.contains(QStringLiteral("Suma"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Descuento"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Gastos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Base imponible 58,97"))) << texto.toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(AjustesImpresosTest);

}
