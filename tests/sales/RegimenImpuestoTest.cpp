/*
 * Checks how RegimenImpuesto turns a customer's tax flags into a regime, and how it labels it and
 * lists its options. Regime and label come from a shared truth table read through TablasPrecios.
 * Hand-written cases cover the manual-exemption label and the detail and regime lists. The rate
 * list is built from a lookup callback and must drop types that have no rate.
 */
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/TablasPrecios.h"

#include <gtest/gtest.h>

namespace {

using TablasPrecios::Casos;
using TablasPrecios::Nombre;

TEST(RegimenImpuestoTest, TheRegimeAndItsLabelFollowTheTruthTable)
{
    // Each JSON object in the "regimen" table is one row: the inputs (declaraIgic, claseSerie,
    // zonaIva, almacen) and the expected regime and label.
    for (const QJsonValue &valor : Casos(QStringLiteral("regimen"))) {
        const QJsonObject caso = valor.toObject();
        // Names the failing row in any failure message, because every row runs inside this one
        // test.
        SCOPED_TRACE(Nombre(caso));
        const int almacen = caso.value(QStringLiteral("almacen")).toInt();
        const int regimen = RegimenImpuesto::Calcular_Regimen_Impuesto(
            caso.value(QStringLiteral("declaraIgic")).toBool(), caso.value(QStringLiteral("claseSerie")).toInt(),
            caso.value(QStringLiteral("zonaIva")).toBool(), almacen);
        EXPECT_EQ(regimen, caso.value(QStringLiteral("regimen")).toInt());
        // The label takes the warehouse as well as the regime, so the same regime can be labelled
        // differently for different warehouses.
        EXPECT_EQ(RegimenImpuesto::Etiqueta(regimen, almacen), caso.value(QStringLiteral("etiqueta")).toString());
    }
}

TEST(RegimenImpuestoTest, AnExemptionChosenByHandIsMarkedManual)
{
    EXPECT_EQ(RegimenImpuesto::Etiqueta(RegimenImpuesto::Exenta, RegimenImpuesto::AlmacenIgic, true),
              QStringLiteral("- No se aplican Impuestos - (MANUAL)"));
}

TEST(RegimenImpuestoTest, TheDetailListDependsOnTheRegime)
{
    // With the second argument true an exempt regime offers eight detail options; with false it
    // offers only the single "Comerciante Minorista" entry.
    EXPECT_EQ(RegimenImpuesto::Detalles(RegimenImpuesto::Exenta, true).size(), 8);
    EXPECT_EQ(RegimenImpuesto::Detalles(RegimenImpuesto::Exenta, true).first().texto,
              QStringLiteral("E1 - Exenta por el Art. 50 Ley 4/2012"));
    EXPECT_EQ(RegimenImpuesto::Detalles(RegimenImpuesto::Exenta, false),
              (QList<RegimenImpuesto::Opcion>{{QStringLiteral("Comerciante Minorista"), 0}}));
    EXPECT_EQ(RegimenImpuesto::Detalles(RegimenImpuesto::ConImpuesto, true).last(),
              (RegimenImpuesto::Opcion{QStringLiteral("Sin y Con Inversión Sujeto Pasivo"), 2}));
    EXPECT_EQ(RegimenImpuesto::Detalles(RegimenImpuesto::Exportacion, true),
              (QList<RegimenImpuesto::Opcion>{{QStringLiteral("---"), 0}}));
    EXPECT_EQ(RegimenImpuesto::Regimenes(1)[1], (RegimenImpuesto::Opcion{QStringLiteral("IVA"), 2}));
}

TEST(RegimenImpuestoTest, TheTypeListLeavesOutTypesWithoutRate)
{
    // The callback returns an empty Currency for every type except 1 and 3, so those are the only
    // rated types.
    const auto tipos = RegimenImpuesto::Tipos([](int tipo) {
        return tipo == 1 ? Currency::fromRaw(70000) : tipo == 3 ? Currency::fromRaw(95000) : Currency();
    });
    // "Estipulado" (-1) and "0 %" (0) appear even though the callback gives no rate for 0. The
    // expected list shows raw 70000 as "7 %" and 95000 as "9,5 %", with a comma as the decimal
    // mark, while type 2 is dropped.
    const QList<RegimenImpuesto::Opcion> esperados{{QStringLiteral("Estipulado"), -1},
                                                   {QStringLiteral("0 %"), 0},
                                                   {QStringLiteral("7 %"), 1},
                                                   {QStringLiteral("9,5 %"), 3}};
    EXPECT_EQ(tipos, esperados);
}

}
