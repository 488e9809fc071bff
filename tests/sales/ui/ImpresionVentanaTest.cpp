#include "sales/ui/VentanaVentasTest.h"

#include "printing/ui/frmView.h"
#include "sales/documento/TiposDocumento.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {

// Where a document goes once F9 stored it: the clerk's choice of the viewer or a printer,
// remembered for the user and the kind of document.
class ImpresionVentanaTest : public VentanaVentasTest
{
protected:
    QComboBox *salida() const { return ventana->findChild<QComboBox *>(QStringLiteral("cboImpresion")); }

    // Opens the lines' context menu as the menu key does and chooses the entry with that text.
    void menuLineas(const QString &entrada)
    {
        auto *lineas = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        lineas->setFocus();
        lineas->setCurrentIndex(lineas->model()->index(0, 0));
        alAparecer([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
                   [entrada](QWidget *ventana) {
                       auto *menu = static_cast<QMenu *>(ventana);
                       for (QAction *accion : menu->actions())
                           if (accion->text() == entrada)
                               menu->setActiveAction(accion);
                       QTest::keyClick(menu, Qt::Key_Return);
                   });
        // The platform turns the menu key into this event; the offscreen one does not.
        QContextMenuEvent tecla(QContextMenuEvent::Keyboard, lineas->visualRect(lineas->currentIndex()).center());
        QCoreApplication::sendEvent(lineas->viewport(), &tecla);
        QCoreApplication::processEvents();
    }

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

// The lines as the grid shows them go to a spreadsheet from the grid's own menu, as CSV or XLSX
// after the name chosen.
TEST_P(ImpresionVentanaTest, TheLinesExportToCsvAndXlsxFromTheirMenu)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    const QString articulo = celda(0, ColumnasFacturacion::Descripcion);
    ASSERT_FALSE(articulo.isEmpty());

    const QString csv = dir.filePath(QStringLiteral("lineas.csv"));
    prueba->dialogos.answerFile(csv);
    menuLineas(QStringLiteral("Exportar a Excel o CSV..."));
    QFile texto(csv);
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly)) << prueba->dialogos.texts().join(u'|').toStdString();
    const QStringList filas = QString::fromUtf8(texto.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(filas.size(), 2) << "the header and the one line";
    EXPECT_TRUE(filas[1].contains(articulo)) << filas[1].toStdString();

    const QString xlsx = dir.filePath(QStringLiteral("lineas.xlsx"));
    prueba->dialogos.answerFile(xlsx);
    menuLineas(QStringLiteral("Exportar a Excel o CSV..."));
    QFile libro(xlsx);
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    EXPECT_EQ(libro.read(2), QByteArray("PK"));
}

INSTANTIATE_ON_BOTH_ENGINES(ImpresionVentanaTest);

} // namespace
