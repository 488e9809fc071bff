/*
 * Drives the sales document window frmFacturacion inside a full main window built on fixture data,
 * once per database engine. SetUp installs the schema and parameters, loads the JSON fixture,
 * copies the menu layout into a temporary folder that also holds the user's settings, and opens
 * frmPrincipal for company 1. abrir runs a command as the menu would and returns the sub-window it
 * activated, and the tests then type into controls found by object name. They check header fields
 * filled from a customer, the dialogs recorded by the test session, where the focus goes, the
 * user's column choice and the layout on a small screen.
 */
#include "startup/CambioClave.h"
#include "shell/Comandos.h"
#include "shell/ui/TemaIconos.h"
#include "catalogue/ui/frmBuscar.h"
#include "shell/ui/frmPrincipal.h"
#include "support/SesionDePrueba.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "sales/ui/frmFacturacion.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class NoChange : public DialogoCambioClave
{
public:
    // Shows nothing and always answers false, so building the main window opens no extra window
    // from here.
    bool mostrar(clsEmpresa &, const Connection &, int) override { return false; }
};

// The main window of user 5 on company 1 of tests/data/sales/ventana.json, on 13/12/2026, with
// its own settings folder.
class frmFacturacionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Set before anything reads settings, so files under the XDG config location land inside
        // the temporary folder and each test starts with none.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // The schema must exist before the parameter catalogue and the fixture rows are written
        // into it.
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/ventana.json"));
        ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
        // The fixture is read as a JSON array and loaded into both the main and the accounting
        // connections; a file that is not an array gives an empty array and loads nothing.
        DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        QDir(dir.path()).mkpath(QStringLiteral("Menus"));
        // The main window is given dir.path() below, so the bundled menu layout is copied into the
        // Menus folder under it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"),
                                dir.filePath(QStringLiteral("Menus/Zelvorin_Principal.xml"))));
        prueba = std::make_unique<SesionDePrueba>(*db);
        TemaIconos::instalar();
        // The user's settings go to usuario.ini in the temporary folder, and the closing callback
        // does nothing here.
        principal = std::make_unique<frmPrincipal>(
            prueba->sesion, frmPrincipal::Entorno{dir.path(), dir.filePath(QStringLiteral("usuario.ini")), {}, VentanasPrograma::todas()},
            noChange, [] {});
        principal->setCodigoEmpresa(1);
        principal->show();
        // Cargar runs after the company code is set and the window is shown; the main window is
        // then made active so key presses sent by the tests reach the focused widgets.
        principal->Cargar();
        QApplication::setActiveWindow(principal.get());
    }

    void TearDown() override
    {
        // Windows are destroyed before the session and the database they use, hence the reverse
        // order.
        principal.reset();
        prueba.reset();
        EngineTest::TearDown();
    }

    // Runs a sales command as the menu does and answers the window it opened.
    frmFacturacion *abrir(int comando)
    {
        principal->ejecutarComando(comando);
        // The command leaves its window as the active MDI sub-window; the result is null when
        // nothing opened or when the active window is of another kind.
        QMdiSubWindow *activa = principal->findChild<QMdiArea *>()->activeSubWindow();
        return activa ? qobject_cast<frmFacturacion *>(activa->widget()) : nullptr;
    }

    template <typename W = QLineEdit>
    static W *control(QWidget *ventana, const char *nombre)
    {
        // A missing control is reported by name as a non-fatal failure, and the null result is
        // still returned to the caller.
        W *w = ventana->findChild<W *>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }

    static QString texto(QWidget *ventana, const char *nombre) { return control(ventana, nombre)->text(); }

    static void teclear(QWidget *campo, const QString &texto)
    {
        // Types as a user would: focus, the keys, then Return, which makes the window take the
        // value and move on. processEvents lets the work queued by that Return run before the
        // caller checks.
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    NoChange noChange;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<frmPrincipal> principal;
};

TEST_P(frmFacturacionTest, ADeliveryNoteFillsItsHeaderFromTheCustomerTyped)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->TipoDoc(), 2);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Albaran Facturable"));
    EXPECT_EQ(control<QLabel>(ventana, "lblTitulo")->text(), QStringLiteral("ALBARÁN FACTURABLE"));
    EXPECT_EQ(texto(ventana, "txtFecha"), QStringLiteral("13/12/2026"));
    EXPECT_EQ(texto(ventana, "txtAlmacen"), QStringLiteral("1")) << "the default warehouse";
    EXPECT_EQ(control<QPushButton>(ventana, "cmdSalir")->text(), QStringLiteral("&Salir"));

    QLineEdit *cliente = control(ventana, "txtCliente");
    // Typing 43 and Return looks the customer up; the checks below are what the fixture's customer
    // 43 brings into the header.
    teclear(cliente, QStringLiteral("43"));
    // The session records dialogs instead of showing them; none may appear, and the last text is
    // printed if one did.
    EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.lastText().toStdString();
    EXPECT_FALSE(cliente->hasFocus()) << "Enter moves on once the customer is accepted";
    EXPECT_EQ(control<QLabel>(ventana, "lblNombreCliente")->text(), QStringLiteral("Hiper Dinosol Telde, S.L."));
    EXPECT_EQ(texto(ventana, "txtEnt_Nombre"), QStringLiteral("Hiper Dinosol Telde, S.L."));
    EXPECT_EQ(texto(ventana, "txtEnt_NombreComercial"), QStringLiteral("HiperDino Telde"));
    EXPECT_EQ(texto(ventana, "txtEnt_Direccion"), QStringLiteral("Av. del Cabildo, 12"));
    EXPECT_EQ(texto(ventana, "txtEnt_Cp"), QStringLiteral("35200"));
    EXPECT_EQ(texto(ventana, "txtEnt_Nif"), QStringLiteral("B35123456"));
    EXPECT_EQ(texto(ventana, "txtSerie"), QStringLiteral("2")) << "the customer's delivery-note series";
    EXPECT_EQ(texto(ventana, "txtFormaPago"), QStringLiteral("2"));
    EXPECT_EQ(texto(ventana, "txtAgente"), QStringLiteral("3"));
    EXPECT_EQ(texto(ventana, "txtAgente_ComV"), QStringLiteral("2,50"));
    EXPECT_EQ(texto(ventana, "txtDto1"), QStringLiteral("3,00"));
    EXPECT_EQ(control<QComboBox>(ventana, "cboPortes")->currentText(), QStringLiteral("Debidos"));
    EXPECT_EQ(control<QLabel>(ventana, "lblRiesgo")->text(), QStringLiteral("6.000,00"));
    EXPECT_EQ(control<QLabel>(ventana, "lblAlerta")->text(), QStringLiteral("Descargar por el muelle trasero"));
    EXPECT_EQ(control<QLabel>(ventana, "lblCodigoEstimado")->text(), QStringLiteral("Código Estimado: 1"));
}

TEST_P(frmFacturacionTest, F3OnTheCustomerPicksItAndFillsTheHeader)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    QLineEdit *cliente = control(ventana, "txtCliente");
    cliente->setFocus();
    // The picker is modal, so the F3 key press blocks until it closes; the zero-delay timer runs
    // inside that modal loop to drive it. Typing Hiper and Return is expected to choose customer
    // 43 and close the picker; reject only runs if it is still open, so the test cannot hang.
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<frmBuscar *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        QApplication::setActiveWindow(picker);
        auto *buscar = picker->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        QTest::keyClicks(buscar, QStringLiteral("Hiper"));
        QTest::keyClick(buscar, Qt::Key_Return);
        if (picker->isVisible())
            picker->reject();
    });
    QTest::keyClick(cliente, Qt::Key_F3);
    // Activation goes back to the main window once the modal picker has closed.
    QApplication::setActiveWindow(principal.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(cliente->text(), QStringLiteral("43"));
    EXPECT_EQ(control<QLabel>(ventana, "lblNombreCliente")->text(), QStringLiteral("Hiper Dinosol Telde, S.L."));
    EXPECT_EQ(texto(ventana, "txtSerie"), QStringLiteral("2")) << "the customer's checks ran as if it had been typed";
}

TEST_P(frmFacturacionTest, F12OnAnEmptyDocumentAsksNothingAndStartsAgain)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    teclear(control(ventana, "txtCliente"), QStringLiteral("43"));
    ASSERT_EQ(texto(ventana, "txtSerie"), QStringLiteral("2"));
    prueba->dialogos.clear();

    // F12 is sent to whatever holds the focus after the customer's Return moved it on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // With no lines in the document the reset asks nothing and brings back the defaults: empty
    // customer and delivery name, discount 0,00 and the focus on the date.
    EXPECT_EQ(prueba->dialogos.count(), 0);
    EXPECT_TRUE(texto(ventana, "txtCliente").isEmpty());
    EXPECT_TRUE(texto(ventana, "txtEnt_Nombre").isEmpty());
    EXPECT_EQ(texto(ventana, "txtDto1"), QStringLiteral("0,00"));
    EXPECT_TRUE(control(ventana, "txtFecha")->hasFocus());
}

TEST_P(frmFacturacionTest, TheCloseBoxIsRefusedAndTheExitButtonCloses)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
    ASSERT_NE(sub, nullptr);
    // close() returns false when the close event is ignored, and the sub-window stays in the area.
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(principal->findChild<QMdiArea *>()->subWindowList().size(), 1);

    QTest::mouseClick(control<QPushButton>(ventana, "cmdSalir"), Qt::LeftButton);
    // Closing by the button may be deferred, so the test waits until the area is empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return principal->findChild<QMdiArea *>()->subWindowList().isEmpty(); }));
}

TEST_P(frmFacturacionTest, EnterWalksThroughEveryFieldOfEveryPage)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    auto *tabs = control<QTabWidget>(ventana, "tabPestanas");
    QLineEdit *primero = control(ventana, "txtDto1");
    primero->setFocus();
    QSet<QString> visitados;
    QSet<int> paginas;
    // At most 60 presses, stopping as soon as the focus leaves the tab widget; each step records
    // the field and the page it is on.
    for (int i = 0; i < 60 && tabs->isAncestorOf(QApplication::focusWidget()); ++i) {
        QWidget *foco = QApplication::focusWidget();
        visitados.insert(foco->objectName());
        paginas.insert(tabs->currentIndex());
        // A QPlainTextEdit takes Return as a new line, so Tab is used to leave it.
        if (qobject_cast<QPlainTextEdit *>(foco))
            QTest::keyClick(foco, Qt::Key_Tab);
        else
            QTest::keyClick(foco, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(paginas, (QSet<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(tabs->isTabVisible(5)) << "no company has a layout of its own yet";

    primero->setFocus();
    tabs->setCurrentIndex(0);
    // Ctrl+PageDown turns to the next page and must put the focus on txtAgente; Ctrl+PageUp then
    // goes back to page 0 with the focus on txtDto1.
    QTest::keyClick(primero, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(control(ventana, "txtAgente")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(primero->hasFocus());
    // Each of these must have been reached by Enter alone, which covers combo boxes, a check box
    // and text areas on several pages.
    for (const char *nombre : {"cboTDto2", "txtGDF", "cboTarifa", "txtAgente", "cboPortes", "chkConTransporte", "cboTransportista",
                               "txtEnt_Nombre", "txtEnt_Observ", "txtObserv", "txtObserv2", "txtPedido", "txtTranspPeso"})
        EXPECT_TRUE(visitados.contains(QString::fromLatin1(nombre))) << nombre;
}

TEST_P(frmFacturacionTest, TheColumnChoiceOfTheUserIsShown)
{
    // The column choice is written under user 5's key before the window opens, and sync must
    // succeed so it is on disk when the window reads it.
    SettingsStore ajustes(AppPaths::userSettingsPath());
    ajustes.setValue(QStringLiteral("Usuario5/FacturacionCfgColumns"), QStringLiteral("13;7;99"));
    ASSERT_TRUE(ajustes.sync());
    frmFacturacion *ventana = abrir(Comando::Facturas);
    ASSERT_NE(ventana, nullptr);
    auto *grid = control<QTableView>(ventana, "vsLineas");
    QStringList visibles;
    // Columns are read in model order and hidden ones are skipped, so the expected list also fixes
    // their order.
    for (int col = 0; col < grid->model()->columnCount(); ++col)
        if (!grid->isColumnHidden(col))
            visibles << grid->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(visibles, (QStringList{"No.", "Código", "Descripción", "Lote", "Cajas", "Unidades", "Pvp", "% D.", "Importe"}));
}

TEST_P(frmFacturacionTest, ACustomerServedAtOtherAddressesChoosesWhereTheGoodsGo)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    QString abierto;
    // Customer 44 has other delivery addresses, so the Return after its code opens a modal list;
    // the timer picks the second row and confirms it with Return. If no modal dialog shows,
    // abierto stays empty and the first check fails.
    QTimer::singleShot(0, [&abierto] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        abierto = dialogo->objectName();
        auto *lista = dialogo->findChild<QListWidget *>(QStringLiteral("lstDirecciones"));
        lista->setCurrentRow(1);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    teclear(control(ventana, "txtCliente"), QStringLiteral("44"));
    EXPECT_EQ(abierto, QStringLiteral("frmDireccionesEntrega"));
    EXPECT_EQ(texto(ventana, "txtEnt_NombreComercial"), QStringLiteral("Las Arenas Arucas"));
    EXPECT_EQ(texto(ventana, "txtEnt_Direccion"), QStringLiteral("Plaza de San Juan, 5"));
    EXPECT_EQ(texto(ventana, "txtEnt_Cp"), QStringLiteral("35400"));
    EXPECT_EQ(texto(ventana, "txtEnt_Contacto"), QStringLiteral("Pino"));
    EXPECT_EQ(texto(ventana, "txtEnt_Nombre"), QStringLiteral("Supermercados Las Arenas, S.L."));
    EXPECT_EQ(control<QPlainTextEdit>(ventana, "txtObserv")->toPlainText(), QStringLiteral("Antes de las 9"));
}

TEST_P(frmFacturacionTest, ARefusedValueIsSaidAndKeepsTheFocusInItsField)
{
    // Set on the session's company before the window opens, so the window reads them while it is
    // built: with them the discount type list is disabled and header discounts above 10 are
    // refused.
    prueba->sesion.cEmpresa->setParametro(QStringLiteral("FactExt_DtoCabPermitido"), 0);
    prueba->sesion.cEmpresa->setParametro(QStringLiteral("FactExt_MaxDtoPCab"), 10);
    prueba->sesion.cEmpresa->setParametro(QStringLiteral("FactExt_UsarAlmStock"), true);
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    EXPECT_FALSE(control<QComboBox>(ventana, "cboTDto1")->isEnabled()) << "percent only";

    QLineEdit *dto1 = control(ventana, "txtDto1");
    // selectAll before typing makes the keys replace the default value instead of adding to it.
    dto1->selectAll();
    teclear(dto1, QStringLiteral("15"));
    // 15 is over the limit of 10: the message is recorded, the field is emptied and it keeps the
    // focus.
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No se permiten descuentos en cabecera mayores al 10%"));
    EXPECT_TRUE(dto1->text().isEmpty());
    EXPECT_TRUE(dto1->hasFocus());

    QLineEdit *stock = control(ventana, "txtAlmacenStock");
    stock->selectAll();
    teclear(stock, QStringLiteral("2"));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Facturación bloqueada para almacén 2"));
    // The fixture blocks warehouse 2, and the field goes back to 0 instead of emptying.
    EXPECT_EQ(stock->text(), QStringLiteral("0"));
    EXPECT_TRUE(stock->hasFocus());
}

// A letter where a number goes is not taken: read as a number it would have been 0.
TEST_P(frmFacturacionTest, NumberFieldsOfTheHeaderDoNotTakeLetters)
{
    frmFacturacion *ventana = abrir(Comando::Albaranes);
    ASSERT_NE(ventana, nullptr);
    struct Caso
    {
        const char *campo;
        const char *tecleado;
        const char *queda;
    };
    // Each case gives the field, the keys typed and the text expected. Number fields drop letters
    // as they are typed, so 4x3 leaves 43 and 1O,5 leaves 1,5; txtAgente keeps nothing of o, while
    // the delivery name is free text and keeps everything.
    const Caso casos[] = {{"txtCliente", "4x3", "43"}, {"txtAgente", "o", ""},        {"txtDto1", "1O,5", "1,5"},
                          {"txtEtiquetas", "2a", "2"}, {"txtTranspPeso", "2kg", "2"}, {"txtEnt_Nombre", "Ana 2", "Ana 2"}};
    for (const Caso &caso : casos) {
        QLineEdit *campo = control(ventana, caso.campo);
        // Cleared first so each case starts from an empty field whatever its default was.
        campo->clear();
        QTest::keyClicks(campo, QString::fromLatin1(caso.tecleado));
        EXPECT_EQ(campo->text(), QString::fromLatin1(caso.queda)) << caso.campo;
    }
}

// The sales window fits the smallest screen the program runs on, inside the main window's area,
// with its texts whole and the way to the lines shown.
TEST_P(frmFacturacionTest, TheWindowFitsTheSmallestScreenWithNothingCut)
{
    // The main window leaves the maximised state so the resize to 1024 x 768 takes effect before
    // the sales window opens.
    principal->setWindowState(Qt::WindowNoState);
    principal->resize(1024, 768);
    frmFacturacion *ventana = abrir(Comando::Facturas);
    ASSERT_NE(ventana, nullptr);
    QCoreApplication::processEvents();
    QWidget *area = principal->findChild<QMdiArea *>()->viewport();
    // The sub-window's frame must lie wholly inside the MDI viewport.
    EXPECT_TRUE(area->rect().contains(ventana->parentWidget()->geometry()));

    QStringList cortados;
    // A visible label or button narrower than its size hint counts as cut, and its text is kept
    // for the failure message.
    for (QLabel *etiqueta : ventana->findChildren<QLabel *>())
        if (etiqueta->isVisible() && !etiqueta->text().isEmpty() && etiqueta->width() < etiqueta->sizeHint().width())
            cortados << etiqueta->text();
    for (QPushButton *boton : ventana->findChildren<QPushButton *>())
        if (boton->isVisible() && boton->width() < boton->sizeHint().width())
            cortados << boton->text();
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral(" | ")).toStdString();

    auto *lineas = control<QTableView>(ventana, "vsLineas");
    // Each visible column must be at least as wide as its title measured in the header's font.
    const QFontMetrics letra(lineas->horizontalHeader()->font());
    for (int c = 0; c < lineas->model()->columnCount(); ++c) {
        const QString titulo = lineas->model()->headerData(c, Qt::Horizontal).toString();
        if (!lineas->isColumnHidden(c))
            EXPECT_GE(lineas->columnWidth(c), letra.horizontalAdvance(titulo)) << titulo.toStdString();
    }
    EXPECT_TRUE(control<QLabel>(ventana, "lblIrALineas")->isVisible());
    EXPECT_EQ(control<QLabel>(ventana, "lblIrALineas")->text(), QStringLiteral("F5 Líneas"));
}

// Runs every TEST_P of this fixture once on each database engine.
INSTANTIATE_ON_BOTH_ENGINES(frmFacturacionTest);

} // namespace
