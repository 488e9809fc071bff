/*
 * Walks one delivery note through a whole editing session on the LineasTest fixture. Three lines
 * are typed, moved up and down, one is changed, a second change is cancelled at the lot picker,
 * one line is deleted, and the note is held and read back. coinciden() runs after each step to
 * compare the working tables, the grid and the totals. The final read-back must give the same
 * articles, lot, totals and header as the document in memory.
 */
#include "sales/LineasDePrueba.h"

#include "sales/impuestos/TotalesDocumento.h"

namespace {

class SecuenciaLineasTest : public LineasTest
{
};

QList<int> articulosDe(const QList<LineaVenta> &lineas)
{
    // Collects article codes in line order, so a reorder can be checked in one comparison.
    QList<int> codigos;
    for (const LineaVenta &linea : lineas)
        codigos << linea.codArticulo;
    return codigos;
}

// A delivery note typed, rearranged, changed, held and taken up again: at every step the working
// tables, the grid and the totals agree.
TEST_P(SecuenciaLineasTest, TablesGridAndTotalsAgreeAtEveryStep)
{
    // Only one lot answer is queued. The first typing of article 101 takes it, so a later lot
    // picker finds the queue empty and cancels.
    selectores.lotes.enqueue(loteA());
    ASSERT_TRUE(teclear(100, "3"));
    ASSERT_TRUE(teclear(101, "2"));
    ASSERT_TRUE(teclear(200, "5"));
    EXPECT_EQ(articulosDe(documento.lineas), (QList<int>{100, 101, 200}));
    EXPECT_EQ(documento.totales.importe, importe("29.90"));
    coinciden();

    // [100, 101, 200] -> [100, 200, 101] -> [200, 100, 101]
    EXPECT_EQ(comandos->Mover(3, ComandosLinea::Direccion::Arriba), 2);
    coinciden();
    // Both moves land the moved line at position 2, which is what Mover returns.
    EXPECT_EQ(comandos->Mover(1, ComandosLinea::Direccion::Abajo), 2);
    EXPECT_EQ(articulosDe(documento.lineas), (QList<int>{200, 100, 101}));
    EXPECT_EQ(filas(QStringLiteral("Temp_FactExt_Lotes")), 1);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Num_Linea FROM Temp_FactExt_Lotes WHERE Cod_Empresa = 1 AND Codigo = ?"),
                              {tablas->Codigo()}).toInt(),
              3);
    coinciden();

    // Line 2 (article 100) becomes 4 units.
    ASSERT_TRUE(comandos->Modificar(2).has_value());
    ASSERT_TRUE(teclear(100, "4", 2));
    EXPECT_EQ(documento.lineas[1].unidades, importe("4"));
    // Going from 3 to 4 units of article 100 adds 2.50, so the 29.90 becomes 32.40.
    EXPECT_EQ(documento.totales.importe, importe("32.40"));
    coinciden();

    // Changing the lot line to 7 units, the clerk cancels the lot picker: nothing changes.
    const DocumentoVenta antes = documento;
    ASSERT_TRUE(comandos->Modificar(3).has_value());
    // teclear fails because no lot answer is left. Counting the first typing of article 101, the
    // lot picker has now been shown twice.
    EXPECT_FALSE(teclear(101, "7", 3));
    EXPECT_EQ(selectores.lotesMostrados.size(), 2);
    // The whole document, lines and totals included, equals the copy taken before the cancelled
    // change.
    EXPECT_EQ(documento, antes);
    coinciden();

    ASSERT_TRUE(comandos->Eliminar(1));
    EXPECT_EQ(articulosDe(documento.lineas), (QList<int>{100, 101}));
    // Removing article 200's line takes off its 5 units worth 20.00, so 32.40 − 20.00 = 12.40.
    EXPECT_EQ(documento.totales.importe, importe("12.40"));
    coinciden();

    const qint64 codigo = tablas->Codigo();
    // Holding releases the window's code, so the document is read back by the code saved just
    // before.
    ASSERT_TRUE(tablas->Espera(documento));
    EXPECT_EQ(tablas->Codigo(), 0);
    std::optional<DocumentoVenta> recuperado = tablas->Leer(codigo);
    ASSERT_TRUE(recuperado.has_value());
    for (LineaVenta &linea : recuperado->lineas)
        PreciosVenta::Valorar(linea);
    EXPECT_EQ(articulosDe(recuperado->lineas), articulosDe(documento.lineas));
    EXPECT_EQ(recuperado->lineas[1].lote, QStringLiteral("L-A"));
    EXPECT_EQ(recuperado->lineas[1].codLote, 11);
    EXPECT_EQ(recuperado->totales.importe, documento.totales.importe);
    EXPECT_EQ(TotalesDocumento::Calcular(recuperado->lineas), documento.totales);
    EXPECT_EQ(recuperado->cabecera, documento.cabecera);
    // No dialog was shown during the session; if one was, its last text is printed.
    EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(SecuenciaLineasTest);

}
