/*
 * Tests the rules for header discounts, expenses and carriage. They cover which kinds (percent or
 * euros) each numeric mode offers and which fields it enables, how a typed discount is accepted,
 * refused against a cap, reformatted or turned into euros, how expenses over 100 become amounts,
 * and how paid carriage clears its value. Each test builds the inputs, calls one static or member
 * function of ImportesCabecera or PortesCabecera, and compares the fields of the returned Modo,
 * Resultado or Estado.
 */
#include "sales/cabecera/ImportesCabecera.h"
#include "sales/cabecera/PortesCabecera.h"

#include <gtest/gtest.h>

namespace {

using T = TipoImporte;

// Modes 0 to 3 differ as follows: 0 offers only percent, 1 only euros, 2 both and is the only one
// with lists enabled, and 3 offers percent but disables the amount fields.
TEST(ImportesCabeceraTest, EachModeOffersItsKindsAndFields)
{
    struct Caso
    {
        int modo;
        QList<T> tipos;
        bool listas, importes;
    };
    const Caso casos[] = {
        {0, {T::Porcentaje}, false, true},
        {1, {T::Euros}, false, true},
        {2, {T::Porcentaje, T::Euros}, true, true},
        {3, {T::Porcentaje}, false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.modo);
        const ImportesCabecera::Modo modo = ImportesCabecera::modo(caso.modo);
        EXPECT_EQ(modo.tipos, caso.tipos);
        EXPECT_EQ(modo.listasHabilitadas, caso.listas);
        EXPECT_EQ(modo.importesHabilitados, caso.importes);
    }
}

// Every ImportesCabecera here gets a 12.5 cap. Mode 0 refuses any percentage above it, mode 2
// turns percentages of 100 or more into euros, mode 3 accepts only zero, and a kind the mode does
// not offer is refused with a message naming its symbol.
TEST(ImportesCabeceraTest, ADiscountTypedInEachMode)
{
    struct Caso
    {
        int modo;
        const char *texto;
        T tipo;
        bool aceptado;
        QString mensaje, resultado;
        T tipoFinal;
    };
    // The same cap message is expected for "12,51" and "150", so it does not depend on how far the
    // value goes over.
    const QString cap = QStringLiteral("No se permiten descuentos en cabecera mayores al 12,5%");
    const Caso casos[] = {
        {0, "12,5", T::Porcentaje, true, {}, "12,50", T::Porcentaje},
        {0, "12,51", T::Porcentaje, false, cap, {}, T::Porcentaje},
        {0, "150", T::Porcentaje, false, cap, {}, T::Porcentaje},
        {1, "150", T::Euros, true, {}, "150,00", T::Euros},
        {2, "99,99", T::Porcentaje, true, {}, "99,99", T::Porcentaje},
        {2, "100", T::Porcentaje, true, {}, "100,00", T::Euros},
        {2, "1.250,5", T::Porcentaje, true, {}, "1.250,50", T::Euros},
        {2, "abc", T::Euros, true, {}, "0,00", T::Euros},
        {3, "5", T::Porcentaje, false, QStringLiteral("No se permiten descuentos en cabecera."), {}, T::Porcentaje},
        {3, "0", T::Porcentaje, true, {}, "0,00", T::Porcentaje},
        {0, "5", T::Euros, false, QStringLiteral("No se permiten descuentos en cabecera en €."), {}, T::Euros},
        {1, "5", T::Porcentaje, false, QStringLiteral("No se permiten descuentos en cabecera en %."), {}, T::Porcentaje},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.modo) + " " + caso.texto);
        // The cap is parsed with a dot as the decimal separator, while the typed texts use comma
        // decimals and dot thousands, e.g. "1.250,5" comes back as "1.250,50".
        const ImportesCabecera importes(caso.modo, *Currency::parse(u"12.5"));
        const ImportesCabecera::Resultado r = importes.descuento(QString::fromUtf8(caso.texto), caso.tipo);
        EXPECT_EQ(r.aceptado, caso.aceptado);
        EXPECT_EQ(r.mensaje, caso.mensaje);
        EXPECT_EQ(r.texto, caso.resultado) << "a refused value empties the field";
        EXPECT_EQ(r.tipo, caso.tipoFinal);
    }
}

// The boundary is inclusive: "100" keeps the percent kind, while "100,01" switches to euros and
// keeps its text unchanged.
TEST(ImportesCabeceraTest, ExpensesAndCarriageAboveOneHundredAreAmounts)
{
    EXPECT_EQ(ImportesCabecera::gastos(QStringLiteral("100"), T::Porcentaje).tipo, T::Porcentaje);
    const ImportesCabecera::Resultado r = ImportesCabecera::gastos(QStringLiteral("100,01"), T::Porcentaje);
    EXPECT_EQ(r.tipo, T::Euros);
    EXPECT_EQ(r.texto, QStringLiteral("100,01"));
}

// Choosing Pagados forces the value to "0,00" and disables it whatever was entered, while Debidos
// keeps the entered "12,00" editable.
TEST(ImportesCabeceraTest, PaidCarriageHasNoValue)
{
    const PortesCabecera::Estado pagados = PortesCabecera::alElegir(PortesCabecera::Pagados, QStringLiteral("12,00"), T::Porcentaje);
    EXPECT_EQ(pagados.valor, QStringLiteral("0,00"));
    EXPECT_FALSE(pagados.valorHabilitado);
    const PortesCabecera::Estado debidos = PortesCabecera::alElegir(PortesCabecera::Debidos, QStringLiteral("12,00"), T::Porcentaje);
    EXPECT_EQ(debidos.valor, QStringLiteral("12,00"));
    EXPECT_TRUE(debidos.valorHabilitado);
}

} // namespace
