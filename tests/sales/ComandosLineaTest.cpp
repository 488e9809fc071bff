/*
 * Tests the line commands of the sales window (delete, modify, move, comment, supply type and grid
 * edits) on both engines. The fixture builds on LineasTest: it makes article 201 serial-controlled
 * at 9.00 with four serials, one of them unavailable, and turns serial comments on, so a serial
 * line brings a comment line right after it. Each test types lines with teclear, drives the
 * comandos object, and calls coinciden after each change. The last test injects a failing
 * statement at every step of each command.
 */
#include "sales/LineasDePrueba.h"

#include "sales/cabecera/ComentarioSeries.h"
#include "sales/documento/TiposDocumento.h"

#include <functional>

namespace {

const QString Atencion = QStringLiteral("¡Atención!");

// Article 201 keeps serials S1..S4 in warehouse 1, at 9.00; serial comments are on.
class ComandosLineaTest : public LineasTest
{
protected:
    void SetUp() override
    {
        LineasTest::SetUp();
        for (const char *sql : {"UPDATE Articulos SET Control_NSeries = 1 WHERE Cod_Empresa = 1 AND Codigo = 201",
                                "INSERT INTO Articulos_Tarifas (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Pvp) VALUES (1, 1, 201, 9)",
                                "INSERT INTO Almacen_NSeries (Cod_Empresa, Cod_Almacen, Cod_Articulo, NSerie, Disponible) VALUES "
                                "(1, 1, 201, 'S1', 1), (1, 1, 201, 'S2', 1), (1, 1, 201, 'S3', 1), (1, 1, 201, 'S4', 0)"})
            db->main.execute(QString::fromLatin1(sql));
        // Hands the entry line the scripted selectors and the fixture's stock, with lots in the
        // warehouse and serial comments on, so that typing 201 opens the serial picker and writes
        // its comment.
        entradaLinea->usarSelecciones({.selectores = &selectores, .existencias = existencias.get(), .almacenConLotes = true,
                                       .comentarioSeries = true});
    }

    // Lines: 100, 201 with S1 and S2, its serial comment, 200.
    void conSeries()
    {
        ASSERT_TRUE(teclear(100, "1"));
        // The picker takes its answers from this queue, so it has to be filled before 201 is
        // typed.
        selectores.series.enqueue(QStringList{QStringLiteral("S1"), QStringLiteral("S2")});
        ASSERT_TRUE(teclear(201, "2"));
        ASSERT_TRUE(teclear(200, "1"));
    }

    // Gives the lowest line number of the working document's rows in a side table, which shows
    // where the serial or lot rows moved along with their line.
    int numLinea(const QString &tabla) const
    {
        // The table name is spliced into the text because a bound parameter cannot name a table;
        // only the working code is bound.
        return db->main.scalar(QStringLiteral("SELECT MIN(Num_Linea) FROM %1 WHERE Cod_Empresa = 1 AND Codigo = ?").arg(tabla),
                               {tablas->Codigo()})
            .toInt();
    }
};

TEST_P(ComandosLineaTest, ASerialLineTakesItsCommentAndDeletingItTakesBothAndRenumbers)
{
    conSeries();
    ASSERT_EQ(documento.lineas.size(), 4);
    // The comment joins the chosen serials after "S/N: " with " , ".
    EXPECT_EQ(documento.lineas[2].descripcion, QStringLiteral("S/N: S1 , S2"));
    // The serials not in stock are not offered.
    EXPECT_EQ(selectores.seriesMostradas.first().disponibles, (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(selectores.seriesMostradas.first().cantidad, 2);
    coinciden();

    EXPECT_FALSE(comandos->Eliminar(3));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se puede eliminar un comentario relacionado con los números de serie."));
    EXPECT_FALSE(comandos->Modificar(3).has_value());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se puede modificar un comentario relacionado con los números de serie."));
    EXPECT_EQ(dialogos.shown().last().title, Atencion);
    EXPECT_EQ(documento.lineas.size(), 4);

    ASSERT_TRUE(comandos->Eliminar(2));
    ASSERT_EQ(documento.lineas.size(), 2);
    EXPECT_EQ(documento.lineas[1].codArticulo, 200);
    EXPECT_EQ(filas(QStringLiteral("Temp_FactExt_NSeries")), 0);
    // The total is recomputed from the two lines that remain.
    EXPECT_EQ(documento.totales.importe, importe("6.50"));
    coinciden();
}

TEST_P(ComandosLineaTest, ASerialLineMovesWithItsComment)
{
    conSeries();   // 100, 201, S/N, 200
    const auto articulos = [&] {
        QList<int> codigos;
        for (const LineaVenta &linea : documento.lineas)
            codigos << linea.codArticulo;
        return codigos;
    };
    constexpr int C = LineaVenta::Comentario;
    // Mover answers the new position, or 0 when it refuses; the serial comment cannot be moved on
    // its own.
    EXPECT_EQ(comandos->Mover(3, ComandosLinea::Direccion::Arriba), 0);
    EXPECT_EQ(comandos->Mover(2, ComandosLinea::Direccion::Abajo), 3);
    EXPECT_EQ(articulos(), (QList<int>{100, 200, 201, C}));
    EXPECT_EQ(numLinea(QStringLiteral("Temp_FactExt_NSeries")), 3);
    coinciden();
    EXPECT_EQ(comandos->Mover(3, ComandosLinea::Direccion::Abajo), 0);
    EXPECT_EQ(comandos->Mover(3, ComandosLinea::Direccion::Arriba), 2);
    EXPECT_EQ(comandos->Mover(2, ComandosLinea::Direccion::Arriba), 1);
    EXPECT_EQ(articulos(), (QList<int>{201, C, 100, 200}));
    EXPECT_EQ(comandos->Mover(3, ComandosLinea::Direccion::Arriba), 1);
    EXPECT_EQ(articulos(), (QList<int>{100, 201, C, 200}));
    EXPECT_EQ(numLinea(QStringLiteral("Temp_FactExt_NSeries")), 2);
    coinciden();
    // Deleted, it still takes its comment.
    ASSERT_TRUE(comandos->Eliminar(2));
    EXPECT_EQ(articulos(), (QList<int>{100, 200}));
    coinciden();
}

TEST_P(ComandosLineaTest, AReturnOffersTheSerialsSoldAndAFractionalQuantityNone)
{
    // On a return the picker is flagged as a return and offers the serial that was sold, even
    // though S4 is not available in stock.
    documento.cabecera.tipo = OperacionVenta::Abono;
    selectores.series.enqueue(QStringList{QStringLiteral("S4")});
    ASSERT_TRUE(teclear(201, "1"));
    ASSERT_EQ(selectores.seriesMostradas.size(), 1);
    EXPECT_TRUE(selectores.seriesMostradas.first().devolucion);
    EXPECT_EQ(selectores.seriesMostradas.first().disponibles, QStringList{QStringLiteral("S4")});
    EXPECT_EQ(documento.lineas.last().descripcion, QStringLiteral("S/N: S4"));

    // A fractional quantity is refused before the picker opens, which the unchanged count of shown
    // pickers confirms.
    EXPECT_FALSE(teclear(201, "1.5"));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No puede controlar los números de serie de cantidades no enteras"));
    EXPECT_EQ(selectores.seriesMostradas.size(), 1);
    coinciden();
}

TEST_P(ComandosLineaTest, ChangingASerialLineRewritesItsComment)
{
    conSeries();
    const std::optional<LineaVenta> linea = comandos->Modificar(2);
    ASSERT_TRUE(linea.has_value());
    // The line's own serials come chosen; those of other lines of the article are never offered.
    selectores.series.enqueue(QStringList{QStringLiteral("S3")});
    ASSERT_TRUE(teclear(201, "1", 2));
    // The picker opens with the line's own S1 and S2 already chosen; the line count stays at 4
    // because the comment is rewritten in place.
    EXPECT_EQ(selectores.seriesMostradas.last().elegidas, (QStringList{"S1", "S2"}));
    ASSERT_EQ(documento.lineas.size(), 4);
    EXPECT_EQ(documento.lineas[2].descripcion, ComentarioSeries::Texto({QStringLiteral("S3")}));
    coinciden();
}

TEST_P(ComandosLineaTest, ACommentGoesAfterTheCurrentLineAndLaterRowsMoveOn)
{
    selectores.lotes.enqueue(loteA());
    ASSERT_TRUE(teclear(100, "1"));
    ASSERT_TRUE(teclear(101, "1"));
    // The semicolon, quotes and dashes would break a statement built by pasting text together, so
    // coinciden also checks that the text round-trips as written.
    const QString texto = QStringLiteral("Entregar en el muelle 2; no 'antes' de las 10 --");
    selectores.comentarios.enqueue(texto);

    ASSERT_TRUE(comandos->Comentar(1));

    ASSERT_EQ(documento.lineas.size(), 3);
    EXPECT_TRUE(documento.lineas[1].esComentario());
    EXPECT_EQ(numLinea(QStringLiteral("Temp_FactExt_Lotes")), 3);
    coinciden();

    selectores.comentarios.enqueue(QStringLiteral("Entregar en el muelle 3"));
    // Modificar edits a comment in place through the comment editor, shown with the old text, and
    // hands back no line to retype.
    EXPECT_FALSE(comandos->Modificar(2).has_value());
    EXPECT_EQ(selectores.comentariosMostrados.last(), texto);
    EXPECT_EQ(documento.lineas[1].descripcion, QStringLiteral("Entregar en el muelle 3"));
    coinciden();

    // A cancelled editor changes nothing.
    EXPECT_FALSE(comandos->Comentar(3));
    EXPECT_EQ(documento.lineas.size(), 3);
}

TEST_P(ComandosLineaTest, MovesPastTheEndsOrOntoACommentOnLineOneAreRefused)
{
    ASSERT_TRUE(teclear(100, "1"));
    ASSERT_TRUE(comandos->Insertar_Comentario(1, QStringLiteral("Comentario")));
    ASSERT_TRUE(teclear(200, "1"));
    const DocumentoVenta antes = documento;
    struct Caso
    {
        int linea;
        ComandosLinea::Direccion direccion;
    };
    for (const Caso caso : {Caso{1, ComandosLinea::Direccion::Arriba}, Caso{3, ComandosLinea::Direccion::Abajo},
                            Caso{2, ComandosLinea::Direccion::Arriba}, Caso{1, ComandosLinea::Direccion::Abajo}}) {
        SCOPED_TRACE(caso.linea);
        EXPECT_EQ(comandos->Mover(caso.linea, caso.direccion), 0);
        EXPECT_EQ(documento, antes);
    }
    EXPECT_EQ(dialogos.count(), 0);
    coinciden();
}

TEST_P(ComandosLineaTest, DeletingTheOnlyLineRemovesTheWorkingDocument)
{
    ASSERT_TRUE(teclear(100, "2"));
    const qint64 codigo = tablas->Codigo();
    // Deleting the last line drops the working document itself: the code goes back to 0 and its
    // header and line rows are removed.
    ASSERT_TRUE(comandos->Eliminar(1));
    EXPECT_EQ(tablas->Codigo(), 0);
    EXPECT_TRUE(documento.lineas.isEmpty());
    EXPECT_EQ(documento.totales, TotalesVenta{});
    for (const char *tabla : {"Temp_FactExt", "Temp_FactExt_Lineas"})
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?").arg(QLatin1String(tabla)), {codigo}).toInt(), 0);
}

TEST_P(ComandosLineaTest, TheSupplyTypeCyclesOnSalesOfDeliveryNotesOnly)
{
    ASSERT_TRUE(teclear(100, "2"));
    // The supply type cycles 0 to 1 to 2 and back to 0, and each step is written to the working
    // line row as well.
    for (int esperado : {1, 2, 0}) {
        ASSERT_TRUE(comandos->CambiarSuministro(1));
        EXPECT_EQ(documento.lineas[0].tipoSuministro, esperado);
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT TipoSuministro FROM Temp_FactExt_Lineas WHERE Codigo = ?"), {tablas->Codigo()}).toInt(),
                  esperado);
    }
    documento.tipoDoc = TipoDoc::Presupuesto;
    // Quotes and returns refuse the change, and the document kind and the operation are read at
    // call time.
    EXPECT_FALSE(comandos->CambiarSuministro(1));
    documento.tipoDoc = TipoDoc::AlbaranFacturable;
    documento.cabecera.tipo = OperacionVenta::Abono;
    EXPECT_FALSE(comandos->CambiarSuministro(1));
}

TEST_P(ComandosLineaTest, AGridEditGivesWhatTypingTheLineGives)
{
    const CamposLinea campos(importe("100"));
    ASSERT_TRUE(teclear(100, "3"));
    ASSERT_TRUE(teclear(200, "1"));
    struct Caso
    {
        ComandosLinea::CampoGrid campo;
        const char *texto;
        bool aceptado;
    };
    // "4,5" is accepted with a comma as the decimal mark, while zero units and a price that is not
    // a number are refused.
    const QList<Caso> casos{{ComandosLinea::CampoGrid::Unidades, "4,5", true},
                            {ComandosLinea::CampoGrid::Precio, "9.99", true},
                            {ComandosLinea::CampoGrid::Descuento, "10", true},
                            {ComandosLinea::CampoGrid::Unidades, "0", false},
                            {ComandosLinea::CampoGrid::Precio, "nueve", false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(comandos->EditarEnGrid(1, caso.campo, QString::fromLatin1(caso.texto), campos, *entradaLinea), caso.aceptado);
    }
    // 4.5 x 9.99 at 10 %: what the entry line gives for the same figures.
    LineaVenta tecleada = documento.lineas[0];
    // 4.5 × 9.99 = 44.955, less 10 % = 40.4595, rounded to 40.46; the grid edit must equal a fresh
    // valuation of the same line.
    PreciosVenta::Valorar(tecleada);
    EXPECT_EQ(documento.lineas[0].importeLinea, importe("40.46"));
    EXPECT_EQ(documento.lineas[0], tecleada);
    coinciden();
}

TEST_P(ComandosLineaTest, GridCellsFollowTheDiscountLock)
{
    LineaVenta linea;
    linea.codArticulo = 100;
    LineaVenta conDescuento = linea;
    conDescuento.pDescuento = importe("5");
    LineaVenta neto = linea;
    neto.pDescuento = importe("200");
    LineaVenta comentario;
    comentario.codArticulo = LineaVenta::Comentario;
    using G = ComandosLinea::CampoGrid;
    struct Caso
    {
        const char *nombre;
        LineaVenta linea;
        G campo;
        bool precioBloqueado;
        int modo;
        bool editable;
    };
    // The price cell follows the lock. In mode 0 the discount cell is open only on a line that has
    // a discount and is not the neto line; mode 1 keeps it closed; mode 2 opens it only on a line
    // without one. Comment lines are always closed.
    const QList<Caso> casos{
        {"cantidad", linea, G::Unidades, true, 1, true},
        {"precio bloqueado", linea, G::Precio, true, 0, false},
        {"precio libre", linea, G::Precio, false, 0, true},
        {"modo 0, neto", neto, G::Descuento, false, 0, false},
        {"modo 0, con descuento", conDescuento, G::Descuento, false, 0, true},
        {"modo 1", linea, G::Descuento, false, 1, false},
        {"modo 2, con descuento", conDescuento, G::Descuento, false, 2, false},
        {"modo 2, sin descuento", linea, G::Descuento, false, 2, true},
        {"comentario", comentario, G::Unidades, false, 0, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(ComandosLinea::EditableEnGrid(caso.linea, caso.campo, caso.precioBloqueado, caso.modo), caso.editable);
    }
}

// Each command, failing at any of its statements, leaves the document and the tables as they were.
TEST_P(ComandosLineaTest, AFailureAtAnyStatementOfACommandLeavesEverythingAsItWas)
{
    selectores.lotes.enqueue(loteA());
    ASSERT_TRUE(teclear(100, "1"));
    ASSERT_TRUE(teclear(101, "2"));
    ASSERT_TRUE(teclear(200, "3"));
    const QList<std::pair<const char *, std::function<bool()>>> ordenes{
        {"mover", [&] { return comandos->Mover(2, ComandosLinea::Direccion::Arriba) != 0; }},
        {"eliminar", [&] { return comandos->Eliminar(1); }},
        {"comentar", [&] { return comandos->Insertar_Comentario(1, QStringLiteral("Nota")); }},
        {"suministro", [&] { return comandos->CambiarSuministro(3); }},
    };
    for (const auto &[nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        // The fault is set n statements past the current count, and n grows until the command
        // completes, so every statement of the command fails once; failStatement(0) turns the
        // fault off again.
        for (int n = 1;; ++n) {
            // The snapshot is retaken every round, so each failed try has to leave exactly what
            // the round started from.
            const DocumentoVenta antes = documento;
            db->main.session()->failStatement(db->main.statementCount() + n);
            const bool hecha = orden();
            db->main.session()->failStatement(0);
            if (hecha)
                break;
            SCOPED_TRACE(n);
            EXPECT_EQ(documento, antes);
            coinciden();
            // The cap stops the loop for a command that never completes under this count.
            ASSERT_LT(n, 40) << "la orden no termina nunca";
        }
        coinciden();
    }
}

INSTANTIATE_ON_BOTH_ENGINES(ComandosLineaTest);

}
