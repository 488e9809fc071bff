/*
 * Checks the tariff confirmation texts without a database. Lista names the tariffs in force, and
 * Pregunta wraps that list in one of two questions, chosen by whether the document is being
 * retrieved.
 */
#include "sales/lineas/ConfirmacionTarifas.h"

#include <gtest/gtest.h>

namespace {

// A list choice, the customer's two tariffs, default tariff 1, and the names of three tariffs.
ConfirmacionTarifas::Tarifas tarifas(int lista, int cliente1, int cliente2)
{
    return {lista, cliente1, cliente2, 1,
            {{1, QStringLiteral("General")}, {2, QStringLiteral("Mayorista")}, {3, QStringLiteral("Hostelería")}}};
}

TEST(ConfirmacionTarifasTest, ListsTheTariffsInForceByTheChoice)
{
    // -1 means last purchase price; a listed tariff overrides the customer's; 0 falls back to the
    // customer's one or two tariffs joined by \r, and with neither set to the default, 1.
    struct Caso { int lista, cliente1, cliente2; const char *esperado; };
    const Caso casos[] = {
        {-1, 2, 3, "     PRECIO DE ULTIMA COMPRA"},
        {3, 2, 0, "     3 - Hostelería"},
        {0, 2, 0, "     2 - Mayorista"},
        {0, 2, 3, "     2 - Mayorista\r     3 - Hostelería"},
        {0, 0, 0, "     1 - General"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(ConfirmacionTarifas::Lista(tarifas(c.lista, c.cliente1, c.cliente2)), QString::fromUtf8(c.esperado));
    }
}

TEST(ConfirmacionTarifasTest, TheQuestionDiffersOnRetrieval)
{
    // Tariff 2 is chosen by the list, so only it appears; the retrieval text adds the warning
    // about refreshing prices on each line.
    EXPECT_EQ(ConfirmacionTarifas::Pregunta(tarifas(2, 0, 0), false),
              QStringLiteral("Las tarifas usadas para este documento serán:\r\r     2 - Mayorista\r\r"
                             "Si se equivoca en la elección de las tarifas, no podrá modificarlas durante el proceso "
                             "de creación del documento. ¿Desea continuar?"));
    EXPECT_EQ(ConfirmacionTarifas::Pregunta(tarifas(-1, 0, 0), true),
              QStringLiteral("Las tarifas seleccionadas para este documento son:\r\r     PRECIO DE ULTIMA COMPRA\r\r"
                             "Si el documento original fue creado usando otra tarifa, debe modificar cada una de las "
                             "líneas para refrescar los precios. Si se equivoca en la elección de las tarifas, no podrá "
                             "modificarlas durante el proceso de creación del documento. ¿Desea continuar?"));
}

}
