/*
 * Tests how the invoicing window retrieves stored documents, with each test run on both engines.
 * SetUp installs the schema, the bundled parameters and two JSON fixtures, and builds a session
 * for company 1 and user 5. It then stores one delivery note through the working tables and
 * GrabacionDocumento. The picker is modal, so clicking cmdRecuperar blocks until it closes. Each
 * test therefore queues a zero-delay timer that acts on the picker from inside its event loop.
 */
#include "support/SesionDePrueba.h"
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/lineas/ModeloLineas.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/ui/frmFacturacion.h"
#include "sales/ui/frmRecuperarDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Company 1 of tests/data/sales/ventana.json with the articles of the retrieval tests, and a
// delivery note of customer 43 stored as confirming it would store it.
class RecuperarVentanaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Points XDG_CONFIG_HOME into the temporary directory, so per-user configuration that Qt
        // resolves through it is written there.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // Installs the schema before anything else, because the parameter catalogue and the data
        // loader write into its tables.
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        // Loads both fixtures in this order, each parsed as a JSON array. If a file fails to open,
        // the ASSERT stops SetUp.
        for (const char *datos : {"sales/ventana.json", "sales/recuperacion/articulos.json"}) {
            QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/") + QLatin1String(datos));
            ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(fichero.readAll()).array());
        }
        prueba = std::make_unique<SesionDePrueba>(*db);
        empresa = std::make_unique<clsEmpresa>(db->main, prueba->reloj);
        empresa->setCodigo(1);
        // Loads company 1 and prints its last error if that fails.
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // Uses the same user 5 that is passed to GrabacionDocumento and inserted as Cod_Usuario in
        // the session row of the held-list test.
        empresa->setParametro(QStringLiteral("UsuarioActual"), 5);
        // Both company pointers refer to one object owned by `empresa`. The session only points at
        // it.
        prueba->sesion.cEmpresa = empresa.get();
        prueba->sesion.cEmpCont = empresa.get();
        guardarAlbaran();
    }

    void TearDown() override
    {
        // Releases the session before the company, because the session holds raw pointers to it.
        prueba.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    // Builds and stores a delivery note for customer 43, series 2, warehouse 1, with three lines.
    void guardarAlbaran()
    {
        guardado.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &c = guardado.cabecera;
        c.serie = 2;
        c.fecha = QDate(2026, 12, 13);
        c.almacen = 1;
        c.almacenStock = 1;
        c.cliente = 43;
        c.formaPago = 2;
        // The single quotes in the observations must come back unchanged; the first test compares
        // them with txtObserv.
        c.observ = QStringLiteral("Muelle 'trasero'");
        const auto linea = [](int articulo, const char *descripcion, double unidades, double precio) {
            LineaVenta l;
            l.codArticulo = articulo;
            l.descripcion = QString::fromUtf8(descripcion);
            l.unidades = Currency::fromDouble(unidades);
            l.precio = Currency::fromDouble(precio);
            // The line amount is units times price: 2 × 9.5 = 19, 0 for the comment and 6 × 4 =
            // 24.
            l.importeLinea = Currency::fromDouble(unidades * precio);
            return l;
        };
        // A comment line with zero units and price sits between the two article lines, so
        // retrieval is also checked for line order.
        guardado.lineas = {linea(101, "Aceite de oliva 1 l", 2, 9.5), linea(LineaVenta::Comentario, "Frágil", 0, 0),
                           linea(102, "Gofio de millo 1 kg", 6, 4)};
        TablasTrabajo tablas(db->main, *empresa, prueba->dialogos);
        // Writes each line into the working tables by its 1-based number (1 to 3) before the note
        // is stored from them.
        for (int n = 1; n <= guardado.lineas.size(); ++n)
            ASSERT_TRUE(tablas.Guardar_Temporal(guardado, n, false));
        // GrabarNuevo stores from the working code. The callback gives an empty Currency for any
        // argument.
        const ResultadoGrabacion grabado
            = GrabacionDocumento(db->main, 1, 5, prueba->reloj)
                  .GrabarNuevo(guardado, tablas.Codigo(), [](int) { return Currency(); });
        ASSERT_TRUE(grabado.correcto()) << grabado.mensaje.toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<clsEmpresa> empresa;
    // Keeps the stored note so the tests can compare what comes back against it.
    DocumentoVenta guardado;
};

// A stored delivery note chosen in the picker comes into a new window with the same lines, which
// the window's working document now holds.
TEST_P(RecuperarVentanaTest, AStoredDeliveryNoteComesIntoANewWindowWithTheSameLines)
{
    frmFacturacion ventana(prueba->sesion, TipoDoc::AlbaranFacturable);
    ventana.show();
    QApplication::setActiveWindow(&ventana);

    int filas = -1;
    // Runs once the picker's modal loop handles events. A failed ASSERT here returns only from the
    // lambda, which leaves `filas` at -1.
    QTimer::singleShot(0, [&filas] {
        auto *selector = qobject_cast<frmRecuperarDocumento *>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        filas = selector->findChild<QTableWidget *>(QStringLiteral("lstDocumentos"))->rowCount();
        selector->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    ventana.findChild<QPushButton *>(QStringLiteral("cmdRecuperar"))->click();
    // The picker must list exactly the one stored note.
    EXPECT_EQ(filas, 1);
    // No message may appear; the last one is printed on failure.
    EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.lastText().toStdString();

    // The cast gives null if vsLineas uses another model type, and the ASSERT below stops there.
    const auto *modelo = qobject_cast<const ModeloLineas *>(ventana.findChild<QTableView *>(QStringLiteral("vsLineas"))->model());
    ASSERT_NE(modelo, nullptr);
    const QList<LineaVenta> &lineas = modelo->lineas();
    ASSERT_EQ(lineas.size(), guardado.lineas.size());
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lineas[i].codArticulo, guardado.lineas[i].codArticulo);
        EXPECT_EQ(lineas[i].descripcion, guardado.lineas[i].descripcion);
        EXPECT_EQ(lineas[i].unidades, guardado.lineas[i].unidades);
        EXPECT_EQ(lineas[i].precio, guardado.lineas[i].precio);
    }
    EXPECT_EQ(ventana.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->text(), QStringLiteral("43"));
    EXPECT_EQ(ventana.findChild<QPlainTextEdit *>(QStringLiteral("txtObserv"))->toPlainText(), guardado.cabecera.observ);
    // Printing is enabled once a stored document is loaded.
    EXPECT_TRUE(ventana.findChild<QPushButton *>(QStringLiteral("cmdImprimir"))->isEnabled());
    // Retrieval also rewrites the working tables: three lines, customer 43.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")).toInt(), 3);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Cliente FROM Temp_FactExt")).toInt(), 43);
}

// Enter on the reference field of a credit asks, then loads the delivery note it names; a sale does
// not refer to one and loads nothing.
TEST_P(RecuperarVentanaTest, EnterOnTheReferenceOfACreditLoadsTheNoteItNames)
{
    frmFacturacion ventana(prueba->sesion, TipoDoc::AlbaranFacturable);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // Series 2 and reference 1 name the stored note.
    ventana.findChild<QLineEdit *>(QStringLiteral("txtSerie"))->setText(QStringLiteral("2"));
    QLineEdit *referencia = ventana.findChild<QLineEdit *>(QStringLiteral("txtRefCliente"));
    referencia->setText(QStringLiteral("1"));
    const auto *modelo = qobject_cast<const ModeloLineas *>(ventana.findChild<QTableView *>(QStringLiteral("vsLineas"))->model());

    // With the operation left at index 0, Enter asks nothing and loads nothing.
    QTest::keyClick(referencia, Qt::Key_Return);
    EXPECT_EQ(prueba->dialogos.count(), 0) << "a sale refers to no document";
    EXPECT_EQ(modelo->rowCount(), 0);

    ventana.findChild<QComboBox *>(QStringLiteral("cboOp"))->setCurrentIndex(1);   // "Abono"
    // Queues a Yes as the answer to the confirmation question.
    prueba->dialogos.answer(DialogButton::Yes);
    QTest::keyClick(referencia, Qt::Key_Return);
    EXPECT_EQ(prueba->dialogos.texts().value(0), QStringLiteral("¿Desea intentar cargar el documento 1?"));
    EXPECT_EQ(modelo->rowCount(), 3) << prueba->dialogos.texts().join(' ').toStdString();
    EXPECT_EQ(ventana.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->text(), QStringLiteral("43"));
    // The reference survives the load unchanged.
    EXPECT_EQ(referencia->text(), QStringLiteral("1"));

    // A second Enter does not add the lines again.
    QTest::keyClick(referencia, Qt::Key_Return);
    // The second Enter must leave three rows, not six.
    EXPECT_EQ(modelo->rowCount(), 3);
}

// Two windows of one running program: the held list of one offers what was put on hold, not the
// document the other window has open, which taking would take from under it.
TEST_P(RecuperarVentanaTest, TheHeldListLeavesOutADocumentOpenInAnotherWindow)
{
    // Records the current host and process as a live session of user 5. The working tables written
    // below then belong to another window of this same running program.
    const TablasTrabajo::Puesto puesto = TablasTrabajo::Puesto::Actual();
    db->main.execute(QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio)"
                                    " VALUES (5, ?, 'Zelvorin', ?, 'principal', ?)"),
                     {puesto.host, puesto.proceso, QDateTime(QDate(2026, 12, 13), QTime(8, 0))});
    // Fills new working tables with the stored note, as another window would. With `enEspera` set,
    // the lambda puts them on hold through Espera. It returns their working code.
    const auto trabajo = [this](bool enEspera) {
        TablasTrabajo otraVentana(db->main, *empresa, prueba->dialogos);
        for (int n = 1; n <= guardado.lineas.size(); ++n)
            EXPECT_TRUE(otraVentana.Guardar_Temporal(guardado, n, false));
        const qint64 codigo = otraVentana.Codigo();
        if (enEspera) {
            EXPECT_TRUE(otraVentana.Espera(guardado));
        }
        return codigo;
    };
    // One document is put on hold and a second is left open.
    const qint64 enEspera = trabajo(true);
    trabajo(false);

    frmFacturacion ventana(prueba->sesion, TipoDoc::AlbaranFacturable);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QStringList ofrecidos;
    QTimer::singleShot(0, [&ofrecidos] {
        auto *selector = qobject_cast<frmRecuperarDocumento *>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        auto *origen = selector->findChild<QComboBox *>(QStringLiteral("cboOrigen"));
        // setCurrentIndex does not emit activated, so the test emits it by hand to refill the list
        // for origin 0.
        origen->setCurrentIndex(0);
        emit origen->activated(0);
        const auto *lista = selector->findChild<QTableWidget *>(QStringLiteral("lstDocumentos"));
        for (int fila = 0; fila < lista->rowCount(); ++fila)
            ofrecidos << lista->item(fila, 2)->text();
        // Rejecting closes the picker without loading anything.
        selector->reject();
    });
    ventana.findChild<QPushButton *>(QStringLiteral("cmdRecuperar"))->click();
    // Only the held document may be offered, not the one still open.
    EXPECT_EQ(ofrecidos, QStringList{QString::number(enEspera)});
}

INSTANTIATE_ON_BOTH_ENGINES(RecuperarVentanaTest);

} // namespace
