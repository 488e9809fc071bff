#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "receipts/ui/frmEntradas_Almacen.h"
#include "support/AlAbrirse.h"
#include "support/SesionDePrueba.h"
#include "support/TextosHostiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A purchase from supplier 7 into warehouse 1 of tests/data/receipts, typed with the keyboard alone.
// Article 1001 keeps lots and expiry and comes in boxes of 6; 1002 is loose; 1005 keeps serials.
class VentanaEntradasTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        prueba = std::make_unique<SesionDePrueba>(*db);
        empresa = std::make_unique<clsEmpresa>(db->main, prueba->reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        prueba->sesion.cEmpresa = empresa.get();
        prueba->sesion.cEmpCont = empresa.get();
    }

    void TearDown() override
    {
        ventana.reset();
        prueba.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    frmEntradas_Almacen &abrir()
    {
        ventana = std::make_unique<frmEntradas_Almacen>(prueba->sesion);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    QWidget *control(const char *nombre) const
    {
        auto *widget = ventana->findChild<QWidget *>(QString::fromLatin1(nombre));
        EXPECT_NE(widget, nullptr) << nombre;
        return widget->focusProxy() ? widget->focusProxy() : widget;
    }
    QString texto(const char *nombre) const { return static_cast<QLineEdit *>(control(nombre))->text(); }
    QString etiqueta(const char *nombre) const { return ventana->findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }
    QPushButton *boton(const char *nombre) const { return ventana->findChild<QPushButton *>(QString::fromLatin1(nombre)); }
    // The control with the focus. A dialog that just closed gives activation back to the window
    // later; a user's next key goes to the window, so the test gives it back at once.
    QWidget *enfocado() const
    {
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(ventana.get());
        return QApplication::focusWidget() ? QApplication::focusWidget() : ventana->focusWidget();
    }
    QString foco() const
    {
        QWidget *w = enfocado();
        // A look-up field's editor answers for the field.
        while (w && w->objectName() == QLatin1String("codigo"))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the field that has the focus, then Enter.
    void teclear(const QString &texto)
    {
        QWidget *destino = enfocado();
        ASSERT_NE(destino, nullptr);
        QTest::keyClicks(destino, texto);
        QTest::keyClick(destino, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void en(const char *nombre, const QString &texto)
    {
        control(nombre)->setFocus();
        teclear(texto);
    }

    // Date (today, by Enter on the empty field), supplier 7, document, then F5 to the article.
    void empezar(const QString &documento = QStringLiteral("ALB-1"))
    {
        en("txtFecha", QString());
        en("txtProv", QStringLiteral("7"));
        en("txtDocumento", documento);
        QTest::keyClick(enfocado(), Qt::Key_F5);
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
    }

    // An article line from the article field: each value then Enter, an empty text for Enter alone.
    void linea(const QStringList &valores)
    {
        for (const QString &valor : valores)
            teclear(valor);
    }

    // The lot dialog, when it opens, takes these.
    static void alPedirLote(const QString &lote, const QString &caducidad)
    {
        alAbrirse(QStringLiteral("frmLoteEntrada"), [lote, caducidad](QWidget *dialogo) {
            dialogo->findChild<QLineEdit *>(QStringLiteral("txtLote"))->setText(lote);
            dialogo->findChild<QLineEdit *>(QStringLiteral("txtCaducidad"))->setText(caducidad);
            dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        });
    }

    // 1001 by its supplier reference: 2 boxes of 6 and 5 loose at 4,15 less 10 %, lot L-2611.
    void lineaConLote()
    {
        alPedirLote(QStringLiteral("L-2611"), QStringLiteral("31/12/2027"));
        linea({QStringLiteral("QC-1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4,15"), QStringLiteral("10"), QString()});
    }
    // 1002 by its code: 3 at 1,20.
    void lineaSuelta() { linea({QStringLiteral("1002"), QStringLiteral("3"), QStringLiteral("1,2"), QString(), QString()}); }

    QString celda(int fila, int columna) const
    {
        auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        return grid->model()->index(fila, columna).data().toString();
    }
    int filasGrid() const { return ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->rowCount(); }

    // The rows of a query of columnas columns, each as "a | b | c"; figures as Currency writes them,
    // whichever way the engine gives them.
    QStringList filas(const QString &sql, int columnas) const
    {
        ResultSet resultado = db->main.query(sql);
        QStringList lista;
        while (resultado.next()) {
            QStringList valores;
            for (int i = 0; i < columnas; ++i) {
                const QString valor = resultado.value(i).toString();
                const std::optional<Currency> cifra = Currency::parse(valor);
                valores << (cifra ? cifra->toString() : valor);
            }
            lista << valores.join(QStringLiteral(" | "));
        }
        return lista;
    }
    QStringList lineasTrabajo() const
    {
        return filas(QStringLiteral("SELECT Codigo, Num_Linea, Cod_Articulo, Bultos, Unidades, Precio, PDescuento FROM Entradas_Lineas_Temporal"
                                    " ORDER BY Codigo, Num_Linea"), 7);
    }
    QStringList lotesTrabajo() const
    {
        return filas(QStringLiteral("SELECT Num_Linea, Lote, Caducidad FROM Entradas_Lotes_Temporal ORDER BY Num_Linea"), 3);
    }

    QTemporaryDir dir;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<frmEntradas_Almacen> ventana;
};

TEST_P(VentanaEntradasTest, TypedLinesGoToTheWorkingTablesAsTheyAreConfirmed)
{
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
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Proveedor, Documento, Fecha, Tipo FROM Entradas_Temporal"), 5),
              QStringList{QStringLiteral("1 | 7 | ALB-1 | 2026-12-13 | 0")});
    ASSERT_EQ(filasGrid(), 2);
    EXPECT_EQ((QStringList{celda(0, 1), celda(0, 4), celda(0, 6), celda(0, 10), celda(0, 11), celda(0, 16)}),
              (QStringList{QStringLiteral("1001"), QStringLiteral("Queso de cabra curado"), QStringLiteral("L-2611"), QStringLiteral("2"),
                           QStringLiteral("17,000"), QStringLiteral("63,50")}));
    EXPECT_EQ(etiqueta("lblRegistro"), QStringLiteral("Nro. Registro: 1"));
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("Importe de las líneas: 67,10"));
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("E&spera"));
    EXPECT_FALSE(control("txtProv")->isEnabled()) << "the lines were typed for this supplier";
    EXPECT_TRUE(prueba->dialogos.texts().isEmpty());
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

    boton("cmdSalir")->click();
    EXPECT_EQ(boton("cmdSalir")->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(filasGrid(), 0);
    EXPECT_TRUE(texto("txtDocumento").isEmpty());
    EXPECT_TRUE(ventana->isVisible()) << "holding leaves the window open";

    alAbrirse(QStringLiteral("frmEntradasEnEspera"), [](QWidget *dialogo) {
        auto *tabla = dialogo->findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
        EXPECT_EQ(tabla->rowCount(), 1);
        EXPECT_EQ(tabla->item(0, 0)->text(), QStringLiteral("1"));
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
    EXPECT_EQ((QStringList{texto("txtCodigo"), texto("txtCajas"), texto("txtCant"), texto("txtDto")}),
              (QStringList{QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("5,000"), QStringLiteral("10,00")}));
    // The lot dialog opens on the line's lot, which is kept.
    QString loteOfrecido;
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
    QTest::keyClicks(control("txtCant"), QStringLiteral("1a2b"));
    EXPECT_EQ(texto("txtCant"), QStringLiteral("12"));
}

TEST_P(VentanaEntradasTest, TheHeaderIsCheckedBeforeTheFirstLine)
{
    abrir();
    empezar(QString());
    lineaSuelta();
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Debe especificar el número de documento."));
    EXPECT_EQ(prueba->dialogos.shown().last().title, QStringLiteral("Imposible continuar"));
    EXPECT_EQ(foco(), QStringLiteral("txtDocumento"));
    EXPECT_TRUE(lineasTrabajo().isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT Codigo FROM Entradas_Temporal"), 1).isEmpty());
}

TEST_P(VentanaEntradasTest, ASupplierOfOtherUsersGroupsIsEmptiedWithoutAMessage)
{
    abrir();
    en("txtProv", QStringLiteral("9"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(texto("txtProv").isEmpty());
    EXPECT_EQ(foco(), QStringLiteral("txtProv"));
    EXPECT_TRUE(prueba->dialogos.texts().isEmpty());
}

TEST_P(VentanaEntradasTest, SerialsAreTypedForGoodsInAndPickedForGoodsReturned)
{
    abrir();
    empezar();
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
    boton("cmdSalir")->click();

    // A return picks among the serials in the warehouse.
    en("txtFecha", QString());
    en("txtProv", QStringLiteral("7"));
    auto *operacion = ventana->findChild<QComboBox *>(QStringLiteral("cboOp"));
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
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("BD30-0001"), QStringLiteral("BD30-0002")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT e.Tipo, l.Unidades, s.NroSerie FROM Entradas_Temporal e"
                                   " JOIN Entradas_Lineas_Temporal l ON l.Codigo = e.Codigo"
                                   " JOIN Entradas_NSeries_Temporal s ON s.Codigo = e.Codigo AND s.Num_Linea = l.Num_Linea"
                                   " WHERE e.Documento = 'DEV-1'"), 3),
              QStringList{QStringLiteral("1 | -1 | BD30-0002")});
}

TEST_P(VentanaEntradasTest, CancellingAsksAndDropsTheWorkingRows)
{
    abrir();
    empezar();
    lineaSuelta();
    prueba->dialogos.answer(DialogButton::No);
    QTest::keyClick(enfocado(), Qt::Key_F12);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("¿Esta seguro que desea cancelar la entrada actual?"));
    EXPECT_EQ(prueba->dialogos.shown().last().defaultButton, DialogButton::No);
    EXPECT_EQ(lineasTrabajo().size(), 1);

    prueba->dialogos.answer(DialogButton::Yes);
    QTest::keyClick(enfocado(), Qt::Key_F12);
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
    ventana->close();
    EXPECT_TRUE(ventana->isVisible()) << "the close box is ignored";
    QTest::keyClick(enfocado(), Qt::Key_Escape);
    EXPECT_TRUE(ventana->isVisible()) << "Esc does nothing while a receipt is in progress";
    boton("cmdSalir")->click();
    EXPECT_EQ(lineasTrabajo().size(), 1) << "Espera kept the receipt";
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
    documento->setEnabled(true);
    for (const QString &hostil : textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR))) {
        SCOPED_TRACE(hostil.toStdString());
        documento->setText(hostil);
        documento->setFocus();
        QTest::keyClick(documento, Qt::Key_Return);
        observaciones->setPlainText(hostil);
        const QString guardado =
            db->main.scalar(QStringLiteral("SELECT Documento FROM Entradas_Temporal WHERE Cod_Empresa = 1")).toString();
        EXPECT_EQ(guardado, documento->text());
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Observ FROM Entradas_Temporal WHERE Cod_Empresa = 1")).toString(), hostil.left(1000));
    }
    EXPECT_EQ(lineasTrabajo(), QStringList{QStringLiteral("1 | 1 | 1002 | 0 | 3 | 1.2 | 0")});
}

INSTANTIATE_ON_BOTH_ENGINES(VentanaEntradasTest);

} // namespace
