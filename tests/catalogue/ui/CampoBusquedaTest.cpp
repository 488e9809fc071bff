/*
 * Drives a CampoBusqueda look-up field with real key events in a shown window, then checks what it
 * accepts, names and rejects. ScriptedDialogService records each message instead of showing it.
 * SetUp builds a Buscador on the test company's main database. abrir places the field above a
 * plain line edit, so a test can tell whether the focus moved on. Each test types with teclear,
 * presses Return, Tab, F3 or Escape, then reads codigo, nombre, the focus, the dialog texts and
 * the codigoAceptado signal.
 */
#include "catalogue/Buscador.h"
#include "catalogue/Busquedas.h"
#include "catalogue/MaestrosDePrueba.h"
#include "catalogue/ui/CampoBusqueda.h"
#include "catalogue/ui/frmBuscar.h"
#include "catalogue/ui/Teclado.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class CampoBusquedaTest : public CatalogoDePruebaTest
{
protected:
    void SetUp() override
    {
        CatalogoDePruebaTest::SetUp();
        // The Buscador needs the db and empresa that the base SetUp prepares, so it is built only
        // after that call.
        buscador = std::make_unique<Buscador>(db->main, *empresa);
    }

    void TearDown() override
    {
        // The field was handed *buscador, so the window and its children go first, then the
        // Buscador, and only then the base fixture's database.
        ventana.reset();
        buscador.reset();
        CatalogoDePruebaTest::TearDown();
    }

    // A window with the field and a text box after it, the field focused.
    CampoBusqueda *abrir(const Busqueda &busqueda)
    {
        // Parented to ventana, so the window owns the field and the line edit; the raw pointers
        // are never deleted on their own.
        campo = new CampoBusqueda(busqueda, *buscador, dialogos, ventana.get());
        campo->setObjectName(QStringLiteral("txtCliente"));
        siguiente = new QLineEdit(ventana.get());
        auto *layout = new QVBoxLayout(ventana.get());
        layout->addWidget(campo);
        layout->addWidget(siguiente);
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        // Without an active window, setFocus and focusWidget do not behave as for a user, and the
        // focus checks would fail.
        QApplication::setActiveWindow(ventana.get());
        campo->editor()->setFocus();
        return campo;
    }

    ScriptedDialogService dialogos;
    std::unique_ptr<Buscador> buscador;
    // Made when the fixture is constructed, so each test starts with an empty top-level window.
    std::unique_ptr<QWidget> ventana = std::make_unique<QWidget>();
    CampoBusqueda *campo = nullptr;
    QLineEdit *siguiente = nullptr;
};

TEST_P(CampoBusquedaTest, ACodeTypedShowsItsNameAndEnterMovesOn)
{
    abrir(Busquedas::cliente());
    // The spy is attached before typing so it counts every emission, including any caused by the
    // Return below.
    QSignalSpy aceptados(campo, &CampoBusqueda::codigoAceptado);
    teclear(QStringLiteral("1"));
    QTest::keyClick(campo->editor(), Qt::Key_Return);
    EXPECT_EQ(campo->nombre(), QStringLiteral("Supermercados Teror"));
    EXPECT_EQ(campo->codigo(), QStringLiteral("1"));
    // An accepted code hands the focus to the next widget in the layout.
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_EQ(dialogos.count(), 0);
    ASSERT_EQ(aceptados.size(), 1);
    EXPECT_EQ(aceptados.at(0).at(0).toString(), QStringLiteral("1"));
    // The signal carries the accepted code string first and a boolean second, which is true here.
    EXPECT_TRUE(aceptados.at(0).at(1).toBool());
}

TEST_P(CampoBusquedaTest, AnUnknownCodeIsSaidAndEmptied)
{
    struct Caso
    {
        const Busqueda &busqueda;
        const char *texto;
        const char *mensaje;
    };
    // Each case names the search, the typed text and the exact message. Numeric codes given
    // letters, quotes or an eleven-digit number get the "entero mayor que cero" message. Articles
    // report even a word as not existing. Codes 2 and the second bar code belong to another
    // company, so they are unknown here.
    const Caso casos[] = {
        {Busquedas::cliente(), "2", "No existe ningún cliente con el código 2."},   // a customer of another company
        {Busquedas::cliente(), "uno", "El código de cliente debe ser un número entero mayor que cero."},
        {Busquedas::zona(), "7", "No existe ninguna zona con el código 7."},
        {Busquedas::ruta(), "1' OR '1'='1", "El código de ruta debe ser un número entero mayor que cero."},
        {Busquedas::formaPago(), "99999999999", "El código de forma de pago debe ser un número entero mayor que cero."},
        {Busquedas::articulo(), "8410000000024", "No existe ningún artículo con el código 8410000000024."},   // another company's bar code
        {Busquedas::articulo(), "AGUA", "No existe ningún artículo con el código AGUA."},
    };
    // The first field exists only to build the window and its layout; every case adds its own
    // field to that layout.
    abrir(Busquedas::cliente());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // A fresh field per case, owned by ventana, so fields pile up in the layout over the loop
        // without being deleted.
        auto *otro = new CampoBusqueda(caso.busqueda, *buscador, dialogos, ventana.get());
        ventana->layout()->addWidget(otro);
        otro->editor()->setFocus();
        QSignalSpy aceptados(otro, &CampoBusqueda::codigoAceptado);
        // Cleared per case so texts() holds only this case's message.
        dialogos.clear();
        teclear(QString::fromUtf8(caso.texto));
        QTest::keyClick(otro->editor(), Qt::Key_Return);
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_TRUE(otro->codigo().isEmpty());
        EXPECT_TRUE(otro->nombre().isEmpty());
        // Unlike an accepted code, a rejected one keeps the focus so the user can correct it.
        EXPECT_EQ(QApplication::focusWidget(), otro->editor()) << "the field keeps the focus";
        EXPECT_EQ(aceptados.size(), 0);
    }
}

TEST_P(CampoBusquedaTest, AScannedBarCodeBecomesTheArticleCode)
{
    abrir(Busquedas::articulo());
    QSignalSpy aceptados(campo, &CampoBusqueda::codigoAceptado);
    // The scanned bar code is replaced by the article's own code, 100, and both the signal and
    // codigo() report 100.
    teclear(QStringLiteral("8410000000017"));
    QTest::keyClick(campo->editor(), Qt::Key_Return);
    EXPECT_EQ(campo->codigo(), QStringLiteral("100"));
    EXPECT_EQ(campo->nombre(), QStringLiteral("AGUA MINERAL 1,5 L"));
    EXPECT_EQ(dialogos.count(), 0);
    ASSERT_EQ(aceptados.size(), 1);
    EXPECT_EQ(aceptados.at(0).at(0).toString(), QStringLiteral("100"));
}

TEST_P(CampoBusquedaTest, LeavingTheFieldChecksItOnce)
{
    abrir(Busquedas::zona());
    teclear(QStringLiteral("5"));
    // Tab leaves the field, which triggers the same check as Return. The single expected message
    // shows that leaving the field does not report it twice.
    QTest::keyClick(campo->editor(), Qt::Key_Tab);
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("No existe ninguna zona con el código 5.")});
    EXPECT_TRUE(campo->codigo().isEmpty());
}

TEST_P(CampoBusquedaTest, F3OpensAPickerThatFiltersAsOneTypesAndEnterTakesTheCode)
{
    abrir(Busquedas::articulo());
    QStringList vistas;
    // Joins the first-column codes of lstResultados with commas, so a whole view compares as one
    // string.
    const auto filas = [](frmBuscar *picker) {
        QStringList codigos;
        auto *lista = picker->findChild<QTableWidget *>(QStringLiteral("lstResultados"));
        for (int i = 0; i < lista->rowCount(); ++i)
            codigos << lista->item(i, 0)->text();
        return codigos.join(QLatin1Char(','));
    };
    // F3 opens the picker modally, and keyClick at the F3 line does not return until it closes.
    // The zero-delay timer runs this lambda inside the picker's event loop, where the picker can
    // be driven.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<frmBuscar *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        QApplication::setActiveWindow(picker);
        auto *buscar = picker->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        // Records the rows first shown and whether txtBuscar starts with the focus.
        vistas << filas(picker) << (QApplication::focusWidget() == buscar ? "foco" : "sin foco");
        // Records the rows after each key: after "a" all four rows remain, and after "at" only 200
        // and 201 do.
        for (const char *tecla : {"a", "t"}) {
            QTest::keyClicks(buscar, QString::fromLatin1(tecla));
            vistas << filas(picker);
        }
        // Down then Return takes the second visible row, 201.
        QTest::keyClick(buscar, Qt::Key_Down);
        QTest::keyClick(buscar, Qt::Key_Return);
        // If Return did not close the picker, reject ends its modal loop so the test cannot hang.
        if (picker->isVisible())
            picker->reject();
    });
    QTest::keyClick(campo->editor(), Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());   // as the window manager gives it back
    EXPECT_EQ(vistas, (QStringList{"101,100,200,201", "foco", "101,100,200,201", "200,201"}));
    EXPECT_EQ(campo->codigo(), QStringLiteral("201"));
    EXPECT_EQ(campo->nombre(), QStringLiteral("Atún claro"));
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
}

TEST_P(CampoBusquedaTest, TheArticlePickerFindsCabraInsideQuesoDeCabraWithItsPriceAndStock)
{
    // Points company 1 at tariff 2 and warehouse 2. Adds 300 and 301 for company 1 and 302 for
    // company 2. Gives 300 a price of 9 in tariff 1 and 7.5 in tariff 2, and a stock of 40 in
    // warehouse 1 and 12 in warehouse 2.
    for (const char *sql : {"UPDATE Empresas SET Tarifa = 2, Almacen = 2 WHERE Codigo = 1",
                            "INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion) VALUES (1, 300, 'Queso de cabra'), "
                            "(1, 301, 'CABRALES'), (2, 302, 'Queso de cabra de otra empresa')",
                            "INSERT INTO Articulos_Tarifas (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Pvp) VALUES (1, 1, 300, 9), (1, 2, 300, 7.5)",
                            "INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual) VALUES "
                            "(1, 1, 300, 40), (1, 2, 300, 12)"})
        db->main.execute(QString::fromUtf8(sql));
    // Reloads the company so its new Tarifa and Almacen values apply.
    ASSERT_TRUE(empresa->Cargar());
    abrir(Busquedas::articulo());
    QList<QStringList> vistas;
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<frmBuscar *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        QApplication::setActiveWindow(picker);
        // teclear types into whatever holds the focus in the picker, expected to be its search
        // box.
        teclear(QStringLiteral("cabra"));
        auto *lista = picker->findChild<QTableWidget *>(QStringLiteral("lstResultados"));
        for (int i = 0; i < lista->rowCount(); ++i) {
            QStringList fila;
            for (int c = 0; c < lista->columnCount(); ++c)
                fila << (lista->item(i, c) ? lista->item(i, c)->text() : QString());
            vistas << fila;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (picker->isVisible())
            picker->reject();
    });
    QTest::keyClick(campo->editor(), Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());
    // Only company 1's articles match "cabra". 300 shows 7,50 from tariff 2 and 12,00 from
    // warehouse 2, not the tariff-1 or warehouse-1 values. 301 has no price, so that cell is empty
    // and its stock is 0,00. Down and Return took the second row, 300.
    EXPECT_EQ(vistas, (QList<QStringList>{{"301", "CABRALES", "", "0,00"}, {"300", "Queso de cabra", "7,50", "12,00"}}))
        << "the company's tariff and warehouse";
    EXPECT_EQ(campo->codigo(), QStringLiteral("300"));
}

TEST_P(CampoBusquedaTest, EscapeLeavesTheFieldAsItWas)
{
    abrir(Busquedas::zona());
    // Loads zone 2 directly, whose name is "Sur".
    campo->setCodigo(QStringLiteral("2"));
    // Escape sent to the picker closes it without a choice, so the earlier code and name stay.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    QTest::keyClick(campo->editor(), Qt::Key_F3);
    EXPECT_EQ(campo->codigo(), QStringLiteral("2"));
    EXPECT_EQ(campo->nombre(), QStringLiteral("Sur"));
}

INSTANTIATE_ON_BOTH_ENGINES(CampoBusquedaTest);

} // namespace
