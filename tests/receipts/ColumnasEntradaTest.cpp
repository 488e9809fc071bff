/*
 * Checks the receipt grid's column choice. Chosen columns are added to a fixed default set.
 * Reading a semicolon list keeps only codes that are offered. With currency, two more columns are
 * offered and the two currency columns join the defaults.
 */
#include "receipts/lineas/ColumnasEntrada.h"

#include <gtest/gtest.h>

namespace {

using C = ColumnasEntrada;

TEST(ColumnasEntrada, TheChoiceAddsToTheDefaultsAndTheCurrencyColumnsFollowTheCurrency)
{
    const QSet<int> base = {C::Numero, C::Codigo, C::Descripcion, C::Cajas, C::Unidades, C::Precio, C::Descuento, C::Importe};
    const EleccionColumnas euros = C::Eleccion(false);
    EXPECT_EQ(euros.elegibles().size(), 16);
    EXPECT_EQ(euros.visibles({}), base);
    EXPECT_EQ(euros.leer(QStringLiteral("5;16;18;19")), (QList<int>{5, 18})) << "the currency rows are not offered";
    // Of "5;16;18", the two kept codes add Lote and SinCargo to the defaults.
    EXPECT_EQ(euros.visibles(euros.leer(QStringLiteral("5;16;18"))), base + (QSet<int>{C::Lote, C::SinCargo}));

    const EleccionColumnas divisa = C::Eleccion(true);
    EXPECT_EQ(divisa.elegibles().size(), 18);
    EXPECT_EQ(divisa.visibles({}), base + (QSet<int>{C::PrecioDivisa, C::ImporteDivisa}));
}

} // namespace
