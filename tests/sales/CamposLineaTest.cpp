/*
 * Reads each case of the "lecturas" table through `CamposLinea::Leer`. A case names a field, the
 * typed text, a maximum and optionally the "tarifas" flag. It then expects either a value or a
 * refusal with its warning.
 */
#include "sales/lineas/CamposLinea.h"
#include "sales/TablasPrecios.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TablasPrecios::Importe;
using TablasPrecios::Nombre;

TEST(CamposLineaTest, TypedFiguresAreReadOrRefusedByTheirFieldsRules)
{
    // Maps the table's field names to the enum; `at` throws on a name not listed, failing the
    // test.
    const std::map<QString, CamposLinea::Campo> campos{{QStringLiteral("Cajas"), CamposLinea::Campo::Cajas},
                                                       {QStringLiteral("Unidades"), CamposLinea::Campo::Unidades},
                                                       {QStringLiteral("Precio"), CamposLinea::Campo::Precio},
                                                       {QStringLiteral("Descuento"), CamposLinea::Campo::Descuento}};
    for (const QJsonValue &valor : TablasPrecios::Casos(QStringLiteral("../campos/lecturas"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        CamposLinea reglas(Importe(caso, QStringLiteral("maximo")));
        // The tariff rule is switched on before reading, as the case asks.
        if (caso.value(QStringLiteral("tarifas")).toBool())
            reglas.usarTarifas();
        const CamposLinea::Lectura lectura =
            reglas.Leer(campos.at(caso.value(QStringLiteral("campo")).toString()), caso.value(QStringLiteral("texto")).toString());
        // A case with "valor" must be accepted; one without must be refused with exactly its
        // "aviso". Figures are compared as text so both sides use `Currency`'s format.
        if (caso.contains(QStringLiteral("valor"))) {
            ASSERT_TRUE(lectura.valor.has_value()) << lectura.aviso.toStdString();
            EXPECT_EQ(lectura.valor->toString(), Importe(caso, QStringLiteral("valor")).toString());
        } else {
            EXPECT_FALSE(lectura.valor.has_value()) << lectura.valor->toString().toStdString();
            EXPECT_EQ(lectura.aviso, caso.value(QStringLiteral("aviso")).toString());
        }
    }
}

} // namespace
