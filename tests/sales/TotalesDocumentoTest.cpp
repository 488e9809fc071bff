/*
 * Checks TotalesDocumento on sales lines whose amounts come from PreciosVenta::Valorar. It checks
 * that adding and taking off lines one at a time keeps the totals equal to a full Calcular and
 * brings them back to exactly zero. It also checks that Recalcular_Transporte multiplies
 * dimensions, units and weight without rounding at each step. Comment lines are mixed in to show
 * that they add nothing.
 */
#include "sales/lineas/PreciosVenta.h"
#include "sales/impuestos/TotalesDocumento.h"

#include <gtest/gtest.h>

namespace {

Currency importe(const char16_t *decimal)
{
    // The parse result is dereferenced without a check, so each literal passed in must be a valid
    // decimal.
    return *Currency::parse(decimal);
}

LineaVenta linea(const char16_t *unidades, const char16_t *precio, const char16_t *descuento,
                 const char16_t *pvpBase)
{
    LineaVenta l;
    l.codArticulo = 7;
    l.unidades = importe(unidades);
    l.precio = importe(precio);
    l.pDescuento = importe(descuento);
    l.pvpBase = importe(pvpBase);
    // Every line carries the same RAEE amount, so the totals also have to add and remove it
    // consistently.
    l.raee = importe(u"0.125");
    // Valorar fills in the line's derived amounts before any total reads them.
    PreciosVenta::Valorar(l);
    return l;
}

TEST(TotalesDocumentoTest, AddingChangingAndDeletingLinesReturnsToExactlyZero)
{
    QList<LineaVenta> lineas{linea(u"3", u"9.99", u"10", u"9.99"), linea(u"1.5", u"1.235", u"0", u"1.3"),
                             linea(u"-2", u"20", u"5", u"21")};
    LineaVenta comentario;
    comentario.codArticulo = LineaVenta::Comentario;
    comentario.unidades = importe(u"5");
    // The comment line carries 5 units, but the units total is 3 + 1.5 - 2 = 2.5, so a comment's
    // units are not counted.
    lineas.insert(1, comentario);

    TotalesVenta totales;
    for (const LineaVenta &l : lineas)
        TotalesDocumento::Sumar(totales, l);
    EXPECT_EQ(totales, TotalesDocumento::Calcular(lineas));
    EXPECT_EQ(totales.importe.toString(), QStringLiteral("-8.86"));   // 27.35 + 2.04 - 38.25
    EXPECT_EQ(totales.unidades.toString(), QStringLiteral("2.5"));
    EXPECT_EQ(totales.importeBase.toString(), QStringLiteral("-10.08"));   // 29.97 + 1.95 - 42

    // A change takes the old line off and the new one on.
    TotalesDocumento::Restar(totales, lineas[2]);
    // The old line was subtracted just above, before it was replaced, so its own amounts came off.
    lineas[2] = linea(u"4", u"1.235", u"7.5", u"1.3");
    TotalesDocumento::Sumar(totales, lineas[2]);
    EXPECT_EQ(totales, TotalesDocumento::Calcular(lineas));

    // Taking off every line, in reverse order, must leave a default TotalesVenta with no rounding
    // residue.
    while (!lineas.isEmpty())
        TotalesDocumento::Restar(totales, lineas.takeLast());
    EXPECT_EQ(totales, TotalesVenta());
}

TEST(TotalesDocumentoTest, TransportMultipliesTheDimensionsExactly)
{
    struct Caso
    {
        const char16_t *m1, *m2, *m3, *unidades, *peso;
        int lineas;
        const char *volumen, *pesoTotal;
    };
    const Caso casos[] = {
        {u"0.05", u"0.05", u"0.05", u"1", u"0.2", 4, "0.0005", "0.8"},   // 0.0001 each if rounded per step
        {u"1.2", u"0.8", u"0.5", u"2.5", u"2.333", 1, "1.2", "5.8325"},
        {u"0", u"3", u"4", u"10", u"0", 1, "0", "0"},
        {u"0.3", u"0.3", u"0.3", u"-1", u"1", 2, "-0.054", "-2"},
        {u"0.05", u"0.05", u"0.02", u"1", u"0", 1, "0.0001", "0"},      // an exact half goes up
        {u"0.05", u"0.05", u"0.02", u"-1", u"0", 1, "-0.0001", "0"},   // and down for a return
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.volumen);
        LineaVenta l;
        l.codArticulo = 3;
        l.medida1 = importe(c.m1);
        l.medida2 = importe(c.m2);
        l.medida3 = importe(c.m3);
        l.unidades = importe(c.unidades);
        l.peso = importe(c.peso);
        // There are c.lineas copies of the same line plus one comment. For example, in the first
        // case 0.05 × 0.05 × 0.05 × 1 × 4 = 0.0005 and 0.2 × 1 × 4 = 0.8.
        QList<LineaVenta> lineas(c.lineas, l);
        LineaVenta comentario;
        comentario.codArticulo = LineaVenta::Comentario;
        lineas.append(comentario);
        const auto transporte = TotalesDocumento::Recalcular_Transporte(lineas);
        // The values are compared as text, so trailing zeros and the sign count. For example, 0.3³
        // × -1 × 2 must read exactly -0.054.
        EXPECT_EQ(transporte.volumen.toString().toStdString(), c.volumen);
        EXPECT_EQ(transporte.peso.toString().toStdString(), c.pesoTotal);
    }
}

}
