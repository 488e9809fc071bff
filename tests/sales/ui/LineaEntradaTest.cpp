/*
 * Types sales documents into the sales window with the keyboard and checks that the entry line,
 * the lines grid, the working rows stored in the database and the total labels stay in step. Each
 * test opens the window with abrir, starts a document with empezar and types through teclear;
 * after each teclear the focus has moved on, as it does after Enter. Dialog answers are queued in
 * advance in the scripted dialog service, and alAbrirse handles windows that open modally. Company
 * parameters set before abrir switch on the behaviour under test. filasTrabajo gives each working
 * row as "line | code | boxes | units | price | description".
 */
#include "sales/ui/VentanaVentasTest.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/impresion/DatosImpresionVenta.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

using LineaEntradaTest = VentanaVentasTest;

TEST_P(LineaEntradaTest, ADeliveryNoteIsTypedWithTheKeyboardAlone)
{
    abrir();
    empezar();

    // Sold by the box: code, Enter, boxes, Enter, loose units, Enter.
    teclear(QStringLiteral("1001"));
    EXPECT_EQ(campo("txtNombre")->text(), QStringLiteral("Agua mineral 1,5 l"));
    // The unit price shown for the article.
    EXPECT_EQ(campo("txtPvp")->text(), QStringLiteral("2,50"));
    EXPECT_EQ(foco(), QStringLiteral("txtBultos")) << "six to a box";
    teclear(QStringLiteral("2"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades"));
    // Two boxes of six plus four loose units make 16 units, as the first working row shows.
    teclear(QStringLiteral("4"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo")) << "the line is committed and the code is next: "
                                                   << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(campo("txtNombre")->text().isEmpty());

    teclear(QStringLiteral("1002"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades")) << "no boxes for an article without units per box";
    teclear(QStringLiteral("5"));

    // A lot article: its lot picker opens on the commit and Enter takes the lot offered.
    QString lotes;
    // The handler is registered before the keys that open the lot picker. It records the first lot
    // offered and takes it with Enter.
    alAbrirse(QStringLiteral("frmLotes"), [&lotes](QWidget *picker) {
        auto *tabla = picker->findChild<QTableView *>();
        lotes = tabla->model()->index(0, 0).data().toString();
        QTest::keyClick(tabla, Qt::Key_Return);
    });
    teclear(QStringLiteral("1003"));
    teclear(QStringLiteral("2"));
    // The sales window is made active again after the picker closes, so later key clicks reach it
    // and foco() reads its focus.
    QApplication::setActiveWindow(ventana.get());
    EXPECT_EQ(lotes, QStringLiteral("L-2611"));

    // A comment after it: Alt+C, the text, and the editor's "Aceptar".
    alAbrirse(QStringLiteral("frmComentario"), [](QWidget *editor) {
        QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("txtComentario")), QStringLiteral("Entregar antes de las 9"));
        // The editor takes Enter as a new line of the comment; Space presses its button.
        QTest::keyClick(editor->findChild<QWidget *>(QStringLiteral("cmdAceptar")), Qt::Key_Space);
    });
    atajo(Qt::Key_M);   // Co&mentario
    // The comment row is added only once the editor closes, so the test waits for the fourth
    // working row instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return filasTrabajo().size() == 4; })) ;
    QApplication::setActiveWindow(ventana.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));

    // More than the stock is refused and the quantity typed again.
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("10"));
    // Ten units against 8 in stock are refused. The message shows the 8,00 that is available.
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No hay stock suficiente para realizar la venta.\r\nStock disponible: 8,00"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades"));
    EXPECT_TRUE(campo("txtUnidades")->text().isEmpty());
    teclear(QStringLiteral("8"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));

    // The comment is the fourth row, with code -1 and zeros for boxes, units and price. The
    // refused quantity of 10 left no row.
    EXPECT_EQ(filasTrabajo(), (QStringList{"1 | 1001 | 2 | 16 | 2.5 | Agua mineral 1,5 l", "2 | 1002 | 0 | 5 | 1.95 | Gofio de millo 1 kg",
                                           "3 | 1003 | 0 | 2 | 12.4 | Queso majorero semicurado",
                                           "4 | -1 | 0 | 0 | 0 | Entregar antes de las 9", "5 | 1004 | 0 | 8 | 2.15 | Mojo picón 200 g"}));
    // Only the lot article keeps a lot row. That row is tied to its line number 3 and holds the
    // lot text picked and the lot's code.
    ResultSet lote = db->main.query(QStringLiteral("SELECT Num_Linea, Lote, Cod_Lote FROM Temp_FactExt_Lotes"));
    ASSERT_TRUE(lote.next());
    EXPECT_EQ(lote.integer(QStringLiteral("Num_Linea")), 3);
    EXPECT_EQ(lote.text(QStringLiteral("Lote")), QStringLiteral("L-2611"));
    EXPECT_EQ(lote.integer(QStringLiteral("Cod_Lote")), 7);
    EXPECT_FALSE(lote.next()) << "no other line keeps a lot";

    // Picks cells by column index. From row 0 it takes the line number, code, boxes, units and
    // amount (16 × 2,50 = 40,00). From row 2 it takes the lot text, from row 3 the comment marker
    // C and its text, and from row 4 the line number and amount (8 × 2,15 = 17,20).
    const QStringList grid = {celda(0, 1) + " " + celda(0, 2) + " " + celda(0, 14) + " " + celda(0, 15) + " " + celda(0, 19),
                              celda(2, 8), celda(3, 1) + " " + celda(3, 3), celda(4, 1) + " " + celda(4, 19)};
    EXPECT_EQ(grid, (QStringList{"1 1001 2 16,000 40,00", "L-2611", "C Entregar antes de las 9", "4 17,20"}))
        << "a comment takes no number: the fifth row is the fourth article line";

    // 40.00 + 9.75 + 24.80 + 17.20 = 91.75, less the customer's 3 % per tax type:
    // 7 %: 82.00 - 2.46 = 79.54, quota 5.57; 3 %: 9.75 - 0.29 = 9.46, quota 0.28.
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("91,75"));
    // 16 + 5 + 2 + 8 units = 31.
    EXPECT_EQ(etiqueta("lblCantidad"), QStringLiteral("31,000"));
    // The two tax quotas together: 5,57 + 0,28 = 5,85.
    EXPECT_EQ(etiqueta("lblImpuestos"), QStringLiteral("5,85"));
    // The net bases plus the tax: 79,54 + 9,46 + 5,85 = 94,85.
    EXPECT_EQ(etiqueta("lblTotalDocumento"), QStringLiteral("94,85"));
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- Impuesto a aplicar: IGIC -"));
}

TEST_P(LineaEntradaTest, AHighPriceIsTakenOnlyOnceTheTariffPickerWasUsed)
{
    // This parameter lets the clerk type the price, so the focus stops in txtPvp after the units.
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    abrir();
    empezar();
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("2"));
    ASSERT_EQ(foco(), QStringLiteral("txtPvp"));
    QLineEdit *pvp = campo("txtPvp");
    pvp->selectAll();
    // 10000 is refused and the field is emptied, because the tariffs have not been looked at yet.
    teclear(QStringLiteral("10000"));
    EXPECT_TRUE(pvp->text().isEmpty()) << "above 9999 before the tariffs were seen";
    EXPECT_EQ(foco(), QStringLiteral("txtPvp"));

    // F3: the tariffs; Down and Enter take the second one's price.
    QTimer::singleShot(0, [] {
        QWidget *grid = QApplication::activeModalWidget()->findChild<QWidget *>(QStringLiteral("grdTarifas"));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QTest::keyClick(pvp, Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());
    EXPECT_EQ(pvp->text(), QStringLiteral("1,90"));
    // Two units at 1,90 make 3,80.
    EXPECT_EQ(campo("txtImporte")->text(), QStringLiteral("3,80"));

    pvp->selectAll();
    teclear(QStringLiteral("10000"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo")) << "the line is committed at the higher price";
    // Now accepted: 10.000,00 per unit, and two units make the 20.000,00 total.
    EXPECT_EQ(celda(0, 16), QStringLiteral("10.000,00"));
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("20.000,00"));
}

TEST_P(LineaEntradaTest, TheTariffsShowWhileThePriceIsTypedWithoutTakingTheFocus)
{
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    // This second parameter shows the tariffs panel while the price is being typed.
    empresa->setParametro(QStringLiteral("FactExt_MostrarTarifasPvp"), true);
    abrir();
    empezar();
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("2"));
    ASSERT_EQ(foco(), QStringLiteral("txtPvp"));
    auto *panel = ventana->findChild<QWidget *>(QStringLiteral("frmFacturacion_Precios"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->window(), ventana.get()) << "a panel of the window, not a window of its own";
    // Enter in the price field commits the line, and the panel goes away with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));
    EXPECT_FALSE(panel->isVisible()) << "gone with the price";
}

TEST_P(LineaEntradaTest, TheFirstLineAsksForTheTariffsInForce)
{
    empresa->setParametro(QStringLiteral("FactExt_VerificarTarifa"), true);
    abrir();
    empezar();
    prueba->dialogos.clear();
    // No is queued before the first commit, so the tariff check gets No and the line is not
    // stored.
    prueba->dialogos.answer(DialogButton::No);
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("1"));
    ASSERT_EQ(prueba->dialogos.count(), 1);
    EXPECT_EQ(prueba->dialogos.lastText(),
              QStringLiteral("Las tarifas usadas para este documento serán:\r\r     1 - General\r\rSi se equivoca en la elección de las "
                             "tarifas, no podrá modificarlas durante el proceso de creación del documento. ¿Desea continuar?"));
    // The question is asked with No as its default button.
    EXPECT_EQ(prueba->dialogos.shown().last().defaultButton, DialogButton::No);
    EXPECT_TRUE(filasTrabajo().isEmpty()) << "No stops the commit";

    prueba->dialogos.answer(DialogButton::Yes);
    // Enter in the units field commits the same line again, this time answered Yes.
    QTest::keyClick(campo("txtUnidades"), Qt::Key_Return);
    EXPECT_EQ(filasTrabajo(), QStringList{"1 | 1002 | 0 | 1 | 1.95 | Gofio de millo 1 kg"});
    prueba->dialogos.clear();
    teclear(QStringLiteral("1001"));
    teclear(QStringLiteral("1"));
    // 1001 is sold by the box, so its commit asks for boxes and then units: one box, zero loose
    // units.
    teclear(QStringLiteral("0"));
    EXPECT_EQ(prueba->dialogos.count(), 0) << "asked on the first line only";
    EXPECT_EQ(filasTrabajo().size(), 2);
}

TEST_P(LineaEntradaTest, ANewDateRefreshesThePricesWhenTheClerkAgrees)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("4"));
    // The tariff price changes after the line was typed. The line keeps 1,95 until the date change
    // offers to refresh it.
    db->main.execute(QStringLiteral("UPDATE Articulos_Tarifas SET Pvp = 2.05 WHERE Cod_Articulo = 1002"));

    prueba->dialogos.answer(DialogButton::Yes);
    QLineEdit *fecha = campo("txtFecha");
    fecha->setFocus();
    fecha->selectAll();
    // The new date is typed as digits only, and the change brings up the refresh question answered
    // Yes.
    teclear(QStringLiteral("12122026"));
    ASSERT_EQ(prueba->dialogos.count(), 1);
    EXPECT_TRUE(prueba->dialogos.lastText().startsWith(QStringLiteral("La fecha ha cambiado. ¿Desea refrescar los precios")));
    EXPECT_EQ(celda(0, 16), QStringLiteral("2,05"));
    // 4 units at the new 2,05 make 8,20.
    EXPECT_EQ(celda(0, 19), QStringLiteral("8,20"));
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("8,20"));
    EXPECT_EQ(filasTrabajo(), QStringList{"1 | 1002 | 0 | 4 | 2.05 | Gofio de millo 1 kg"}) << "the working row follows";
}

TEST_P(LineaEntradaTest, TheLineCommandsKeepGridWorkingRowsAndTotalsTogether)
{
    abrir();
    empezar();
    // Three lines are typed: 5 of 1002, 3 of 1004, and one box of 1001 with no loose units, which
    // counts as 6 units.
    for (const QStringList &linea : {QStringList{"1002", "5"}, QStringList{"1004", "3"}, QStringList{"1001", "1", "0"}})
        for (const QString &texto : linea)
            teclear(texto);
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    // Checks the grid's line number, code and units against the same fields of the working rows,
    // and checks the total label. The grid's "5,000" is turned through Currency into the working
    // row's "5" so both sides can match.
    const auto enAcuerdo = [&](const QStringList &filas, const char *total) {
        QStringList enGrid;
        for (int f = 0; f < grid->model()->rowCount(); ++f)
            enGrid << celda(f, 1) + " | " + celda(f, 2) + " | " + celda(f, 15);
        QStringList trabajo;
        for (const QString &fila : filasTrabajo()) {
            const QStringList campos = fila.split(QStringLiteral(" | "));
            trabajo << campos[0] + " | " + campos[1] + " | " + campos[3];
        }
        EXPECT_EQ(enGrid, filas);
        QStringList esperadas;
        for (const QString &fila : filas) {
            QStringList campos = fila.split(QStringLiteral(" | "));
            campos[2] = Currency::parse(campos[2].replace(u',', u'.')).value().toString();
            esperadas << campos.join(QStringLiteral(" | "));
        }
        EXPECT_EQ(trabajo, esperadas) << "the working rows as the grid shows them";
        EXPECT_EQ(etiqueta("lblTotal"), QString::fromUtf8(total));
    };
    // 5 × 1,95 + 3 × 2,15 + 6 × 2,50 = 9,75 + 6,45 + 15,00 = 31,20.
    enAcuerdo({"1 | 1002 | 5,000", "2 | 1004 | 3,000", "3 | 1001 | 6,000"}, "31,20");

    // The last line up, twice.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 2));
    // Two moves up bring the third line to the top. The lines are renumbered 1 to 3, and the total
    // is unchanged.
    atajo(Qt::Key_B);
    atajo(Qt::Key_B);
    enAcuerdo({"1 | 1001 | 6,000", "2 | 1002 | 5,000", "3 | 1004 | 3,000"}, "31,20");

    // Delete takes the current line.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Removing the 1002 line takes off 9,75: 31,20 − 9,75 = 21,45.
    QTest::keyClick(grid, Qt::Key_Delete);
    enAcuerdo({"1 | 1001 | 6,000", "2 | 1004 | 3,000"}, "21,45");

    // Changed: the line comes back into the entry line, a new quantity, Enter.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 2));
    atajo(Qt::Key_D);   // Mo&dificar
    ASSERT_EQ(foco(), QStringLiteral("txtUnidades"));
    EXPECT_EQ(campo("txtCodigo")->text(), QStringLiteral("1004"));
    EXPECT_EQ(campo("txtUnidades")->text(), QStringLiteral("3,000"));
    campo("txtUnidades")->selectAll();
    teclear(QStringLiteral("7"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));
    // 6 × 2,50 + 7 × 2,15 = 15,00 + 15,05 = 30,05. The quantity becomes 6 + 7 = 13.
    enAcuerdo({"1 | 1001 | 6,000", "2 | 1004 | 7,000"}, "30,05");
    EXPECT_EQ(etiqueta("lblCantidad"), QStringLiteral("13,000"));

    // Down on the last line goes to the code; deleting every line frees the header again.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Down on the last row leaves the grid for the code field.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));
    grid->setFocus();
    // The grid's current row is still the second line, so this Delete removes it. The next Delete
    // removes the first line.
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // With no lines left, the working document's header row is removed as well.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), 0) << "the working document is gone";
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("0,00"));
    // The exit button reads "&Salir" again once the document is empty.
    EXPECT_EQ(ventana->findChild<QPushButton *>(QStringLiteral("cmdSalir"))->text(), QStringLiteral("&Salir"));
}

TEST_P(LineaEntradaTest, ANewIncrementPricesEveryLineAsTypingItWould)
{
    // This parameter turns on the increment field that reprices the lines.
    empresa->setParametro(QStringLiteral("Albaran_AplicarIncremento"), true);
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("4"));
    QLineEdit *incremento = campo("txtIncremento");
    incremento->setFocus();
    teclear(QStringLiteral("20"));
    // 1.95 + 20 % = 2.34, the same price a line typed now gets.
    EXPECT_EQ(celda(0, 16), QStringLiteral("2,34"));
    // 4 × 2,34 = 9,36.
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("9,36"));
    EXPECT_EQ(filasTrabajo(), QStringList{"1 | 1002 | 0 | 4 | 2.34 | Gofio de millo 1 kg"});
    campo("txtCodigo")->setFocus();
    teclear(QStringLiteral("1002"));
    // A new 1002 line comes in at 2,34, so typed lines and repriced lines agree.
    EXPECT_EQ(campo("txtPvp")->text(), QStringLiteral("2,34"));
}

TEST_P(LineaEntradaTest, ALineNeedsTheSeriesOfTheDocument)
{
    abrir();
    empezar();
    QLineEdit *serie = campo("txtSerie");
    serie->setFocus();
    serie->selectAll();
    // The series is emptied and left with Enter. F5 then moves on to the lines.
    QTest::keyClick(serie, Qt::Key_Delete);
    QTest::keyClick(serie, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("1"));
    // The missing series is caught at the commit. The focus is sent back to the series field and
    // no working row is stored.
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Debe especificar la Serie"));
    EXPECT_EQ(foco(), QStringLiteral("txtSerie"));
    EXPECT_TRUE(filasTrabajo().isEmpty());
}

TEST_P(LineaEntradaTest, AQuantityTypedIntoTheGridIsCommittedLikeTheEntryLine)
{
    // This parameter lets quantities be edited in the grid itself.
    empresa->setParametro(QStringLiteral("FactExt_ModificarEnGrid"), true);
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("4"));
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 16));
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(foco(), QStringLiteral("vsLineas")) << "no editor: the price is not typed without FactExterna_CambiarPvp";

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 15));
    // Column 15 holds the units. F2 opens the grid editor, txtEditarGrid, there.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_EQ(foco(), QStringLiteral("txtEditarGrid"));
    teclear(QStringLiteral("6"));
    // 6 × 1,95 = 11,70.
    EXPECT_EQ(celda(0, 19), QStringLiteral("11,70"));
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("11,70"));
    EXPECT_EQ(etiqueta("lblCantidad"), QStringLiteral("6,000")) << "the old quantity taken off once";
    EXPECT_EQ(filasTrabajo(), QStringList{"1 | 1002 | 0 | 6 | 1.95 | Gofio de millo 1 kg"});

    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(etiqueta("lblCantidad"), QStringLiteral("6,000")) << "Escape changes nothing";
}

TEST_P(LineaEntradaTest, AnotherCustomerRefreshesThePricesWhenTheClerkAgrees)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("2"));
    // Customer 43's price for 1004.
    ASSERT_EQ(celda(0, 16), QStringLiteral("2,15"));

    // Customer 45 buys at the wholesale tariff.
    prueba->dialogos.answer(DialogButton::Yes);
    QLineEdit *cliente = campo("txtCliente");
    cliente->setFocus();
    cliente->selectAll();
    // Customer 45 is typed in place of the current customer. The refresh question is answered Yes
    // in advance.
    teclear(QStringLiteral("45"));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("El cliente ha cambiado. ¿Desea refrescar los precios asociados a este cliente?"));
    // Two units at the wholesale 1,90 make 3,80.
    EXPECT_EQ(celda(0, 16), QStringLiteral("1,90"));
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("3,80"));
    EXPECT_EQ(filasTrabajo(), QStringList{"1 | 1004 | 0 | 2 | 1.9 | Mojo picón 200 g"});
}

TEST_P(LineaEntradaTest, ARegimeChosenByHandIsMarkedAndTaxesFollowIt)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("10"));
    ASSERT_EQ(etiqueta("lblImpuestos"), QStringLiteral("0,57")) << "18.91 at 3 %";
    auto *regimen = ventana->findChild<QComboBox *>(QStringLiteral("cboImpuestoAplicar"));
    regimen->setFocus();
    // "Exenta" is the first entry.
    QTest::keyClick(regimen, Qt::Key_Home);
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- No se aplican Impuestos - (MANUAL)"));
    EXPECT_EQ(etiqueta("lblImpuestos"), QStringLiteral("0,00"));
    EXPECT_FALSE(ventana->findChild<QComboBox *>(QStringLiteral("cboImpuesto"))->isEnabled());
    EXPECT_EQ(ventana->findChild<QComboBox *>(QStringLiteral("cboImpuestoAplicarOtros"))->currentText(),
              QStringLiteral("E1 - Exenta por el Art. 50 Ley 4/2012"));

    QTest::keyClick(regimen, Qt::Key_Down);
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- Impuesto a aplicar: IGIC -")) << "back to the computed regime";
    EXPECT_EQ(etiqueta("lblImpuestos"), QStringLiteral("0,57"));
}

TEST_P(LineaEntradaTest, F3OnTheCodePicksAnArticleAndEntersIt)
{
    abrir();
    empezar();
    // Types a search and takes the match with Enter. If the picker is still open after that, it is
    // rejected so that its modal loop ends and F3 returns.
    alAbrirse(QStringLiteral("frmBuscar"), [](QWidget *picker) {
        QApplication::setActiveWindow(picker);
        auto *buscar = picker->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        QTest::keyClicks(buscar, QStringLiteral("Gofio"));
        QTest::keyClick(buscar, Qt::Key_Return);
        if (picker->isVisible())
            static_cast<QDialog *>(picker)->reject();
    });
    QTest::keyClick(campo("txtCodigo"), Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(campo("txtCodigo")->text(), QStringLiteral("1002"));
    EXPECT_EQ(campo("txtNombre")->text(), QStringLiteral("Gofio de millo 1 kg"));
    // The article is entered as if its code had been typed, so the focus moves on to the units.
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades"));
}

// F9 stores the typed note with the first number of its series and starts the next document
// before printing: the print failure (this company has no templates) is shown, and a second F9
// stores nothing. The note retrieved into a new window shows the same lines.
TEST_P(LineaEntradaTest, F9StoresTheTypedNoteWhichComesBackIntoANewWindow)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("3"));
    ASSERT_EQ(filasTrabajo().size(), 2);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();
    ResultSet nota = db->main.query(QStringLiteral("SELECT Codigo, Cliente FROM Albaranes_F"));
    ASSERT_TRUE(nota.next()) << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();
    // The first number of the series.
    EXPECT_EQ(nota.integer(QStringLiteral("Codigo")), 1);
    EXPECT_EQ(nota.integer(QStringLiteral("Cliente")), 43);
    EXPECT_FALSE(nota.next());
    // Both typed lines are stored with the note.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas")).toInt(), 2);
    EXPECT_TRUE(filasTrabajo().isEmpty());
    EXPECT_EQ(ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->rowCount(), 0);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No se puede abrir la plantilla «/Rpt/Albaranes.xml»."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")).toInt(), 1);

    abrir();
    // The retrieval selector is accepted as soon as it opens, taking the document it offers.
    alAbrirse(QStringLiteral("frmRecuperarDocumento"), [](QWidget *selector) {
        selector->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    ventana->findChild<QPushButton *>(QStringLiteral("cmdRecuperar"))->click();
    EXPECT_EQ(ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->rowCount(), 2);
    // The retrieved rows match the typed ones: the same codes, units and prices.
    EXPECT_EQ(filasTrabajo(), (QStringList{"1 | 1002 | 0 | 5 | 1.95 | Gofio de millo 1 kg", "2 | 1004 | 0 | 3 | 2.15 | Mojo picón 200 g"}));
}

// A peninsula customer served from a Canary warehouse: the window shows the export regime and no
// tax, and F9 stores the note and hands the paper exactly that.
TEST_P(LineaEntradaTest, APeninsulaCustomersNoteIsStoredAndPrintedWithoutTax)
{
    // TerritorioIva set to true on customer 43 makes this a peninsula customer.
    db->main.execute(QStringLiteral("UPDATE Clientes SET TerritorioIva = ? WHERE Cod_Empresa = 1 AND Codigo = 43"), {true});
    abrir();
    empezar();
    // The export regime shows as soon as the document starts, before any line is typed.
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- No se aplican Impuestos (EXPORTACIÓN) -"));
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("10"));
    // 10 × 1,95 = 19,50.
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("19,50"));
    EXPECT_EQ(etiqueta("lblImpuestos"), QStringLiteral("0,00"));
    const QString enPantalla = etiqueta("lblTotalDocumento");
    EXPECT_EQ(enPantalla, QStringLiteral("18,92")) << "19.50 less the customer's 3 % is 18.915, the net rounded once";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();
    ResultSet nota = db->main.query(QStringLiteral("SELECT Cod_Ejercicio, Serie, Codigo, ImpuestosTipoOperacion, ImporteB, Impuestos, Total"
                                                   " FROM Albaranes_F"));
    ASSERT_TRUE(nota.next()) << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(nota.integer(QStringLiteral("ImpuestosTipoOperacion")), RegimenImpuesto::Exportacion);
    EXPECT_EQ(nota.money(QStringLiteral("Impuestos")), Currency());
    // The stored total, formatted to two decimals, is the same 18,92 shown on screen.
    EXPECT_EQ(clsUtilidades::FormatoNumero(QVariant::fromValue(nota.money(QStringLiteral("Total"))), 2), enPantalla);
    // Tax rows may be stored, but none may carry a tax rate or an amount.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Impuestos WHERE Tipo <> 0 OR Importe <> 0")).toInt(), 0);

    // Reads the print data back from the stored key: exercise, series, code and document kind.
    const DatosImpresionVenta papel = DatosImpresionVenta::Leer(
        db->main, *empresa,
        {nota.integer(QStringLiteral("Cod_Ejercicio")), nota.integer(QStringLiteral("Serie")), nota.integer(QStringLiteral("Codigo")),
         TipoDoc::AlbaranFacturable});
    const RowDataSource &lineas = *papel.lineas;
    const auto campo = [&lineas](const char *nombre) { return lineas.value(0, QString::fromLatin1(nombre)); };
    EXPECT_EQ(Currency::fromVariant(campo("Impuestos")), Currency());
    EXPECT_EQ(Currency::fromVariant(campo("Total")), nota.money(QStringLiteral("Total")));
    // The paper carries the exemption's legal mention.
    EXPECT_EQ(campo("Mencion_Legal").toString(), QStringLiteral("Exportación exenta del IGIC (artículo 11 de la Ley 20/1991)."));
    // Exactly one tax row is handed to the paper.
    ASSERT_EQ(papel.impuestos->rowCount(), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(LineaEntradaTest);

} // namespace
