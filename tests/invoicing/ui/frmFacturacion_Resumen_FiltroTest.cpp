#include "invoicing/FacturacionDePrueba.h"

#include "support/ScriptedDialogService.h"
#include "components/context/Sesion.h"
#include "components/context/clsUsuario.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/ui/frmFacturacion_Resumen_Filtro.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class frmFacturacionResumenTest : public FacturacionTest
{
protected:
    void SetUp() override
    {
        FacturacionTest::SetUp();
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
        ventana = std::make_unique<frmFacturacion_Resumen_Filtro>(sesion);
        campo("txtSerie")->setText(QStringLiteral("1"));
        campo("txtDesde")->setText(QStringLiteral("01/12/2026"));
    }
    void TearDown() override
    {
        ventana.reset();
        FacturacionTest::TearDown();
    }

    QLineEdit *campo(const char *nombre) { return ventana->findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    void tipo(int modo) { ventana->findChild<QComboBox *>(QStringLiteral("cboTipo"))->setCurrentIndex(modo); }
    void aceptar() { QTest::keyClick(ventana.get(), Qt::Key_F9); }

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

TEST_P(frmFacturacionResumenTest, ReviewModeSaysItComesLaterAndCountModeCounts)
{
    cliente({.codigo = 1});
    cliente({.codigo = 2});
    albaran({.cliente = 1});
    albaran({.cliente = 1});
    albaran({.cliente = 2});
    aceptar();
    EXPECT_TRUE(dialogos.lastText().contains(QStringLiteral("próxima versión"))) << dialogos.lastText().toStdString();
    tipo(frmFacturacion_Resumen_Filtro::Recuento);
    aceptar();
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Clientes: 2\nAlbaranes: 3"));
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
}

// The definitive run asks twice (the run, then the number of customers), invoices, says so and
// closes; cancelled at its first step it invoices nothing and the window stays.
TEST_P(frmFacturacionResumenTest, DefinitiveRunAsksInvoicesAndCloses)
{
    cliente({.codigo = 1});
    cliente({.codigo = 2});
    albaran({.cliente = 1});
    albaran({.cliente = 2});
    tipo(frmFacturacion_Resumen_Filtro::Definitivo);

    dialogos.answer(DialogButton::Yes);
    dialogos.answer(DialogButton::Yes);
    QTimer::singleShot(0, ventana.get(), &frmFacturacion_Resumen_Filtro::reject);
    aceptar();
    EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
    EXPECT_NE(ventana->result(), QDialog::Accepted);
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lblP"))->text(), QStringLiteral("Terminado"));

    dialogos.answer(DialogButton::Yes);
    dialogos.answer(DialogButton::Yes);
    aceptar();
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    EXPECT_EQ(dialogos.lastText(), MensajesFacturacion::Terminada);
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

    // With the table back, the same Accept invoices.
    dialogos.answer(DialogButton::Yes);
    aceptar();
    EXPECT_EQ(numeros(), QList<int>{1});
}

// Not a check: draws the window with a run under way into the folder named by ZELVORIN_CAPTURAS:
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/invoicing_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Capturas*'
TEST_P(frmFacturacionResumenTest, DISABLED_Capturas)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    tipo(frmFacturacion_Resumen_Filtro::Definitivo);
    campo("txtClienteI")->setText(QStringLiteral("1"));
    campo("txtClienteF")->setText(QStringLiteral("250"));
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    ventana->MostrarAvance(118, 117, 200, 131, 23400);
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("batch-invoicing.png"))));
}

INSTANTIATE_ON_BOTH_ENGINES(frmFacturacionResumenTest);

} // namespace
