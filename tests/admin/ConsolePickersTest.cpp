#include "admin/ConsolePickers.h"
#include "admin/ConsoleDialogs.h"

#include <gtest/gtest.h>

namespace {

Currency importe(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

LineaFacturada facturada(int codigo, const char *unidades, const char *total)
{
    return {.origen = {2026, 2, codigo, 2, 1}, .fecha = {}, .unidades = importe(unidades), .importe = importe(total)};
}

// Without a window the invoiced line a return refers to is chosen by rule: the newest (first) that
// covers both the quantity and the amount; when none does, one that lets the commit's check refuse.
TEST(ConsolePickersTest, AReturnTakesTheNewestInvoicedLineThatCoversIt)
{
    const QList<LineaFacturada> facturadas{facturada(43, "1", "100"), facturada(42, "5", "10"), facturada(41, "5", "50"),
                                           facturada(40, "9", "90")};
    struct Caso
    {
        const char *nombre;
        const char *unidades;
        const char *total;
        int elegida;   // the Codigo of the invoiced line chosen
    };
    const QList<Caso> casos{
        {"la más reciente cubre", "-1", "-20", 43},
        {"la más reciente no llega en unidades", "-2", "-10", 42},
        {"tampoco en importe la siguiente", "-2", "-40", 41},
        {"solo la más antigua", "-6", "-60", 40},
        {"ninguna cubre: la más reciente, para que se rechace", "-10", "-10", 43},
    };
    ConsoleDialogs dialogos;
    ConsolePickers selectores(dialogos);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        selectores.returning(importe(caso.unidades), importe(caso.total));
        const std::optional<LineaFacturada> elegida = selectores.Devolucion(102, facturadas);
        ASSERT_TRUE(elegida);
        EXPECT_EQ(elegida->origen.codigo, caso.elegida);
    }
    // Nothing invoiced: an empty line, which no return fits in.
    EXPECT_EQ(selectores.Devolucion(102, {}), LineaFacturada{});
    EXPECT_TRUE(dialogos.messages().isEmpty());
}

} // namespace
