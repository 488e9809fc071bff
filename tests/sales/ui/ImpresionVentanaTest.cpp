#include "sales/ui/VentanaVentasTest.h"

#include "printing/ui/frmView.h"
#include "sales/documento/TiposDocumento.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

// Where a document goes once F9 stored it: the clerk's choice of the viewer or a printer,
// remembered for the user and the kind of document.
class ImpresionVentanaTest : public VentanaVentasTest
{
protected:
    QComboBox *salida() const { return ventana->findChild<QComboBox *>(QStringLiteral("cboImpresion")); }

    void elegirPantalla()
    {
        ASSERT_NE(salida(), nullptr);
        salida()->setFocus();
        QTest::keyClick(salida(), Qt::Key_Home);
        ASSERT_EQ(salida()->currentText(), QStringLiteral("Pantalla"));
    }
};

// With "Pantalla", F9 stores the note and shows it in the viewer; the status bar is told its number.
TEST_P(ImpresionVentanaTest, F9OnScreenShowsTheStoredNoteInTheViewer)
{
    empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    abrir();
    elegirPantalla();
    QSignalSpy estado(ventana.get(), &frmFacturacion::MsgSB);
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));

    QString paginas;
    bool imprimible = false;
    alAbrirse(QStringLiteral("frmView"), [&](QWidget *dialogo) {
        auto *visor = static_cast<frmView *>(dialogo);
        paginas = visor->documento().dump();
        imprimible = visor->findChild<QWidget *>(QStringLiteral("cmdImprimir"))->isEnabled();
        visor->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();

    ResultSet nota = db->main.query(QStringLiteral("SELECT Serie, Codigo FROM Albaranes_F"));
    ASSERT_TRUE(nota.next()) << prueba->dialogos.texts().join(u'|').toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("Hiper Dinosol Telde, S.L."))) << "the viewer shows the stored note";
    EXPECT_TRUE(imprimible);
    ASSERT_EQ(estado.size(), 1);
    EXPECT_EQ(estado.first().first().toString(),
              QStringLiteral("Albarán %1/%2 grabado.").arg(nota.integer(QStringLiteral("Serie"))).arg(nota.integer(QStringLiteral("Codigo"))));
    EXPECT_TRUE(prueba->dialogos.texts().isEmpty()) << prueba->dialogos.texts().join(u'|').toStdString();

    // The choice is the user's for delivery notes: the next window opens on it, an invoice window does not.
    abrir();
    EXPECT_EQ(salida()->currentText(), QStringLiteral("Pantalla"));
    abrir(TipoDoc::Factura);
    EXPECT_EQ(salida()->currentText(), QStringLiteral("Impresora predeterminada"));
}

INSTANTIATE_ON_BOTH_ENGINES(ImpresionVentanaTest);

} // namespace
