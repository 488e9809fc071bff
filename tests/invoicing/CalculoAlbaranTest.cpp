#include "invoicing/CalculoAlbaran.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"

#include <gtest/gtest.h>

namespace {

using Linea = LineaAlbaranFacturacion;

Currency d(double valor) { return Currency::fromDouble(valor); }

Linea linea(int articulo, double unidades, double precio, double pDescuento = 0, double precioG = 0)
{
    Linea l;
    l.codArticulo = articulo;
    l.unidades = d(unidades);
    l.precio = d(precio);
    l.pDescuento = d(pDescuento);
    l.precioG = d(precioG);
    return l;
}

struct Caso
{
    const char *nombre;
    QList<Linea> lineas;
    double dto1;
    int tDto1;
    double dto2;
    int tDto2;
    double pDto1;   // the first discount as a percent
    double base;    // the note's base
    int operacion = OperacionVenta::Venta;
};

// Amount discounts become percents of the lines' sum; percents apply as one factor on each tax
// type's lines, rounded once there; levy lines take no discount and hand their PrecioG to the
// article above; comment lines add nothing; cents round half away from zero. A credit's lines are
// stored signed, its amount discounts as typed.
const QList<Caso> casos{
    {"descuento importe 10 sobre 200 es un 5 %", {linea(1, 2, 100)}, 10, 1, 0, 0, 5, 190},
    {"descuentos sucesivos", {linea(1, 1, 100, 10)}, 10, 0, 10, 0, 10, 72.9},
    {"dos descuentos, un redondeo: 88,32 deja 75,51", {linea(1, 1, 88.32)}, 10, 0, 5, 0, 10, 75.51},
    {"tasa sin descuento", {linea(1, 1, 100), linea(Linea::Tasa1, 1, 0.5, 0, 0.5)}, 10, 0, 0, 0, 10, 90.5},
    {"comentario fuera", {linea(Linea::Comentario, 0, 0), linea(2, 3, 1.5)}, 0, 0, 0, 0, 0, 4.5},
    {"redondeo a la mitad", {linea(1, 1, 0.125), linea(2, 1, 0.135)}, 0, 0, 0, 0, 0, 0.27},
    {"importe sobre suma cero", {linea(Linea::Comentario, 0, 0)}, 5, 1, 0, 0, 5, 0},
    {"abono con descuento en importe", {linea(1, -2, 100)}, 10, 1, 0, 0, 5, -190, OperacionVenta::Abono},
};

TEST(CalculoAlbaranTest, WorksOutTheBaseAndTheDiscountPercents)
{
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AlbaranFacturacion albaran;
        albaran.tipo = caso.operacion;
        albaran.lineas = caso.lineas;
        albaran.dto1 = d(caso.dto1);
        albaran.tDto1 = caso.tDto1;
        albaran.dto2 = d(caso.dto2);
        albaran.tDto2 = caso.tDto2;
        CalculoAlbaran::PorTipo acumulado;
        const CalculoAlbaran::Resultado resultado = CalculoAlbaran::Calcular_Albaran(albaran, RegimenImpuesto::ConImpuesto, acumulado);
        EXPECT_EQ(resultado.base, d(caso.base));
        EXPECT_DOUBLE_EQ(albaran.pDto1, caso.pDto1);
    }
}

TEST(CalculoAlbaranTest, LevyLinesHandTheirAmountToTheArticleAbove)
{
    AlbaranFacturacion albaran;
    albaran.lineas = {linea(1, 1, 10), linea(Linea::Comentario, 0, 0), linea(Linea::Tasa1, 1, 0.3, 0, 0.3),
                      linea(Linea::Tasa2, 1, 0.2, 0, 0.2), linea(2, 1, 5), linea(Linea::Tasa1, 1, 0.1, 0, 0.1)};
    CalculoAlbaran::PorTipo acumulado;
    CalculoAlbaran::Calcular_Albaran(albaran, RegimenImpuesto::ConImpuesto, acumulado);
    EXPECT_EQ(albaran.lineas[0].tasa1, d(0.3));
    EXPECT_EQ(albaran.lineas[0].tasa2, d(0.2));
    EXPECT_EQ(albaran.lineas[4].tasa1, d(0.1));
    EXPECT_EQ(albaran.lineas[4].tasa2, Currency());
}

// The note's stored taxes add up per type; its tax counts only when taxes are charged.
TEST(CalculoAlbaranTest, StoredTaxesAddUpPerTypeAndCountOnlyWhenCharged)
{
    AlbaranFacturacion albaran;
    albaran.lineas = {linea(1, 1, 100)};
    albaran.tipos = {{1, d(100), d(3)}, {2, d(200), d(14)}};
    for (int tratamiento : {RegimenImpuesto::Exenta, RegimenImpuesto::ConImpuesto, RegimenImpuesto::Exportacion}) {
        SCOPED_TRACE(tratamiento);
        CalculoAlbaran::PorTipo acumulado{{2, {d(50), d(3.5)}}};
        AlbaranFacturacion copia = albaran;
        const CalculoAlbaran::Resultado resultado = CalculoAlbaran::Calcular_Albaran(copia, tratamiento, acumulado);
        EXPECT_EQ(resultado.impuesto, tratamiento == RegimenImpuesto::ConImpuesto ? d(17) : Currency());
        EXPECT_EQ(acumulado, (CalculoAlbaran::PorTipo{{1, {d(100), d(3)}}, {2, {d(250), d(17.5)}}}));
    }
}

} // namespace
