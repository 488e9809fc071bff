/*
 * Drives the goods-receipt window through its widgets the way a clerk would: typing header fields
 * and lines, pressing function keys and buttons, and answering the dialogs it opens. After each
 * step, a test reads back the working tables (the _Temporal ones), the stored tables, the grid
 * cells and the labels to see what that step wrote. Handlers set with alAbrirse and alAparecer are
 * registered before the click or key that opens their dialog or menu. Messages come from
 * prueba->dialogos, which is cleared or given an answer before the step whose messages are
 * checked. Every test runs once per database engine.
 */
#include "receipts/ui/VentanaEntradasTest.h"
#include "receipts/ui/frmPedidosProveedores.h"
#include "support/TextosHostiles.h"

#include <QMenu>

namespace {

TEST_P(VentanaEntradasTest, TypedLinesGoToTheWorkingTablesAsTheyAreConfirmed)
{
    // With this parameter on, the missing-price warning for article 1002 is one of the two
    // messages checked at the end.
    empresa->setParametro(QStringLiteral("Compras_AdvertirPvpCero"), true);
    abrir();
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(texto("txtAlmacen"), QStringLiteral("1")) << "the company's warehouse when the office is not central";
    empezar();
    EXPECT_EQ(texto("txtFecha"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(texto("txtFechaCont"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- Impuesto a aplicar: IGIC -"));

    lineaConLote();
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));
    lineaSuelta();

    EXPECT_EQ(lineasTrabajo(), (QStringList{QStringLiteral("1 | 1 | 1001 | 2 | 17 | 4.15 | 10"), QStringLiteral("1 | 2 | 1002 | 0 | 3 | 1.2 | 0")}));
    EXPECT_EQ(lotesTrabajo(), QStringList{QStringLiteral("1 | L-2611 | 2027-12-31")});
    // Tipo is 0 for this plain receipt. The return in the serials test stores 1 there.
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Proveedor, Documento, Fecha, Tipo FROM Entradas_Temporal"), 5),
              QStringList{QStringLiteral("1 | 7 | ALB-1 | 2026-12-13 | 0")});
    ASSERT_EQ(filasGrid(), 2);
    // Grid columns 1, 4, 6, 10, 11 and 16 hold the article, its description, the lot, the boxes,
    // the units and the line's amount.
    EXPECT_EQ((QStringList{celda(0, 1), celda(0, 4), celda(0, 6), celda(0, 10), celda(0, 11), celda(0, 16)}),
              (QStringList{QStringLiteral("1001"), QStringLiteral("Queso de cabra curado"), QStringLiteral("L-2611"), QStringLiteral("2"),
                           QStringLiteral("17,000"), QStringLiteral("63,49")}));
    EXPECT_EQ(etiqueta("lblRegistro"), QStringLiteral("Nro. Registro: 1"));
    EXPECT_EQ(etiqueta("lblTotalCompra"), QStringLiteral("67,09"));
    // The exit button reads E&spera once a receipt has lines. The tests use this caption to tell a
    // receipt in progress from an idle window.
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("E&spera"));
    EXPECT_FALSE(control("txtProv")->isEnabled()) << "the lines were typed for this supplier";
    // Supplier 7 has no reference of 1002, nor has it a sales price: the clerk is told, and the line is taken.
    EXPECT_EQ(prueba->dialogos.texts(),
              (QStringList{QStringLiteral("Este artículo no está relacionado con este proveedor."),
                           QStringLiteral("El artículo: [1002 - Gofio de millo 1 kg] no tiene definido Pvp en el Almacén: [1 - Las Palmas]")}));
}

TEST_P(VentanaEntradasTest, HeldReceiptsComeBackAsTheyWereLeft)
{
    abrir();
    empezar();
    control("txtObservaciones")->setFocus();
    static_cast<QPlainTextEdit *>(control("txtObservaciones"))->setPlainText(QStringLiteral("Llegó con un palé roto"));
    QTest::keyClick(enfocado(), Qt::Key_F5);
    lineaConLote();
    lineaSuelta();
    const QStringList lineas = lineasTrabajo();
    const QStringList lotes = lotesTrabajo();

    // Clicking the button while it reads E&spera holds the receipt. The grid and the document
    // field are emptied, but the working rows saved above stay untouched.
    boton("cmdSalir")->click();
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(filasGrid(), 0);
    EXPECT_TRUE(texto("txtDocumento").isEmpty());
    EXPECT_TRUE(ventana->isVisible()) << "holding leaves the window open";

    // The search dialog must list the held receipt as its only row, marked "En espera" with code
    // 1. Accepting it loads that receipt back into the window.
    alAbrirse(QStringLiteral("frmBuscarEntradas"), [](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        EXPECT_EQ(tabla->rowCount(), 1);
        EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("En espera"));
        EXPECT_EQ(tabla->item(0, 1)->text(), QStringLiteral("1"));
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    boton("cmdBuscar")->click();

    EXPECT_EQ(texto("txtDocumento"), QStringLiteral("ALB-1"));
    EXPECT_EQ(texto("txtProv"), QStringLiteral("7"));
    EXPECT_EQ(texto("txtFecha"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(static_cast<QPlainTextEdit *>(ventana->findChild<QWidget *>(QStringLiteral("txtObservaciones")))->toPlainText(),
              QStringLiteral("Llegó con un palé roto"));
    ASSERT_EQ(filasGrid(), 2);
    EXPECT_EQ(celda(0, 4), QStringLiteral("Queso de cabra curado")) << "the catalogue's data is shown again";
    EXPECT_EQ(celda(0, 6), QStringLiteral("L-2611"));
    EXPECT_EQ(etiqueta("lblRegistro"), QStringLiteral("Nro. Registro: 1"));
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("E&spera"));

    // A third line goes on under the same code; nothing the hold kept has changed.
    QTest::keyClick(enfocado(), Qt::Key_F5);
    lineaSuelta();
    // The new line takes Num_Linea 3, after the two lines the hold kept, so numbering goes on from
    // the stored rows.
    EXPECT_EQ(lineasTrabajo(), lineas + QStringList{QStringLiteral("1 | 3 | 1002 | 0 | 3 | 1.2 | 0")});
    EXPECT_EQ(lotesTrabajo(), lotes);
}

TEST_P(VentanaEntradasTest, ChangingALineRewritesItsRowsOnlyAndDeletingRenumbers)
{
    abrir();
    empezar();
    lineaConLote();
    lineaSuelta();

    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    grid->selectRow(0);
    boton("cmdModificar")->click();
    // Modificar loads the selected line back into the entry fields: 2 boxes, 5 loose units (the 17
    // less 2 × 6) and the 10 % discount.
    EXPECT_EQ((QStringList{texto("txtCodigo"), texto("txtCajas"), texto("txtCant"), texto("txtDto")}),
              (QStringList{QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("5,000"), QStringLiteral("10,00")}));
    // The lot dialog opens on the line's lot, which is kept.
    QString loteOfrecido;
    // Registered before the line is confirmed again, because confirming opens the lot dialog. The
    // handler records the lot the dialog shows.
    alAbrirse(QStringLiteral("frmLoteEntrada"), [&loteOfrecido](QWidget *dialogo) {
        loteOfrecido = dialogo->findChild<QLineEdit *>(QStringLiteral("txtLote"))->text();
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    static_cast<QLineEdit *>(control("txtDto"))->clear();
    control("txtDto")->setFocus();
    teclear(QStringLiteral("0"));
    teclear(QString());
    EXPECT_EQ(loteOfrecido, QStringLiteral("L-2611"));
    EXPECT_EQ(lineasTrabajo(), (QStringList{QStringLiteral("1 | 1 | 1001 | 2 | 17 | 4.15 | 0"), QStringLiteral("1 | 2 | 1002 | 0 | 3 | 1.2 | 0")}));
    EXPECT_EQ(lotesTrabajo(), QStringList{QStringLiteral("1 | L-2611 | 2027-12-31")});
    // With no discount, the amount is the full 17 × 4,15 = 70,55.
    EXPECT_EQ(celda(0, 16), QStringLiteral("70,55"));

    grid->selectRow(0);
    boton("cmdEliminar")->click();
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1002 | 0 | 3 | 1.2 | 0")});
    EXPECT_TRUE(lotesTrabajo().isEmpty());
    ASSERT_EQ(filasGrid(), 1);
    EXPECT_EQ((QStringList{celda(0, 0), celda(0, 1)}), (QStringList{QStringLiteral("1"), QStringLiteral("1002")}));

    grid->selectRow(0);
    boton("cmdEliminar")->click();
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir")) << "no line left: the window is idle again";
}

// Each wrong entry is said and leaves the working tables as they were.
TEST_P(VentanaEntradasTest, WrongEntriesAreSaidAndStoreNothing)
{
    struct Caso
    {
        const char *caso;
        QStringList teclas;   // from the article field
        const char *mensaje;
        const char *campo;    // where the focus is left
    };
    // Each case types from the article field. "6" loose units is rejected because it fills a whole
    // box of 6. The price 10000 is over the 9999 limit. 1004 is blocked in the warehouse and 1003
    // is a kit.
    const Caso casos[] = {
        {"unknown article", {QStringLiteral("999999")}, "No hay ningún artículo con el código, código de barras o referencia 999999.", "txtCodigo"},
        {"loose units that make a box", {QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("6")},
         "Las unidades sueltas deben ser menos que las de una caja (6).", "txtCant"},
        {"a discount over 100 %", {QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150")},
         "El descuento debe estar entre 0 y 100.", "txtDto"},
        {"a negative discount", {QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("-5")},
         "El descuento debe estar entre 0 y 100.", "txtDto"},
        {"a price past the limit", {QStringLiteral("1002"), QStringLiteral("1"), QStringLiteral("10000")},
         "El precio no puede pasar de 9999. Pulse G en el precio para admitir uno mayor.", "txtPrecio"},
        {"a line without units", {QStringLiteral("1002"), QString(), QStringLiteral("1"), QString(), QString()}, "La línea no tiene unidades.",
         "txtCant"},
        {"an article blocked in the warehouse", {QStringLiteral("1004"), QString(), QStringLiteral("2"), QStringLiteral("1"), QString(), QString()},
         "No está permitido hacer entradas de artículos bloqueados.\r\nRevise surtido.", "txtCodigo"},
        {"a kit", {QStringLiteral("1003"), QStringLiteral("1"), QStringLiteral("1"), QString(), QString()},
         "No está permitido hacer entradas a kit de artículos", "txtCodigo"},
    };
    abrir();
    empezar();
    // One window serves every case, so each pass clears the messages and the article field first.
    // Checking that no working line and no grid row exist shows that a refused case leaves nothing
    // for the next one.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        prueba->dialogos.clear();
        static_cast<QLineEdit *>(control("txtCodigo"))->clear();
        control("txtCodigo")->setFocus();
        linea(caso.teclas);
        EXPECT_EQ(prueba->dialogos.lastText(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(foco(), QString::fromLatin1(caso.campo));
        EXPECT_TRUE(lineasTrabajo().isEmpty());
        EXPECT_EQ(filasGrid(), 0);
    }
    // Letters never reach a number field.
    static_cast<QLineEdit *>(control("txtCant"))->clear();
    // Only the digits of "1a2b" land in the field, giving "12".
    QTest::keyClicks(control("txtCant"), QStringLiteral("1a2b"));
    EXPECT_EQ(texto("txtCant"), QStringLiteral("12"));
}

TEST_P(VentanaEntradasTest, TheHeaderIsCheckedBeforeTheFirstLine)
{
    abrir();
    // The header is started with an empty document number.
    empezar(QString());
    lineaSuelta();
    // The missing document is caught only when the first line is confirmed. The message shows
    // under the title checked next, and focus goes back to the document field.
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Debe especificar el número de documento."));
    EXPECT_EQ(prueba->dialogos.shown().last().title, QStringLiteral("Imposible continuar"));
    EXPECT_EQ(foco(), QStringLiteral("txtDocumento"));
    EXPECT_TRUE(lineasTrabajo().isEmpty());
    // No header row is written either, so the refused line leaves both working tables empty.
    EXPECT_TRUE(filas(QStringLiteral("SELECT Codigo FROM Entradas_Temporal"), 1).isEmpty());
}

TEST_P(VentanaEntradasTest, ASupplierOfOtherUsersGroupsIsEmptiedWithoutAMessage)
{
    abrir();
    // Supplier 9 is typed. Going by this test's name, it belongs to groups of other users.
    en("txtProv", QStringLiteral("9"));
    // Lets queued events run before the field is read, so any deferred handling of the entry has
    // finished.
    QCoreApplication::processEvents();
    EXPECT_TRUE(texto("txtProv").isEmpty());
    EXPECT_EQ(foco(), QStringLiteral("txtProv"));
    EXPECT_TRUE(prueba->dialogos.texts().isEmpty());
}

TEST_P(VentanaEntradasTest, SerialsAreTypedForGoodsInAndPickedForGoodsReturned)
{
    abrir();
    empezar();
    // The dialog offers two rows because the line is for 2 units. The handler types a serial into
    // each row.
    alAbrirse(QStringLiteral("frmNSeriesEntrada"), [](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        EXPECT_EQ(tabla->rowCount(), 2);
        tabla->item(0, 0)->setText(QStringLiteral("BD30-0101"));
        tabla->item(1, 0)->setText(QStringLiteral("BD30-0102"));
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    linea({QStringLiteral("BD-30"), QStringLiteral("2"), QStringLiteral("80"), QString(), QString()});
    EXPECT_EQ(filas(QStringLiteral("SELECT Num_Linea, NroSerie FROM Entradas_NSeries_Temporal ORDER BY Orden"), 2),
              (QStringList{QStringLiteral("1 | BD30-0101"), QStringLiteral("1 | BD30-0102")}));
    // Holds this receipt, which frees the window to start the return.
    boton("cmdSalir")->click();

    // A return picks among the serials in the warehouse.
    en("txtFecha", QString());
    en("txtProv", QStringLiteral("7"));
    auto *operacion = ventana->findChild<QComboBox *>(QStringLiteral("cboOp"));
    // Index 1 of cboOp selects the return. activated is emitted by hand because Qt's QComboBox
    // emits it only on user interaction, not on setCurrentIndex.
    operacion->setCurrentIndex(1);
    emit operacion->activated(1);
    en("txtDocumento", QStringLiteral("DEV-1"));
    QStringList ofrecidas;
    alAbrirse(QStringLiteral("frmNSeriesDevolucion"), [&ofrecidas](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        for (int fila = 0; fila < tabla->rowCount(); ++fila)
            ofrecidas << tabla->item(fila, 0)->text();
        tabla->item(1, 0)->setCheckState(Qt::Checked);
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    QTest::keyClick(enfocado(), Qt::Key_F5);
    linea({QStringLiteral("1005"), QStringLiteral("1"), QStringLiteral("80"), QString(), QString()});
    // Only the two serials in the warehouse are offered. BD30-0101 and 0102, typed on the held
    // receipt, are not among them.
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("BD30-0001"), QStringLiteral("BD30-0002")}));
    // The return line is stored with Tipo 1 and −1 unit, for the one serial checked in the dialog.
    EXPECT_EQ(filas(QStringLiteral("SELECT e.Tipo, l.Unidades, s.NroSerie FROM Entradas_Temporal e"
                                   " JOIN Entradas_Lineas_Temporal l ON l.Codigo = e.Codigo"
                                   " JOIN Entradas_NSeries_Temporal s ON s.Codigo = e.Codigo AND s.Num_Linea = l.Num_Linea"
                                   " WHERE e.Documento = 'DEV-1'"), 3),
              QStringList{QStringLiteral("1 | -1 | BD30-0002")});
}

// An article kept by sizes and colours comes in by the units of each combination; changing the
// line opens the combinations on its own units and rewrites them.
TEST_P(VentanaEntradasTest, QualitiesGiveTheLinesUnitsAndAreKeptWithIt)
{
    // Column 2 of the dialog's grid holds each combination's units. value(fila) gives an empty
    // string past the end of the list, so combinations with no entry are left blank.
    const auto alPedirCualidades = [](QStringList unidades, QStringList *mostradas = nullptr) {
        alAbrirse(QStringLiteral("frmCualidadesEntrada"), [unidades, mostradas](QWidget *dialogo) {
            auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
            for (int fila = 0; fila < tabla->rowCount(); ++fila) {
                if (mostradas)
                    *mostradas << tabla->item(fila, 2)->text();
                tabla->item(fila, 2)->setText(unidades.value(fila));
            }
            dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        });
    };
    abrir();
    empezar();
    // S/Rojo 4, S/Azul none, M/Rojo 2, M/Azul 1.
    alPedirCualidades({QStringLiteral("4"), QString(), QStringLiteral("2"), QStringLiteral("1")});
    teclear(QStringLiteral("1006"));
    EXPECT_EQ(foco(), QStringLiteral("txtPrecio"));
    // The units of the combinations, 4 + 0 + 2 + 1 = 7, fill the quantity. Boxes are disabled and
    // focus jumps to the price.
    EXPECT_EQ(texto("txtCant"), QStringLiteral("7,000"));
    EXPECT_FALSE(control("txtCajas")->isEnabled());
    linea({QStringLiteral("5"), QString(), QString()});
    const QString cualidades = QStringLiteral("SELECT Num_Linea, CualidadX, CualidadY, Unidades FROM Entradas_Cualidades_Temporal"
                                              " ORDER BY CualidadX, CualidadY");
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1006 | 0 | 7 | 5 | 0")});
    // Only three rows are stored, because the blank combination gets none. The rows show CualidadX
    // 1 and 2 as S and M, and CualidadY 1 and 2 as Rojo and Azul.
    EXPECT_EQ(filas(cualidades, 4),
              (QStringList{QStringLiteral("1 | 1 | 1 | 4"), QStringLiteral("1 | 2 | 1 | 2"), QStringLiteral("1 | 2 | 2 | 1")}));

    QStringList mostradas;
    alPedirCualidades({QString(), QStringLiteral("3"), QString(), QString()}, &mostradas);
    ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->selectRow(0);
    boton("cmdModificar")->click();
    // The dialog reopens on the line's stored units, blank for S/Azul, which has none.
    EXPECT_EQ(mostradas, (QStringList{QStringLiteral("4,000"), QString(), QStringLiteral("2,000"), QStringLiteral("1,000")}));
    EXPECT_EQ(foco(), QStringLiteral("txtPrecio"));
    linea({QString(), QString(), QString()});
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1006 | 0 | 3 | 5 | 0")});
    // The change replaces all of the line's combination rows. Only S/Azul with 3 remains, and the
    // line's units drop to 3.
    EXPECT_EQ(filas(cualidades, 4), QStringList{QStringLiteral("1 | 1 | 2 | 3")});
}

TEST_P(VentanaEntradasTest, CancellingAsksAndDropsTheWorkingRows)
{
    abrir();
    empezar();
    lineaSuelta();
    // The answer is set before F12, because F12 asks for confirmation at once. Answering No keeps
    // the one working line.
    prueba->dialogos.answer(DialogButton::No);
    QTest::keyClick(enfocado(), Qt::Key_F12);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("¿Esta seguro que desea cancelar la entrada actual?"));
    EXPECT_EQ(prueba->dialogos.shown().last().defaultButton, DialogButton::No);
    EXPECT_EQ(lineasTrabajo().size(), 1);

    prueba->dialogos.answer(DialogButton::Yes);
    QTest::keyClick(enfocado(), Qt::Key_F12);
    // Answering Yes drops the line rows and the header row together.
    EXPECT_TRUE(lineasTrabajo().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT Codigo FROM Entradas_Temporal"), 1).isEmpty());
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(filasGrid(), 0);
}

TEST_P(VentanaEntradasTest, OnlySalirClosesTheWindowAndOnlyWhenIdle)
{
    abrir();
    empezar();
    lineaSuelta();
    // Asking the window to close has no effect; the window stays open.
    ventana->close();
    EXPECT_TRUE(ventana->isVisible()) << "the close box is ignored";
    QTest::keyClick(enfocado(), Qt::Key_Escape);
    EXPECT_TRUE(ventana->isVisible()) << "Esc does nothing while a receipt is in progress";
    boton("cmdSalir")->click();
    EXPECT_EQ(lineasTrabajo().size(), 1) << "Espera kept the receipt";
    // With the receipt held, Esc from the date field now closes the window.
    QTest::keyClick(control("txtFecha"), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
}

// Every hostile text typed into the receipt's text fields comes back as typed, cut to the field's length.
TEST_P(VentanaEntradasTest, HostileTextsInTheTextFieldsAreKeptAsTyped)
{
    abrir();
    empezar(QStringLiteral("H-0"));
    lineaSuelta();
    auto *documento = static_cast<QLineEdit *>(control("txtDocumento"));
    auto *observaciones = static_cast<QPlainTextEdit *>(ventana->findChild<QWidget *>(QStringLiteral("txtObservaciones")));
    // The document field is enabled again by hand so it can be retyped after a line exists.
    documento->setEnabled(true);
    for (const QString &hostil : textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR))) {
        SCOPED_TRACE(hostil.toStdString());
        documento->setText(hostil);
        documento->setFocus();
        // Return commits the field. The stored document is compared with the field's own text,
        // which is the hostile text cut to the field's length.
        QTest::keyClick(documento, Qt::Key_Return);
        observaciones->setPlainText(hostil);
        const QString guardado =
            db->main.scalar(QStringLiteral("SELECT Documento FROM Entradas_Temporal WHERE Cod_Empresa = 1")).toString();
        EXPECT_EQ(guardado, documento->text());
        // Observations are compared with the first 1000 characters of what was typed.
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Observ FROM Entradas_Temporal WHERE Cod_Empresa = 1")).toString(), hostil.left(1000));
    }
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1002 | 0 | 3 | 1.2 | 0")});
}

// The lot's texts are kept as typed too, each change of the line rewriting its one lot row.
TEST_P(VentanaEntradasTest, HostileTextsInTheLotAreKeptAsTyped)
{
    abrir();
    empezar();
    lineaConLote();
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    for (const QString &hostil : textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR))) {
        SCOPED_TRACE(hostil.toStdString());
        QStringList escrito;
        alAbrirse(QStringLiteral("frmLoteEntrada"), [&hostil, &escrito](QWidget *dialogo) {
            for (const char *nombre : {"txtLote", "txtTono", "txtCalibre"}) {
                auto *campo = dialogo->findChild<QLineEdit *>(QString::fromLatin1(nombre));
                campo->setText(hostil);
                escrito << campo->text();
            }
            dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        });
        grid->selectRow(0);
        boton("cmdModificar")->click();
        // Confirming from the amount field finishes the changed line, which opens the lot dialog
        // that the handler fills.
        control("txtImporte")->setFocus();
        teclear(QString());
        // Each pass rewrites the line's single lot row rather than adding another one.
        EXPECT_EQ(filas(QStringLiteral("SELECT Lote, Tono, Calibre FROM Entradas_Lotes_Temporal"), 3).size(), 1);
        // The stored lot and calibre equal the typed text with surrounding whitespace removed.
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Lote FROM Entradas_Lotes_Temporal")).toString(), escrito.first().trimmed());
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Calibre FROM Entradas_Lotes_Temporal")).toString(), escrito.last().trimmed());
    }
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1001 | 2 | 17 | 4.15 | 10")});
}

// "Invertir Unidades" turns the sign of every line at once.
TEST_P(VentanaEntradasTest, InvertingTheUnitsTurnsEveryLine)
{
    abrir();
    empezar();
    lineaConLote();
    lineaSuelta();
    // Waits for the grid's context menu to pop up, triggers the wanted action, then closes the
    // menu.
    alAparecer([]() -> QWidget * { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
               [](QWidget *menu) {
                   for (QAction *accion : menu->actions())
                       if (accion->text() == QStringLiteral("Invertir Unidades"))
                           accion->trigger();
                   static_cast<QMenu *>(menu)->close();
               });
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    // Emitting the signal at the centre of cell (0, 1) opens the context menu as a right click on
    // that cell would.
    emit grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 1)).center());
    // Boxes and units change sign on both lines, while price and discount stay. The total becomes
    // −67,09.
    EXPECT_EQ(lineasTrabajo(), (QStringList{QStringLiteral("1 | 1 | 1001 | -2 | -17 | 4.15 | 10"), QStringLiteral("1 | 2 | 1002 | 0 | -3 | 1.2 | 0")}));
    EXPECT_EQ(celda(1, 11), QStringLiteral("-3,000"));
    EXPECT_EQ(etiqueta("lblTotalCompra"), QStringLiteral("-67,09"));
}

// F9 posts the receipt: stored under its number, stock moved, the window ready for the next one.
TEST_P(VentanaEntradasTest, F9ConfirmsTheReceiptAndStartsTheNext)
{
    abrir();
    QString barra;
    // The status-bar message is captured, since confirming reports its number there and shows no
    // dialog.
    QObject::connect(ventana.get(), &frmEntradas_Almacen::MsgSB, [&barra](const QString &texto) { barra = texto; });
    empezar();
    lineaConLote();
    lineaSuelta();
    prueba->dialogos.clear();
    QTest::keyClick(enfocado(), Qt::Key_F9);
    EXPECT_EQ(prueba->dialogos.texts(), QStringList());
    EXPECT_EQ(barra, QStringLiteral("La entrada ha quedado confirmada con el número 1 del almacén 1."));
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Proveedor, Documento, Importe FROM Entradas"), 4),
              QStringList{QStringLiteral("1 | 7 | ALB-1 | 67.09")});
    EXPECT_EQ(filas(QStringLiteral("SELECT Num_Linea, Cod_Articulo, Unidades, ImporteCargado, PrecioG FROM Entradas_Lineas ORDER BY Num_Linea"), 5),
              (QStringList{QStringLiteral("1 | 1001 | 17 | 63.49 | 3.735"), QStringLiteral("2 | 1002 | 3 | 3.6 | 1.2")}));
    // The warehouse stock of 1001 includes the 17 units received.
    EXPECT_EQ(filas(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001"), 1),
              QStringList{QStringLiteral("53")});
    EXPECT_TRUE(lineasTrabajo().isEmpty());
    EXPECT_EQ(filasGrid(), 0);
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir"));
    // With the receipt posted, the window is idle and focus sits on the date, ready for the next
    // receipt.
    EXPECT_EQ(foco(), QStringLiteral("txtFecha"));
}

// F6 goes through the cost views; the one left is the user's next time.
TEST_P(VentanaEntradasTest, F6ShowsTheNetCostsAndTheUserKeepsTheView)
{
    abrir();
    empezar();
    lineaConLote();
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    const auto titulo = [grid](int columna) { return grid->model()->headerData(columna, Qt::Horizontal).toString(); };
    // Column 13 starts as the plain cost, before F6 switches to the net view.
    EXPECT_EQ(titulo(13), QStringLiteral("Costo"));
    // A header discount of 10 % on the invoice: the line's 63,49 less 10 % is 57,141, over 17 units 3,361.
    control("txtDescuento")->setFocus();
    static_cast<QLineEdit *>(control("txtDescuento"))->clear();
    teclear(QStringLiteral("10"));
    QTest::keyClick(enfocado(), Qt::Key_F6);
    EXPECT_EQ((QStringList{titulo(13), titulo(16), celda(0, 13), celda(0, 16)}),
              (QStringList{QStringLiteral("Costo Neto"), QStringLiteral("Importe Neto"), QStringLiteral("3,361"), QStringLiteral("57,14")}));
    // The first click holds the receipt in progress; the second, now idle, closes the window.
    boton("cmdSalir")->click();
    boton("cmdSalir")->click();
    ASSERT_FALSE(ventana->isVisible());
    // Reopening shows the net-cost column, so the view chosen with F6 was kept for this user.
    abrir();
    EXPECT_EQ(ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->headerData(13, Qt::Horizontal).toString(),
              QStringLiteral("Costo Neto"));
}

// A stored receipt taken up from Buscar and confirmed again moves the warehouse by the difference
// only, and keeps its number.
TEST_P(VentanaEntradasTest, AStoredReceiptChangedMovesStockByTheDifference)
{
    abrir();
    empezar();
    lineaConLote();
    lineaSuelta();
    QTest::keyClick(enfocado(), Qt::Key_F9);
    ASSERT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Entradas"), 1), QStringList{QStringLiteral("1")});
    const QString existencias = QStringLiteral("SELECT Cod_Articulo, Stock_Actual FROM Almacen_Articulos WHERE Cod_Almacen = 1"
                                               " AND Cod_Articulo IN (1001, 1002) ORDER BY Cod_Articulo");
    // Stock after the first posting: 1001 at 53, 1002 at 3.
    ASSERT_EQ(filas(existencias, 2), (QStringList{QStringLiteral("1001 | 53"), QStringLiteral("1002 | 3")}));

    alAbrirse(QStringLiteral("frmBuscarEntradas"), [](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        // The search lists the posted receipt as "Confirmada". Accepting it loads it back for
        // changes.
        EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("Confirmada"));
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    boton("cmdBuscar")->click();
    ASSERT_EQ(filasGrid(), 2);
    EXPECT_EQ(celda(0, 6), QStringLiteral("L-2611"));
    // The second line: 3 of 1002 become 5.
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    grid->selectRow(1);
    boton("cmdModificar")->click();
    static_cast<QLineEdit *>(control("txtCant"))->clear();
    control("txtCant")->setFocus();
    linea({QStringLiteral("5"), QString(), QString(), QString()});
    QTest::keyClick(enfocado(), Qt::Key_F9);
    // There is still one stored receipt, and it keeps code 1 and its document.
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Documento FROM Entradas"), 2), QStringList{QStringLiteral("1 | ALB-1")});
    // 1002 moves from 3 to 5, so only the difference of 2 is added. 1001 stays at 53 and lot
    // L-2611 stays at 17, because that line was not changed.
    EXPECT_EQ(filas(existencias, 2), (QStringList{QStringLiteral("1001 | 53"), QStringLiteral("1002 | 5")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Lote = 'L-2611'"), 1), QStringList{QStringLiteral("17")});
    EXPECT_TRUE(lineasTrabajo().isEmpty());
}

// An order typed in the order window is stored whole; Enter on "Pedido:" in the receipt window
// brings it in, and once received the order window shows what came.
TEST_P(VentanaEntradasTest, AnOrderTypedInItsWindowIsReceivedByTheReceiptWindow)
{
    // The order window is made active and waited for, because QTest key clicks reach only the
    // focused widget of the active window.
    frmPedidosProveedores pedidos(prueba->sesion);
    pedidos.show();
    QApplication::setActiveWindow(&pedidos);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pedidos));
    const auto escribir = [&pedidos](const char *nombre, const QString &texto) {
        auto *campo = pedidos.findChild<QWidget *>(QString::fromLatin1(nombre));
        // Keys go to the field's focus proxy when it has one, so composite fields receive the
        // typing in their editor.
        QWidget *editor = campo->focusProxy() ? campo->focusProxy() : campo;
        editor->setFocus();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    escribir("txtProv", QStringLiteral("7"));
    escribir("txtAlmacen", QStringLiteral("1"));
    for (const auto &[articulo, unidades, coste] : {std::tuple{"1002", "5", "1,2"}, std::tuple{"1001", "12", "4,4"}}) {
        escribir("txtArticulo", QString::fromLatin1(articulo));
        escribir("txtUnidades", QString::fromLatin1(unidades));
        escribir("txtCoste", QString::fromLatin1(coste));
    }
    // An unknown article is refused with a message, and the grid keeps its two lines.
    escribir("txtArticulo", QStringLiteral("999999"));
    escribir("txtUnidades", QStringLiteral("1"));
    escribir("txtCoste", QStringLiteral("1"));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No hay ningún artículo con el código 999999."));
    EXPECT_EQ(pedidos.findChild<QTableWidget *>(QStringLiteral("vsLineas"))->rowCount(), 2);
    pedidos.findChild<QPushButton *>(QStringLiteral("cmdGrabar"))->click();
    // Grabar stores one order for supplier 7 and warehouse 1.
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Cod_Proveedor, Cod_Almacen FROM Pedidos_Proveedores"), 3), QStringList{QStringLiteral("1 | 7 | 1")});

    abrir();
    en("txtFecha", QString());
    alPedirLote(QStringLiteral("L-PED"), QStringLiteral("31/03/2027"));
    en("txtPedido", QStringLiteral("1"));
    EXPECT_EQ(texto("txtProv"), QStringLiteral("7"));
    EXPECT_EQ(etiqueta("lblFechaPedido"), QStringLiteral("1"));
    ASSERT_EQ(filasGrid(), 2);
    // The order's lines come in, in order-line order, with the units that were ordered.
    EXPECT_EQ((QStringList{celda(0, 1), celda(0, 11), celda(1, 1), celda(1, 11)}),
              (QStringList{QStringLiteral("1002"), QStringLiteral("5,000"), QStringLiteral("1001"), QStringLiteral("12,000")}));
    EXPECT_EQ(foco(), QStringLiteral("txtDocumento"));
    teclear(QStringLiteral("ALB-PED"));
    // Both lines' costs moved against their last purchase: looked at, then confirmed.
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    for (int fila : {0, 1}) {
        grid->selectRow(fila);
        QTest::keyClick(enfocado(), Qt::Key_F8);
    }
    prueba->dialogos.clear();
    QTest::keyClick(enfocado(), Qt::Key_F9);
    EXPECT_EQ(prueba->dialogos.texts(), QStringList());
    // Posting the receipt marks each order line as received, with 5 and 12 units.
    EXPECT_EQ(filas(QStringLiteral("SELECT Num_Linea, UnidadesRcv FROM Pedidos_Proveedores_Lineas ORDER BY Num_Linea"), 2),
              (QStringList{QStringLiteral("1 | 5"), QStringLiteral("2 | 12")}));

    pedidos.findChild<QLineEdit *>(QStringLiteral("txtPedido"))->setFocus();
    QApplication::setActiveWindow(&pedidos);
    escribir("txtPedido", QStringLiteral("1"));
    EXPECT_EQ(pedidos.findChild<QTableWidget *>(QStringLiteral("vsLineas"))->item(1, 4)->text(), QStringLiteral("12,000"));
    EXPECT_FALSE(pedidos.findChild<QPushButton *>(QStringLiteral("cmdGrabar"))->isEnabled());
}

// "Últimas compras" lists the stored receipts of the line's article in the warehouse.
TEST_P(VentanaEntradasTest, TheLastPurchasesOfALinesArticleAreListed)
{
    abrir();
    empezar();
    lineaConLote();
    // The first receipt is posted. The second, ALB-2, stays unposted and is not listed.
    QTest::keyClick(enfocado(), Qt::Key_F9);
    empezar(QStringLiteral("ALB-2"));
    lineaConLote();
    QStringList filasMostradas;
    alAbrirse(QStringLiteral("frmUltimasCompras"), [&filasMostradas](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        for (int fila = 0; fila < tabla->rowCount(); ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < tabla->columnCount(); ++columna)
                celdas << tabla->item(fila, columna)->text();
            filasMostradas << celdas.join(QStringLiteral(" | "));
        }
        dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    alAparecer([]() -> QWidget * { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
               [](QWidget *menu) {
                   for (QAction *accion : menu->actions())
                       if (accion->text() == QStringLiteral("Últimas compras"))
                           accion->trigger();
                   static_cast<QMenu *>(menu)->close();
               });
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    emit grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 1)).center());
    // Lets the dialog opened by the menu action run before the captured rows are checked.
    QTest::qWait(100);
    // One row for the posted receipt: its date, supplier, document, 17 units, the price 4,15 and
    // the net cost of 3,735.
    EXPECT_EQ(filasMostradas, QStringList{QStringLiteral("13/12/2026 | 7 - Quesería El Pastor, S.L. | ALB-1 | 17,000 | 4,150 | 3,735")});
}

// Runs every test of the suite on each database engine.
INSTANTIATE_ON_BOTH_ENGINES(VentanaEntradasTest);

} // namespace
