#include "invoicing/FacturacionDePrueba.h"

#include "support/AlAbrirse.h"
#include "support/ScriptedDialogService.h"
#include "components/context/Sesion.h"
#include "components/context/clsUsuario.h"
#include "invoicing/InformeRecuentoAlbaranes.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/ui/ImpresoraDePrueba.h"
#include "invoicing/ui/frmFacturacion_Resumen_Filtro.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "printing/ListaImpresoras.h"
#include "printing/PreferenciasImpresion.h"
#include "printing/ui/frmView.h"
#include "sales/documento/TiposDocumento.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Dispositivo = PreferenciasImpresion::Dispositivo;

// The window over company 1 with the program's own report templates, its printing recorded and
// the user's settings in a folder of its own.
class frmFacturacionResumenTest : public FacturacionTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configuracion.isValid());
        configAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        FacturacionTest::SetUp();
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2025, 1)"));
        empresa->setParametro(QStringLiteral("Almacen_PD"), 1);
        empresa->setParametro(QStringLiteral("OficinaCentral"), true);
        usuario = std::make_unique<clsUsuario>(db->main);
        sesion.Conexion = db->main;
        sesion.ConexionCont = db->accounting;
        sesion.cEmpresa = empresa.get();
        sesion.usuario = usuario.get();
        sesion.reloj = &reloj;
        sesion.dialogos = &dialogos;
        abrir();
    }
    void TearDown() override
    {
        ventana.reset();
        FacturacionTest::TearDown();
        qputenv("XDG_CONFIG_HOME", configAnterior);
    }

    void abrir()
    {
        ventana = std::make_unique<frmFacturacion_Resumen_Filtro>(sesion, nullptr, &impresora);
        campo("txtSerie")->setText(QStringLiteral("1"));
        campo("txtDesde")->setText(QStringLiteral("01/12/2026"));
    }
    QComboBox *lista(const char *nombre) { return ventana->findChild<QComboBox *>(QString::fromLatin1(nombre)); }
    // Chooses an entry of a list as the user does: the focus on it and the arrow keys.
    void elegir(const char *nombre, int entrada)
    {
        QComboBox *combo = lista(nombre);
        combo->setFocus();
        const Qt::Key tecla = entrada > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (combo->currentIndex() != entrada)
            QTest::keyClick(combo, tecla);
    }
    PreferenciasImpresion::Preferencia preferencia()
    {
        SettingsStore ajustes(AppPaths::userSettingsPath());
        return PreferenciasImpresion(ajustes, usuario->Codigo()).Leer(TipoDoc::AlbaranFacturable);
    }

    QLineEdit *campo(const char *nombre) { return ventana->findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    void tipo(int modo) { ventana->findChild<QComboBox *>(QStringLiteral("cboTipo"))->setCurrentIndex(modo); }
    void aceptar() { QTest::keyClick(ventana.get(), Qt::Key_F9); }

    QTemporaryDir configuracion;
    QByteArray configAnterior;
    ImpresoraDePrueba impresora;
    ScriptedDialogService dialogos;
    std::unique_ptr<clsUsuario> usuario;
    Sesion sesion;
    std::unique_ptr<frmFacturacion_Resumen_Filtro> ventana;
};

// Accept checks the fields in order; each failure says why and puts the focus on its field,
// and nothing is invoiced.
TEST_P(frmFacturacionResumenTest, AcceptChecksTheFieldsInOrder)
{
    cliente({.codigo = 1});
    albaran({.cliente = 1});
    ventana->show();
    tipo(frmFacturacion_Resumen_Filtro::Definitivo);
    struct Caso
    {
        const char *campo;
        const char *texto;
        const char *mensaje;
    };
    const QList<Caso> casos{
        {"txtFecha", "31/02/2026", "Especifique un valor de fecha valido."},
        {"txtFecha", "14/12/2026", "La fecha del documento no puede ser mayor a la fecha actual"},
        {"txtFecha", "13/12/2025", "El ejercicio 2025 está cerrado."},
        {"txtFecha", "13/12/2024", "El ejercicio 2024 no esta abierto."},
        {"txtDesde", "  /  /    ", "Especifique un valor de fecha inicial válido"},
        {"txtHasta", "99/99/2026", "Especifique un valor de fecha final válido"},
        {"txtAlmacen", "7", "Debe especificar un almacén para destino de factura"},
        {"txtSerie", "8", "El número de serie especificado no es válido"},
        // No invoice dated before the notes it takes.
        {"txtHasta", "14/12/2026", "La fecha final de los albaranes no puede ser posterior a la fecha de la factura."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        QLineEdit *editor = campo(caso.campo);
        const QString antes = editor->text();
        editor->setText(QString::fromUtf8(caso.texto));
        const qsizetype vistos = dialogos.shown().size();
        aceptar();
        ASSERT_EQ(dialogos.shown().size(), vistos + 1);
        EXPECT_EQ(dialogos.lastText(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(ventana->focusWidget(), editor);
        editor->setText(antes);
    }
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
}

// Leaving the date, the series or the warehouse checks it as Accept would, and keeps the focus
// there; a series above 255 is cleared.
TEST_P(frmFacturacionResumenTest, LeavingAFieldChecksIt)
{
    struct Caso
    {
        const char *campo;
        const char *texto;
        const char *mensaje;   // empty: no message
        const char *queda;     // the field's text afterwards
    };
    const QList<Caso> casos{
        {"txtFecha", "31/02/2026", "Especifique un valor de fecha valido.", "31/02/2026"},
        {"txtFecha", "13/12/2025", "El ejercicio 2025 está cerrado.", "13/12/2025"},
        {"txtFecha", "12/12/2026", "", "12/12/2026"},
        {"txtSerie", "300", "", ""},
        {"txtSerie", "8", "El número de serie especificado no es válido", "8"},
        {"txtSerie", "1", "", "1"},
        {"txtAlmacen", "7", "Debe especificar un almacén para destino de factura", "7"},
        {"txtAlmacen", "1", "", "1"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.campo << " " << caso.texto);
        QLineEdit *editor = campo(caso.campo);
        editor->setText(QString::fromUtf8(caso.texto));
        const qsizetype vistos = dialogos.shown().size();
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(editor, &salida);
        const QString mensaje = QString::fromUtf8(caso.mensaje);
        EXPECT_EQ(dialogos.shown().size(), vistos + (mensaje.isEmpty() ? 0 : 1));
        if (!mensaje.isEmpty()) {
            EXPECT_EQ(dialogos.lastText(), mensaje);
            EXPECT_EQ(ventana->focusWidget(), editor);
        }
        EXPECT_EQ(editor->text(), QString::fromUtf8(caso.queda));
    }
}

// The count report lists each invoice-to customer with its pending notes and their amounts
// under the criteria: printed on the chosen printer, or shown in the viewer, as the device says.
TEST_P(frmFacturacionResumenTest, CountModePrintsOrShowsTheCountReport)
{
    cliente({.codigo = 1, .nombre = QStringLiteral("Ferretería O'Neill")});
    cliente({.codigo = 2});
    albaran({.cliente = 1});
    albaran({.cliente = 1, .lineas = {{.unidades = 3, .precio = 10.5}}});
    albaran({.cliente = 2});
    ventana->show();
    aceptar();
    EXPECT_TRUE(dialogos.lastText().contains(QStringLiteral("próxima versión"))) << dialogos.lastText().toStdString();

    elegir("cboTipo", frmFacturacion_Resumen_Filtro::Recuento);
    elegir("cboDisp", lista("cboDisp")->findText(QStringLiteral("Impresora")));
    aceptar();
    ASSERT_EQ(impresora.trabajos, QStringList{InformeRecuentoAlbaranes::Titulo + QStringLiteral(" x1")});
    EXPECT_EQ(impresora.impresoras, QStringList{lista("cboImpresora")->currentData().toString()});
    const QString pagina = impresora.paginas.constFirst();
    // 10,70 + 33,71 for customer 1; three notes in all.
    for (const QString &texto : {QStringLiteral("\"Ferretería O'Neill\""), QStringLiteral("\"44,41\""), QStringLiteral("\"55,11\""),
                                 QStringLiteral("\"3\""), QStringLiteral("Cliente: 0 / (sin límite)  Dia Cierre: 0  Fecha: 01-12-2026 / 13-12-2026")})
        EXPECT_TRUE(pagina.contains(texto)) << texto.toStdString() << '\n' << pagina.toStdString();

    elegir("cboDisp", lista("cboDisp")->findText(QStringLiteral("Pantalla")));
    QString enPantalla;
    int zoom = 0;
    alAbrirse(QStringLiteral("frmView"), [&](QWidget *visor) {
        auto *vista = static_cast<frmView *>(visor);
        if (vista->cargando())
            QSignalSpy(vista, &frmView::informeCargado).wait(10000);
        enPantalla = vista->documento().dump();
        zoom = vista->Zoom();
        QTest::keyClick(vista, Qt::Key_Escape);
    });
    aceptar();
    EXPECT_EQ(zoom, 120);
    EXPECT_TRUE(enPantalla.contains(QStringLiteral("\"Ferretería O'Neill\""))) << enPantalla.toStdString();
    EXPECT_EQ(impresora.trabajos.size(), 1);
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
    // The device chosen last is the one the window opens with next time.
    EXPECT_EQ(preferencia().dispositivo, Dispositivo::Pantalla);
}

// The printer fields open on the user's stored choice, and Accept stores what they hold then.
// A stored printer that is no longer installed falls back to the first one offered, the default.
TEST_P(frmFacturacionResumenTest, PrinterFieldsOpenOnTheStoredChoiceAndAcceptStoresIt)
{
    {
        SettingsStore ajustes(AppPaths::userSettingsPath());
        ASSERT_TRUE(PreferenciasImpresion(ajustes, usuario->Codigo()).Guardar(TipoDoc::AlbaranFacturable,
                                                                             {Dispositivo::Pantalla, QStringLiteral("Retirada"), 3}));
    }
    abrir();
    ventana->show();
    EXPECT_EQ(lista("cboDisp")->currentText(), QStringLiteral("Pantalla"));
    QComboBox *impresoras = lista("cboImpresora");
    ASSERT_GE(impresoras->count(), 1);
    EXPECT_EQ(impresoras->currentIndex(), 0);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        EXPECT_EQ(impresoras->currentText(), ListaImpresoras::Predeterminada);

    // Choosing the definitive run leaves the device as it is and out of reach.
    elegir("cboTipo", frmFacturacion_Resumen_Filtro::Definitivo);
    EXPECT_FALSE(lista("cboDisp")->isEnabled());
    elegir("cboTipo", frmFacturacion_Resumen_Filtro::Recuento);
    ASSERT_TRUE(lista("cboDisp")->isEnabled());
    elegir("cboDisp", lista("cboDisp")->findText(QStringLiteral("Impresora")));
    aceptar();
    EXPECT_EQ(dialogos.lastText(), MensajesFacturacion::SinAlbaranes);
    const PreferenciasImpresion::Preferencia guardada = preferencia();
    EXPECT_EQ(guardada.dispositivo, Dispositivo::Impresora);
    EXPECT_EQ(guardada.impresora, impresoras->currentData().toString());
    EXPECT_EQ(guardada.ajuste, 3);
}

// The definitive run asks twice (the run, then the number of customers), invoices and prints on
// the chosen printer, shows what it made and closes; cancelled at its first step it invoices
// nothing and the window stays.
TEST_P(frmFacturacionResumenTest, DefinitiveRunAsksInvoicesAndCloses)
{
    // The original copy is on offer, and chosen.
    empresa->setParametro(QStringLiteral("TipoDoc_1"), QStringLiteral("&Original"));
    abrir();
    cliente({.codigo = 1});
    cliente({.codigo = 2});
    albaran({.cliente = 1});
    albaran({.cliente = 2});
    elegir("cboTipo", frmFacturacion_Resumen_Filtro::Definitivo);

    dialogos.answer(DialogButton::Yes);
    dialogos.answer(DialogButton::Yes);
    QTimer::singleShot(0, ventana.get(), &frmFacturacion_Resumen_Filtro::reject);
    aceptar();
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
    EXPECT_NE(ventana->result(), QDialog::Accepted);
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lblP"))->text(), QStringLiteral("Terminado"));

    dialogos.answer(DialogButton::Yes);
    dialogos.answer(DialogButton::Yes);
    QString mensaje;
    QStringList facturas;
    alAbrirse(QStringLiteral("frmFacturacion_Resumen_Resultado"), [&](QWidget *resumen) {
        mensaje = resumen->findChild<QLabel *>(QStringLiteral("lblMensaje"))->text();
        const QAbstractItemModel *modelo = resumen->findChild<QTableView *>(QStringLiteral("vsFacturas"))->model();
        for (int fila = 0; fila < modelo->rowCount(); ++fila)
            facturas << modelo->index(fila, 0).data().toString() + QLatin1Char(' ') + modelo->index(fila, 4).data().toString();
        QTest::keyClick(resumen, Qt::Key_Escape);
    });
    aceptar();
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    EXPECT_EQ(mensaje, MensajesFacturacion::Terminada);
    EXPECT_EQ(facturas, (QStringList{"2026/1/1 10,70", "2026/1/2 10,70"}));
    EXPECT_EQ(impresora.trabajos, (QStringList{"Facturas 1/1 x1", "Facturas 1/2 x1"}));
    EXPECT_EQ(impresora.impresoras, QStringList(2, lista("cboImpresora")->currentData().toString()));
    EXPECT_EQ(ventana->result(), QDialog::Accepted);
    // Answering No to the customers' count leaves everything as it was, without a message.
    albaran({.cliente = 1, .fecha = QDate(2026, 12, 2)});
    albaran({.cliente = 2, .fecha = QDate(2026, 12, 2)});
    dialogos.answer(DialogButton::Yes);
    dialogos.answer(DialogButton::No);
    const qsizetype vistos = dialogos.shown().size();
    aceptar();
    EXPECT_EQ(dialogos.shown().size(), vistos + 2);
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
}

// A run that could not do everything lists what it made, the notes it left pending and why, and
// the invoices it could not print; each list exports from its button, and the window stays.
class frmFacturacionResumenOmisiones : public frmFacturacionResumenTest
{
protected:
    // Customer 1's note is taxed and series 2 exempts: it stays out. Customers 2 and 3 are
    // invoiced, and the printer is missing.
    void SetUp() override
    {
        frmFacturacionResumenTest::SetUp();
        empresa->setParametro(QStringLiteral("DeclaraIgic"), true);
        empresa->setParametro(QStringLiteral("TipoDoc_1"), QStringLiteral("&Original"));
        abrir();
        for (int codigo : {1, 2, 3})
            cliente({.codigo = codigo});
        albaran({.cliente = 1});
        albaran({.cliente = 2, .tratamiento = 1});
        albaran({.cliente = 3, .tratamiento = 1});
        impresora.falla = QStringLiteral("No hay ninguna impresora instalada.");
        campo("txtSerie")->setText(QStringLiteral("2"));
        elegir("cboTipo", frmFacturacion_Resumen_Filtro::Definitivo);
        dialogos.answer(DialogButton::Yes);
        dialogos.answer(DialogButton::Yes);
    }
};

TEST_P(frmFacturacionResumenOmisiones, ARunWithOmissionsListsThemAndTheWindowStays)
{
    const QString fichero = configuracion.filePath(QStringLiteral("pendientes.csv"));
    dialogos.answerFile(fichero);
    QString mensaje;
    QStringList pestanas;
    alAbrirse(QStringLiteral("frmFacturacion_Resumen_Resultado"), [&](QWidget *resumen) {
        mensaje = resumen->findChild<QLabel *>(QStringLiteral("lblMensaje"))->text();
        auto *fichas = resumen->findChild<QTabWidget *>(QStringLiteral("tabResultado"));
        for (int n = 0; n < fichas->count(); ++n)
            pestanas << fichas->tabText(n);
        fichas->setCurrentIndex(1);
        QTest::keyClick(resumen->findChild<QPushButton *>(QStringLiteral("cmdExportar")), Qt::Key_Space);
        QTest::keyClick(resumen, Qt::Key_Escape);
    });
    aceptar();
    EXPECT_EQ(numeros(2), (QList<int>{1, 2}));
    EXPECT_EQ(mensaje, MensajesFacturacion::TerminadaConOmisiones);
    EXPECT_EQ(pestanas, (QStringList{"Facturas generadas (2)", "Albaranes pendientes (1)", "Facturas sin imprimir (2)"}));
    QFile csv(fichero);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << dialogos.texts().join(u'\n').toStdString();
    const QString contenido = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(contenido.contains(QStringLiteral("Cliente,Albaranes,Motivo"))) << contenido.toStdString();
    EXPECT_TRUE(contenido.contains(QStringLiteral("1,Albarán 1/1 de 01/12/2026,"))) << contenido.toStdString();
    EXPECT_NE(ventana->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogos.texts().contains(impresora.falla));
}

// A database error during Accept is shown in the window's error box, titled after Accept, and
// goes no further: nothing is invoiced and the window stays usable. Leaving a checked field
// likewise.
TEST_P(frmFacturacionResumenTest, ADatabaseErrorInAcceptIsShownAndGoesNoFurther)
{
    cliente({.codigo = 1});
    albaran({.cliente = 1});
    tipo(frmFacturacion_Resumen_Filtro::Definitivo);
    db->main.execute(QStringLiteral("ALTER TABLE Empresas_Ejercicios RENAME TO Retirada"));
    aceptar();
    // Leaving the date checks its year as well: the same error, titled after that check.
    QFocusEvent salida(QEvent::FocusOut);
    QApplication::sendEvent(campo("txtFecha"), &salida);
    db->main.execute(QStringLiteral("ALTER TABLE Retirada RENAME TO Empresas_Ejercicios"));
    ASSERT_EQ(dialogos.count(), 2) << dialogos.texts().join(u'\n').toStdString();
    const ScriptedDialogService::Shown &error = dialogos.shown().constFirst();
    EXPECT_EQ(error.title, QStringLiteral("frmFacturacion_Resumen_Filtro:cmdAceptar_Click"));
    EXPECT_EQ(error.icon, DialogIcon::Critical);
    EXPECT_TRUE(error.text.contains(QStringLiteral("Empresas_Ejercicios"), Qt::CaseInsensitive)) << error.text.toStdString();
    EXPECT_EQ(dialogos.shown().constLast().title, QStringLiteral("frmFacturacion_Resumen_Filtro:txtFecha_Validate"));
    EXPECT_EQ(dialogos.shown().constLast().icon, DialogIcon::Critical);
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);

    // With the table back, the same Accept invoices and shows what it made.
    dialogos.answer(DialogButton::Yes);
    alAbrirse(QStringLiteral("frmFacturacion_Resumen_Resultado"), [](QWidget *resumen) { QTest::keyClick(resumen, Qt::Key_Escape); });
    aceptar();
    EXPECT_EQ(numeros(), QList<int>{1});
}

// Not a check: draws the window with a run under way, and the summary of a run with omissions
// over the window on a 1024×768 screen, into the folder named by ZELVORIN_CAPTURAS:
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/invoicing_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Captura*'
TEST_P(frmFacturacionResumenTest, DISABLED_Capturas)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    elegir("cboTipo", frmFacturacion_Resumen_Filtro::Definitivo);
    campo("txtClienteI")->setText(QStringLiteral("1"));
    campo("txtClienteF")->setText(QStringLiteral("250"));
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    ventana->MostrarAvance(118, 117, 200, 131, 23400);
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("batch-invoicing.png"))));
}

TEST_P(frmFacturacionResumenOmisiones, DISABLED_CapturaResumen)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QSize pantalla(1024, 768);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    QImage captura(pantalla, QImage::Format_RGB32);
    alAbrirse(QStringLiteral("frmFacturacion_Resumen_Resultado"), [&](QWidget *resumen) {
        EXPECT_LE(resumen->width(), pantalla.width());
        EXPECT_LE(resumen->height(), pantalla.height());
        captura.fill(QColor(0x3b, 0x4a, 0x5a));
        QPainter pintor(&captura);
        const auto centrado = [&](QWidget *w) { return QPoint((pantalla.width() - w->width()) / 2, (pantalla.height() - w->height()) / 2); };
        ventana->render(&pintor, centrado(ventana.get()));
        resumen->render(&pintor, centrado(resumen));
        QTest::keyClick(resumen, Qt::Key_Escape);
    });
    aceptar();
    EXPECT_TRUE(captura.save(QDir(carpeta).filePath(QStringLiteral("batch-summary.png"))));
}

INSTANTIATE_ON_BOTH_ENGINES(frmFacturacionResumenOmisiones);
INSTANTIATE_ON_BOTH_ENGINES(frmFacturacionResumenTest);

} // namespace
