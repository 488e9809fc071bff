/*
 * Tests TablasEntrada, which keeps an unposted receipt in working tables line by line, on both
 * database engines. Guardar_Linea saves one line, and on a document whose code is 0 it sets the
 * key to the year of the date and the next code for that company, year and warehouse. Espera
 * stores the header, Leer rebuilds the document, and Eliminar_Linea and Cancelar remove rows.
 * Guardar_Lineas rewrites every line in one step. The fixtures come from completa and devolucion,
 * results are compared through contenido, filas or Leer, and any refusal is read as a message from
 * the scripted dialog service, which must stay silent when a save succeeds.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"
#include "platform/schema/ReceiptsSchema.h"
#include "receipts/documento/TablasEntrada.h"

#include <QSet>

#include <latch>
#include <thread>

namespace {

constexpr int Empresa = 1;
constexpr int Almacen = 3;
// Title the refused-save test expects on the warning dialog.
const QString Atencion = QStringLiteral("¡ Atención !");

Currency importe(double valor) { return Currency::fromDouble(valor); }

// A line with something in every field and list the working rows keep. Its lot has an expiry but
// neither shade nor calibre, and its quality list ends in a combination of no units, which no row
// keeps: guardada() drops it.
LineaEntrada completa(int articulo)
{
    LineaEntrada l;
    l.codArticulo = articulo;
    // Negative bundles and units, as on a return, so reading back must keep the sign.
    l.bultos = -2;
    l.unidades = importe(-24.5);
    l.peso = importe(0.125);
    l.precio = importe(3.3333);
    l.precioG = importe(3.1);
    l.pDescuento = importe(7.5);
    l.descuento = importe(6.12);
    l.impuesto = 3;
    l.tipoReparto = 2;
    l.almacenesDest = {5, 12, 7};
    l.fechaPvp = QDate(2015, 7, 1);
    l.ref = QStringLiteral("REF-%1").arg(articulo);
    l.chequeoManual = true;
    l.codPedido = 880;
    l.fechaPedido = QDate(2015, 5, 20);
    l.recalcConv = true;
    l.convenio = QStringLiteral("Rappel 3%");
    l.convenioProv = QStringLiteral("Convenio 2015");
    l.cpBase = importe(3.5);
    l.netoSinImp = importe(2.9);
    l.costoFra = importe(3.05);
    l.costoFraSinImp = importe(2.85);
    l.costoInv = importe(3.0);
    l.costoInvSinImp = importe(2.8);
    l.costoOrigen = importe(3.2);
    l.valorConvenio1 = importe(0.1);
    l.valorConvenio2 = importe(0.05);
    l.convenioLinea = 4;
    l.marcaLinea = 1;
    // Above the 32-bit range, so this field must come back from its column as a 64-bit integer.
    l.marcaLinea2 = 5000000000;
    l.codArticuloHijo = articulo + 1000;
    l.descripcionHijo = QStringLiteral("Tornillo suelto");
    l.puCompraHijo = importe(0.33);
    l.precioGHijo = importe(0.31);
    l.unidadesHijo = importe(-245);
    l.costoFraHijo = importe(0.305);
    l.costoInvHijo = importe(0.3);
    // Not in sorted order; the list comparison after reading back only passes if the order is
    // kept.
    l.nSeries = {QStringLiteral("SN-9"), QStringLiteral("SN-1")};
    l.atipicos = {{7, importe(1.5), importe(0), importe(80), importe(1.2), true, QStringLiteral("6090001")},
                  {2, importe(0), importe(3), importe(80), importe(2.4), false, QStringLiteral("6090002")}};
    l.cambiosPvp = {{4, importe(5.99), importe(80.5), importe(44.6), importe(5.49), importe(5.9876)},
                    {1, importe(6.5), importe(96), importe(49), importe(6), importe(6.5)}};
    l.cualidades = {{3, 1, importe(-10), {{12, importe(-4)}, {5, importe(-6)}}},
                    {1, 2, importe(-14.5), {{7, importe(-14.5)}}},
                    {2, 2, importe(0), {}}};
    // The apostrophe in a difference text must be written and read back like any other character.
    l.diferencias = {{2, importe(-1), importe(3.1), QStringLiteral("Caja rota, l'envase")},
                     {1, importe(0.5), importe(0), QStringLiteral("Sobra")}};
    l.lote = QStringLiteral("L-%1").arg(articulo);
    l.caducidad = QDate(2016, 1, 31);
    return l;
}

// What the rows give back of a line: a combination of no units is no row.
LineaEntrada guardada(LineaEntrada linea)
{
    // Only combinations whose total units are zero are dropped; one with units but an empty
    // breakdown stays.
    linea.cualidades.removeIf([](const CualidadEntrada &c) { return c.unidades.isZero(); });
    return linea;
}

// A held return of 2015, spread by units and correcting an earlier receipt: what a resume must
// not turn into a purchase of this year.
DocumentoEntrada devolucion(int almacen, QList<LineaEntrada> lineas)
{
    DocumentoEntrada d;
    // Year and code 0, so the first Guardar_Linea assigns both.
    d.clave = {Empresa, 0, almacen, 0};
    d.tipo = TipoEntrada::Devolucion;
    d.proveedor = 4001;
    d.documento = QStringLiteral("AB-2015/77");
    d.fecha = QDate(2015, 6, 30);
    d.fechaCont = QDate(2015, 7, 2);
    d.importe = importe(-1234.56);
    d.tipoDto = TipoValorEntrada::Importe;
    d.descuento = importe(50);
    d.tipoGFF = TipoValorEntrada::Porcentaje;
    d.gff = importe(1.5);
    d.tipoGDF = TipoValorEntrada::Importe;
    d.gdf = importe(12.3);
    d.prorrateo = ProrrateoEntrada::PorUnidades;
    d.correccion = true;
    d.codPedido = 880;
    d.codCompraMini = 15;
    d.tipoDivisa = 2;
    d.contravalor = importe(1.0876);
    d.convenioProv = QStringLiteral("Convenio 2015");
    d.duaReferencia = QStringLiteral("DUA-1");
    d.duaFechaAdmision = QDate(2015, 6, 29);
    d.lineas = std::move(lineas);
    return d;
}

class TablasEntradaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Every message TablasEntrada shows lands in dialogos, where the tests read it.
        tablas = std::make_unique<TablasEntrada>(db->main, dialogos);
    }

    // Saves every line of the receipt, in order.
    void guardarTodas(DocumentoEntrada &documento)
    {
        for (int n = 1; n <= documento.lineas.size(); ++n)
            ASSERT_TRUE(tablas->Guardar_Linea(documento, n)) << dialogos.lastText().toStdString();
    }

    // Every row of the working tables and the counter as text, sorted; with salvoLinea, the line
    // rows of that number left out.
    QStringList contenido(int salvoLinea = 0) const
    {
        // Values are read in the schema's column order, so a row reads the same whatever column
        // order the engine returns. The final sort removes any dependence on row order.
        QStringList todo;
        for (const Table &tabla : ReceiptsSchema::tables()) {
            for (ResultSet fila = db->main.query(QStringLiteral("SELECT * FROM %1").arg(tabla.name)); fila.next();) {
                QStringList valores;
                for (const Column &columna : tabla.columns)
                    valores << fila.value(columna.name).toString();
                if (salvoLinea == 0 || !tabla.primaryKey.contains(QStringLiteral("Num_Linea"))
                    || fila.integer(QStringLiteral("Num_Linea")) != salvoLinea)
                    todo << tabla.name + QLatin1Char(':') + valores.join(QLatin1Char('|'));
            }
        }
        todo.sort();
        return todo;
    }

    // Counts one receipt's rows in a table, or only one line's rows when numLinea is above 0. The
    // table name goes into the SQL text and the key values are bound as parameters.
    int filas(const QString &tabla, const ClaveEntrada &clave, int numLinea = 0) const
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?")
                          .arg(tabla);
        QVariantList valores{clave.empresa, clave.ejercicio, clave.almacen, clave.codigo};
        if (numLinea > 0) {
            sql += QStringLiteral(" AND Num_Linea = ?");
            valores << numLinea;
        }
        return db->main.scalar(sql, valores).toInt();
    }

    ScriptedDialogService dialogos;
    std::unique_ptr<TablasEntrada> tablas;
};

TEST_P(TablasEntradaTest, TheFirstLineGivesTheReceiptItsCodeAndTheYearOfItsDate)
{
    DocumentoEntrada primera = devolucion(Almacen, {completa(10), completa(11)});
    // Year and code start at 0. This save must set them to the year of the date and code 1, and
    // write one header row.
    ASSERT_TRUE(tablas->Guardar_Linea(primera, 1)) << dialogos.lastText().toStdString();
    const ClaveEntrada clave{Empresa, 2015, Almacen, 1};
    EXPECT_EQ(primera.clave, clave);
    EXPECT_EQ(filas(QStringLiteral("Entradas_Temporal"), clave), 1);
    ASSERT_TRUE(tablas->Guardar_Linea(primera, 2));
    EXPECT_EQ(primera.clave, clave);
    EXPECT_EQ(filas(QStringLiteral("Entradas_Lineas_Temporal"), clave), 2);
    // Every row carries the year of the date.
    for (const Table &tabla : ReceiptsSchema::workingTables())
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Ejercicio <> 2015").arg(tabla.name)).toInt(), 0)
            << tabla.name.toStdString();

    // Each company, year and warehouse counts on its own.
    struct Caso
    {
        int empresa;
        int almacen;
        QDate fecha;
        int codigo;
    };
    // Worked through: the same company, warehouse and year as the first receipt give code 2, and
    // again later in that year give 3. Another warehouse, another year or another company each
    // starts again at 1.
    const QList<Caso> casos{{Empresa, Almacen, QDate(2015, 1, 2), 2},
                            {Empresa, Almacen + 1, QDate(2015, 1, 2), 1},
                            {Empresa, Almacen, QDate(2016, 1, 2), 1},
                            {Empresa + 1, Almacen, QDate(2015, 1, 2), 1},
                            {Empresa, Almacen, QDate(2015, 12, 31), 3}};
    for (const Caso &caso : casos) {
        DocumentoEntrada otra = devolucion(caso.almacen, {completa(20)});
        otra.clave.empresa = caso.empresa;
        otra.fecha = caso.fecha;
        ASSERT_TRUE(tablas->Guardar_Linea(otra, 1));
        EXPECT_EQ(otra.clave, (ClaveEntrada{caso.empresa, caso.fecha.year(), caso.almacen, caso.codigo}));
    }
    // None of these saves may show a dialog.
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(TablasEntradaTest, AHeldReceiptComesBackAsItWasLeft)
{
    // Only article and units are set, to see that empty fields come back empty.
    LineaEntrada sinNada;
    sinNada.codArticulo = 30;
    sinNada.unidades = importe(1);
    DocumentoEntrada documento = devolucion(Almacen, {completa(10), sinNada, completa(12)});
    guardarTodas(documento);
    // The header changes after the last line; the hold keeps it.
    documento.observ = QStringLiteral("Devolver con el próximo pedido");
    documento.repartoImpreso = true;
    documento.importe = importe(-999.99);
    ASSERT_TRUE(tablas->Espera(documento));

    // What Leer must give: the header as changed after the last line, and each line without its
    // zero-unit quality combination.
    DocumentoEntrada esperada = documento;
    for (LineaEntrada &linea : esperada.lineas)
        linea = guardada(linea);
    EXPECT_EQ(tablas->Leer(documento.clave), esperada);
    EXPECT_EQ(filas(QStringLiteral("Entradas_Cualidades_Temporal"), documento.clave, 1), 2);
    EXPECT_EQ(filas(QStringLiteral("Entradas_Lotes_Temporal"), documento.clave, 2), 0);
    EXPECT_EQ(dialogos.count(), 0);
}

// Every hostile text of tests/data/hostile-strings.txt kept in the receipt's text fields (its
// document number, observations, the line's lot, reference and serials) comes back as it was typed,
// and no other receipt or table is touched by it.
TEST_P(TablasEntradaTest, HostileTextsAreKeptAsTyped)
{
    const QStringList textos = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(textos.isEmpty());
    DocumentoEntrada vecina = devolucion(Almacen, {completa(40)});
    guardarTodas(vecina);
    // Snapshot with only the neighbour receipt, to compare against after each hostile receipt is
    // cancelled.
    const QStringList antes = contenido();
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        LineaEntrada linea = completa(10);
        linea.lote = texto;
        linea.ref = texto;
        linea.nSeries = {texto};
        // A new document each time, with code 0, so each text gets a receipt and code of its own.
        DocumentoEntrada documento = devolucion(Almacen, {linea});
        documento.documento = texto;
        documento.observ = texto;
        ASSERT_TRUE(tablas->Guardar_Linea(documento, 1)) << dialogos.lastText().toStdString();
        ASSERT_TRUE(tablas->Espera(documento));
        const std::optional<DocumentoEntrada> leida = tablas->Leer(documento.clave);
        ASSERT_TRUE(leida.has_value());
        EXPECT_EQ(leida->documento, texto);
        EXPECT_EQ(leida->observ, texto);
        EXPECT_EQ(leida->lineas.value(0).lote, texto);
        EXPECT_EQ(leida->lineas.value(0).ref, texto);
        EXPECT_EQ(leida->lineas.value(0).nSeries, QStringList{texto});
        // Cancelling removes the receipt's rows, but the counter keeps its advance. That is why
        // the counter rows are taken out of both snapshots before they are compared.
        ASSERT_TRUE(tablas->Cancelar(documento));
        QStringList despues = contenido();
        despues.removeIf([](const QString &fila) { return fila.startsWith(QStringLiteral("Entradas_Contador:")); });
        QStringList esperado = antes;
        esperado.removeIf([](const QString &fila) { return fila.startsWith(QStringLiteral("Entradas_Contador:")); });
        EXPECT_EQ(despues, esperado) << "only the counter moves";
    }
    EXPECT_EQ(dialogos.count(), 0);
}

// Any one of lot, expiry, shade and calibre is kept; a line with none of them has no lot row.
TEST_P(TablasEntradaTest, ALineHasALotRowWhenItHasAnyLotData)
{
    struct Caso
    {
        QString lote;
        QDate caducidad;
        QString tono;
        QString calibre;
        int filas;
    };
    // LineaEntrada::sinFecha() is used as the empty expiry. Only the last case, with all four
    // fields empty, must leave no lot row.
    const QList<Caso> casos{{"L-1", LineaEntrada::sinFecha(), "", "", 1},
                            {"", QDate(2016, 2, 29), "", "", 1},
                            {"", LineaEntrada::sinFecha(), "T2", "", 1},
                            {"", LineaEntrada::sinFecha(), "", "C9", 1},
                            {"", LineaEntrada::sinFecha(), "", "", 0}};
    for (const Caso &caso : casos) {
        LineaEntrada linea = completa(10);
        linea.lote = caso.lote;
        linea.caducidad = caso.caducidad;
        linea.tono = caso.tono;
        linea.calibre = caso.calibre;
        DocumentoEntrada documento = devolucion(Almacen, {linea});
        // Each case is a new document with its own code, so the per-line counts of different cases
        // never mix.
        ASSERT_TRUE(tablas->Guardar_Linea(documento, 1));
        EXPECT_EQ(filas(QStringLiteral("Entradas_Lotes_Temporal"), documento.clave, 1), caso.filas) << documento.clave.codigo;
        // The line reads back as saved, with the empty lot, expiry, shade or calibre kept empty.
        EXPECT_EQ(tablas->Leer(documento.clave)->lineas, QList<LineaEntrada>{guardada(linea)});
    }
}

TEST_P(TablasEntradaTest, ChangingALineRewritesOnlyItsRowsAndKeepsOneLotRow)
{
    DocumentoEntrada documento = devolucion(Almacen, {completa(10), completa(11), completa(12)});
    guardarTodas(documento);
    DocumentoEntrada otra = devolucion(Almacen, {completa(10), completa(11)});
    guardarTodas(otra);
    const QStringList antes = contenido(2);

    LineaEntrada &cambiada = documento.lineas[1];
    cambiada.unidades = importe(-3);
    cambiada.nSeries = {QStringLiteral("SN-5")};
    cambiada.atipicos.removeLast();
    cambiada.cambiosPvp.clear();
    cambiada.cualidades = {{1, 1, importe(-3), {{5, importe(-3)}}}};
    cambiada.diferencias.removeFirst();
    cambiada.lote = QStringLiteral("L-nuevo");
    cambiada.tono = QStringLiteral("T1");
    ASSERT_TRUE(tablas->Guardar_Linea(documento, 2));

    // The lot changes and a shade is added, yet the line still has one lot row: it is replaced,
    // not added to.
    EXPECT_EQ(filas(QStringLiteral("Entradas_Lotes_Temporal"), documento.clave, 2), 1);
    // Line 2 of the other receipt counts among the rows left out; it must be as it was too.
    EXPECT_EQ(tablas->Leer(otra.clave)->lineas.at(1), guardada(completa(11)));
    EXPECT_EQ(contenido(2), antes);
    EXPECT_EQ(tablas->Leer(documento.clave)->lineas.at(1), guardada(cambiada));
}

TEST_P(TablasEntradaTest, DeletingALineMovesTheLaterOnesBackWithoutGaps)
{
    LineaEntrada cuarta = completa(13);
    // The last line has no qualities, so renumbering must also work for a line with no rows in
    // that table.
    cuarta.cualidades.clear();
    DocumentoEntrada documento = devolucion(Almacen, {completa(10), completa(11), completa(12), cuarta});
    guardarTodas(documento);

    // The line also goes from documento.lineas, so article 12 moves up to position 2.
    ASSERT_TRUE(tablas->Eliminar_Linea(documento, 2));
    ASSERT_EQ(documento.lineas.size(), 3);
    EXPECT_EQ(documento.lineas.at(1).codArticulo, 12);
    const std::optional<DocumentoEntrada> leida = tablas->Leer(documento.clave);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->lineas, (QList<LineaEntrada>{guardada(completa(10)), guardada(completa(12)), guardada(cuarta)}));
    // .mid(1) leaves out the first working table. In every other one, after a delete from four
    // lines, no row may keep a number above 3.
    for (const Table &tabla : ReceiptsSchema::workingTables().mid(1))
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Num_Linea > 3").arg(tabla.name)).toInt(), 0)
            << tabla.name.toStdString();

    ASSERT_TRUE(tablas->Eliminar_Linea(documento, 1));
    EXPECT_EQ(tablas->Leer(documento.clave)->lineas, (QList<LineaEntrada>{guardada(completa(12)), guardada(cuarta)}));
}

TEST_P(TablasEntradaTest, CancellingRemovesThisReceiptOnly)
{
    DocumentoEntrada documento = devolucion(Almacen, {completa(10), completa(11)});
    guardarTodas(documento);
    // Neighbours whose keys differ from its own in one column each.
    QList<DocumentoEntrada> vecinas;
    // Four neighbours. The first has the same company, warehouse and year, so it takes code 2. The
    // others each differ in one key column, so each starts again at code 1, the same code as the
    // receipt.
    for (int i = 0; i < 4; ++i)
        vecinas << devolucion(Almacen, {completa(20 + i)});
    vecinas[1].clave.almacen = Almacen + 1;
    vecinas[2].fecha = QDate(2016, 3, 1);
    vecinas[3].clave.empresa = Empresa + 1;
    for (DocumentoEntrada &vecina : vecinas)
        guardarTodas(vecina);
    ASSERT_EQ(vecinas[1].clave.codigo, documento.clave.codigo);
    ASSERT_EQ(vecinas[2].clave.codigo, documento.clave.codigo);
    ASSERT_EQ(vecinas[3].clave.codigo, documento.clave.codigo);
    const ClaveEntrada clave = documento.clave;

    // Cancelar must delete by the whole key, empty the document's lines and set its code back to
    // 0.
    ASSERT_TRUE(tablas->Cancelar(documento));
    for (const Table &tabla : ReceiptsSchema::workingTables())
        EXPECT_EQ(filas(tabla.name, clave), 0) << tabla.name.toStdString();
    EXPECT_TRUE(documento.lineas.isEmpty());
    EXPECT_EQ(documento.clave.codigo, 0);
    EXPECT_FALSE(tablas->Leer(clave));
    for (const DocumentoEntrada &vecina : vecinas) {
        DocumentoEntrada esperada = vecina;
        // Each neighbour must still read back with its one line, less the zero-unit qualities.
        esperada.lineas = {guardada(vecina.lineas.first())};
        EXPECT_EQ(tablas->Leer(vecina.clave), esperada);
    }
}

// A refused or failed write shows why and leaves the tables, the counter and the document as they
// were.
TEST_P(TablasEntradaTest, ARefusedOrFailedSaveChangesNothing)
{
    DocumentoEntrada documento = devolucion(Almacen, {completa(10)});
    // The same quality combination twice cannot be kept: the save fails halfway.
    documento.lineas[0].cualidades << documento.lineas[0].cualidades.first();
    DocumentoEntrada copia = documento;
    // This happens on a first save: the document must compare equal to its copy, so its year and
    // code are still 0 afterwards.
    EXPECT_FALSE(tablas->Guardar_Linea(documento, 1));
    EXPECT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.shown().last().title, Atencion);
    EXPECT_EQ(documento, copia);
    // Every table, the counter included, is empty, so nothing of the failed save is kept.
    EXPECT_EQ(contenido(), QStringList());

    // The code the failed save took is given to the next receipt.
    documento.lineas[0].cualidades.removeLast();
    ASSERT_TRUE(tablas->Guardar_Linea(documento, 1));
    EXPECT_EQ(documento.clave.codigo, 1);
    const QStringList guardado = contenido();

    struct Caso
    {
        const char *que;
        std::function<void(DocumentoEntrada &)> cambio;
        int numLinea;
        QString mensaje;
    };
    // Each case changes a saved receipt and must be refused with exactly one message, leaving the
    // document and the rows unchanged. The changes are a date in another year, no date, a line
    // number past the list, and a key whose warehouse has no such receipt.
    const QList<Caso> casos{
        {"otro año", [](DocumentoEntrada &d) { d.fecha = QDate(2016, 1, 1); }, 1,
         QStringLiteral("La entrada 1 es del ejercicio 2015: su fecha no puede pasar a otro año.")},
        {"sin fecha", [](DocumentoEntrada &d) { d.fecha = LineaEntrada::sinFecha(); }, 1,
         QStringLiteral("La entrada no tiene fecha: sin ella no se sabe de qué ejercicio es.")},
        {"línea que no existe", [](DocumentoEntrada &) {}, 2, QStringLiteral("La línea 2 no existe en la entrada.")},
        {"otro almacén", [](DocumentoEntrada &d) { d.clave.almacen = Almacen + 1; }, 1,
         QStringLiteral("La entrada 1 del almacén 4 y el ejercicio 2015 ya no está en las tablas de trabajo.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        DocumentoEntrada cambiado = documento;
        caso.cambio(cambiado);
        const DocumentoEntrada antes = cambiado;
        // Cleared for each case, so texts() holds only this case's message.
        dialogos.clear();
        EXPECT_FALSE(tablas->Guardar_Linea(cambiado, caso.numLinea));
        EXPECT_EQ(dialogos.texts(), QStringList{caso.mensaje});
        EXPECT_EQ(cambiado, antes);
        EXPECT_EQ(contenido(), guardado);
    }
}

// A change to every line, as inverting the units, is kept whole: a line that cannot be written
// leaves every row as it was.
TEST_P(TablasEntradaTest, AllLinesAreRewrittenTogetherOrNotAtAll)
{
    DocumentoEntrada documento = devolucion(Almacen, {completa(10), completa(11), completa(12)});
    guardarTodas(documento);
    const QStringList guardado = contenido();

    DocumentoEntrada cambiado = documento;
    for (LineaEntrada &linea : cambiado.lineas)
        linea.unidades = -linea.unidades;
    DocumentoEntrada fallido = cambiado;
    fallido.lineas[2].cualidades << fallido.lineas[2].cualidades.first();
    const DocumentoEntrada antes = fallido;
    EXPECT_FALSE(tablas->Guardar_Lineas(fallido));
    EXPECT_EQ(fallido, antes);
    EXPECT_EQ(contenido(), guardado);

    ASSERT_TRUE(tablas->Guardar_Lineas(cambiado));
    // A zero-unit combination stays zero when its sign is flipped, so guardada drops the same one.
    for (LineaEntrada &linea : cambiado.lineas)
        linea = guardada(linea);
    EXPECT_EQ(tablas->Leer(documento.clave), cambiado);
}

// Workstations typing receipts for one warehouse at once each get codes of their own.
TEST_P(TablasEntradaTest, ParallelWorkstationsNeverShareACode)
{
    constexpr int puestos = 4;
    constexpr int entradas = 5;
    std::latch preparados(puestos);
    std::vector<QList<int>> codigos(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            try {
                ScriptedDialogService mensajes;
                // Each thread opens a connection of its own from the main settings and has its own
                // dialog service, so the workstations only meet in the database.
                TablasEntrada propias(Connection(DatabaseSession::open(db->mainSettings())), mensajes);
                // The latch holds every thread until all have connected, so their saves start
                // together.
                preparados.arrive_and_wait();
                for (int n = 0; n < entradas; ++n) {
                    DocumentoEntrada documento = devolucion(Almacen, {completa(10 + puesto)});
                    if (propias.Guardar_Linea(documento, 1))
                        codigos[puesto] << documento.clave.codigo;
                    else
                        errores[puesto] << mensajes.lastText();
                }
            } catch (const std::exception &error) {
                errores[puesto] << QString::fromUtf8(error.what());
            }
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    QSet<int> todos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        EXPECT_EQ(errores[puesto], QStringList());
        for (int codigo : codigos[puesto])
            todos.insert(codigo);
    }
    // 4 workstations by 5 receipts must give 20 distinct codes. 20 header rows show that no save
    // overwrote another.
    EXPECT_EQ(todos.size(), puestos * entradas);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Temporal")).toInt(), puestos * entradas);
}

} // namespace

INSTANTIATE_ON_BOTH_ENGINES(TablasEntradaTest);
