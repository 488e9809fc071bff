/*
 * Drives the saved-documents list with the keyboard over the fixture's stored documents. It covers
 * searching by customer, writing a PDF, viewing a document, bringing one back into a sales window,
 * filtering by date, a missing template and printing to a remembered printer. textoPdf reads a
 * written PDF back as text. ventanaAbierta finds windows that the list opens by itself, which the
 * test never gets a pointer to.
 */
#include "sales/ui/DocumentosGuardadosDePrueba.h"

#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PreferenciasImpresion.h"
#include "printing/ui/frmView.h"
#include "components/context/clsUsuario.h"
#include "sales/consulta/ModeloDocumentosVenta.h"

#include <QProcess>

namespace {

using DocumentosVentaTest = DocumentosGuardadosTest;

// Runs pdftotext with -layout, which keeps the columns, and with "-" as the output, which sends
// the text to standard output for this process to read. If the tool does not finish, the
// expectation fails and whatever output exists, possibly none, is returned.
QString textoPdf(const QString &fichero)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fichero, QStringLiteral("-")});
    EXPECT_TRUE(proceso.waitForFinished()) << "pdftotext no está instalado (scripts/deps.sh)";
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Returns the first visible top-level widget that qobject_cast accepts as Ventana, or nullptr.
// Hidden windows of that class are skipped.
template <typename Ventana>
Ventana *ventanaAbierta()
{
    for (QWidget *ventana : QApplication::topLevelWidgets())
        if (auto *buscada = qobject_cast<Ventana *>(ventana); buscada && buscada->isVisible())
            return buscada;
    return nullptr;
}

// The reprint of invoices: the customer's name typed into the search narrows the list as it is
// typed, and the invoice found is written as PDF with PDF... (Alt+P).
TEST_P(DocumentosVentaTest, UnaFacturaGuardadaSeEncuentraPorClienteYSeImprimeEnPdf)
{
    abrirLista(TipoDoc::Factura);
    ASSERT_EQ(filas(), 2);
    // The search box starts with the focus, so the keys typed next go into it.
    ASSERT_EQ(foco(), QStringLiteral("txtBuscar"));

    // The lowercase "arenas" matches "Supermercados Las Arenas, S.L." and leaves only that
    // invoice. qWaitFor allows for a filter that is applied after the keystrokes.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("arenas"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return filas() == 1; }));
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Tipo), QStringLiteral("Factura"));
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Numero), QString::number(facturaLasArenas.codigo));
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Fecha), QStringLiteral("09/12/2026"));
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Nombre), QStringLiteral("Supermercados Las Arenas, S.L."));
    // 12 x 0,45 at 7 % and 4 x 2,10 at 3 %: 5,78 + 8,65.
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Total), QStringLiteral("14,43"));

    const QString pdf = dir.filePath(QStringLiteral("factura.pdf"));
    // The scripted save dialog answers with this path, so Alt+P writes the file there without a
    // real dialog.
    prueba->dialogos.answerFile(pdf);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // The file appears only once writing ends, so the test waits for it before counting dialogs.
    ASSERT_TRUE(QTest::qWaitFor([&pdf] { return QFile::exists(pdf); }));
    ASSERT_EQ(prueba->dialogos.count(), 1);
    EXPECT_EQ(prueba->dialogos.shown().first().kind, ScriptedDialogService::Shown::Kind::SaveFile);
    // The suggested file name is built from series 1 and the invoice's code; for code 2 it is
    // "Facturación 1-2.pdf".
    EXPECT_EQ(prueba->dialogos.shown().first().dir, QStringLiteral("Facturación 1-%1.pdf").arg(facturaLasArenas.codigo));
    const QString texto = textoPdf(pdf);
    for (const QString &parte : {QStringLiteral("FACTURA"), QStringLiteral("Supermercados Las Arenas, S.L."),
                                 QStringLiteral("1/%1").arg(facturaLasArenas.codigo), QStringLiteral("09/12/2026"),
                                 QStringLiteral("Agua mineral 1,5 l"), QStringLiteral("14,43")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // The other customer's name must be absent, which shows the PDF holds only the chosen invoice.
    EXPECT_FALSE(texto.contains(QStringLiteral("Hiper Dinosol"))) << texto.toStdString();
    EXPECT_EQ(estado(), QStringLiteral("Facturación 1/%1 escrito en %2.").arg(facturaLasArenas.codigo).arg(pdf));
}

// Every kind at once, the newest first; Down from the search to the list and Enter shows the
// document chosen in the viewer.
TEST_P(DocumentosVentaTest, IntroEnLaListaMuestraElDocumentoElegidoEnElVisor)
{
    // Kind 0 lists every kind with the newest first, so the delivery note of 10/12 comes before
    // the invoices of 09/12 and 02/12.
    abrirLista(0);
    ASSERT_EQ(filas(), 3);
    EXPECT_EQ(celdaLista(0, ModeloDocumentosVenta::Tipo), QStringLiteral("Albaran"));
    EXPECT_EQ(celdaLista(1, ModeloDocumentosVenta::Tipo), QStringLiteral("Factura"));
    // The first Down moves from the search box into the grid. The second Down selects row 1, the
    // Las Arenas invoice, which is why the viewer must show that customer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(foco(), QStringLiteral("lstDocumentos"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // The list opens the viewer as a window of its own, so the test finds it among the top-level
    // windows.
    frmView *visor = ventanaAbierta<frmView>();
    ASSERT_NE(visor, nullptr);
    // The viewer loads the report in the background, so its pages are read only once cargando() is
    // false.
    ASSERT_TRUE(QTest::qWaitFor([visor] { return !visor->cargando(); }));
    ASSERT_GE(visor->documento().pageCount(), 1);
    EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.texts().join(' ').toStdString();
    QStringList textos;
    // Gathers the text of every item on every page, so the checks do not depend on where each item
    // is placed.
    for (const ReportPage &pagina : visor->documento().pages)
        for (const PageItem &item : pagina.items)
            textos << item.text;
    EXPECT_TRUE(textos.contains(QStringLiteral("Supermercados Las Arenas, S.L."))) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("FACTURA"))) << textos.join(" | ").toStdString();
    visor->close();
}

// Abrir (Alt+A) brings the document into a sales window of its kind, as its retrieval does.
TEST_P(DocumentosVentaTest, AbrirTraeElDocumentoAUnaVentanaDeVentas)
{
    abrirLista(TipoDoc::AlbaranFacturable);
    ASSERT_EQ(filas(), 1);
    // The customer comes in as typed: the clerk leaves its delivery addresses' picker with Escape.
    alAbrirse(QStringLiteral("frmDireccionesEntrega"), [](QWidget *direcciones) { QTest::keyClick(direcciones, Qt::Key_Escape); });
    // The address-picker handler is registered before the key, because the picker opens while the
    // document is being brought in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return ventanaAbierta<frmFacturacion>() != nullptr; }));
    frmFacturacion *ventas = ventanaAbierta<frmFacturacion>();
    EXPECT_EQ(ventas->TipoDoc(), TipoDoc::AlbaranFacturable);
    // The customer field holds the bare code, 44.
    EXPECT_EQ(ventas->findChild<QLineEdit *>(QStringLiteral("txtCliente"))->text(), QString::number(LasArenas));
    const QAbstractItemModel *lineas = ventas->findChild<QTableView *>(QStringLiteral("vsLineas"))->model();
    ASSERT_GE(lineas->rowCount(), 2);
    // Collects the text of every cell, so the check holds whichever column carries the
    // description.
    QStringList descripciones;
    for (int fila = 0; fila < lineas->rowCount(); ++fila)
        for (int columna = 0; columna < lineas->columnCount(); ++columna)
            descripciones << lineas->index(fila, columna).data().toString();
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Agua mineral 1,5 l"))) << descripciones.join(" | ").toStdString();
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Gofio de millo 1 kg"))) << descripciones.join(" | ").toStdString();
    EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.texts().join(' ').toStdString();
}

// A date that is not one says why, and the list stays as it was; once right, the list follows it.
TEST_P(DocumentosVentaTest, UnaFechaMalEscritaDejaLaListaYDicePorQue)
{
    abrirLista(0);
    ASSERT_EQ(filas(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(foco(), QStringLiteral("txtDesde"));
    // 31/02/2026 is written in the right form but is not a real date.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/02/2026"));
    const QString error = QStringLiteral("La fecha «Desde» no es válida: escríbala como dd/mm/aaaa.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return estado() == error; }));
    // The error goes to the status label instead of a dialog, and the list keeps its three rows.
    EXPECT_EQ(filas(), 3);
    EXPECT_EQ(prueba->dialogos.count(), 0);

    // Ctrl+A selects the bad date so the new text replaces it. From 09/12/2026 on, only the Las
    // Arenas invoice and delivery note remain; the invoice of 02/12 drops out.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("09/12/2026"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return filas() == 2; }));
    EXPECT_EQ(estado(), QStringLiteral("2 documentos."));
}

// A template that is not in the company's folder is said, under the window's and the method's name.
TEST_P(DocumentosVentaTest, UnaPlantillaQueFaltaSeMuestraConElNombreDeLaVentana)
{
    // Points the company at a folder inside the temporary directory that holds no templates. The
    // documents still list, because they come from the database.
    empresa->setRuta(dir.filePath(QStringLiteral("sin-plantillas")));
    abrirLista(TipoDoc::Factura);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return prueba->dialogos.count() == 1; }));
    const ScriptedDialogService::Shown &mostrado = prueba->dialogos.shown().first();
    // The title names the window class and the method that failed, separated by a colon.
    EXPECT_EQ(mostrado.title, QStringLiteral("frmDocumentosVenta:ver"));
    EXPECT_EQ(mostrado.icon, DialogIcon::Critical);
    EXPECT_TRUE(mostrado.text.contains(QStringLiteral("Facturas.xml"))) << mostrado.text.toStdString();
    EXPECT_EQ(ventanaAbierta<frmView>(), nullptr);
}

// Imprimir (Alt+M) opens the print dialog on the printer the user prints invoices on; what the
// dialog settles is where it goes.
TEST_P(DocumentosVentaTest, ImprimirPasaPorElDialogoConLaImpresoraDelUsuario)
{
    {
        // The printer choice is saved under the current user's code for invoices before the list
        // opens. The block ends the settings store's life before abrirLista runs.
        SettingsStore ajustes(AppPaths::userSettingsPath());
        ASSERT_TRUE(PreferenciasImpresion(ajustes, prueba->sesion.usuario->Codigo())
                        .Guardar(TipoDoc::Factura, {PreferenciasImpresion::Dispositivo::Impresora, QStringLiteral("Mostrador"), 0}));
    }
    abrirLista(TipoDoc::Factura);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    // Two dialogs are expected: the print dialog first, preset with the saved printer, then the
    // message that no printer of that name is found.
    ASSERT_TRUE(QTest::qWaitFor([this] { return prueba->dialogos.count() == 2; })) << prueba->dialogos.texts().join(u'|').toStdString();
    const ScriptedDialogService::Shown &dialogo = prueba->dialogos.shown().first();
    EXPECT_EQ(dialogo.kind, ScriptedDialogService::Shown::Kind::Print);
    EXPECT_EQ(dialogo.printJob.printer, QStringLiteral("Mostrador"));
    EXPECT_EQ(dialogo.printJob.copies, 1);
    EXPECT_EQ(prueba->dialogos.lastText(),
              QStringLiteral("No se encuentra la impresora \"Mostrador\". Elija otra impresora o exporte el informe a PDF."));
}

INSTANTIATE_ON_BOTH_ENGINES(DocumentosVentaTest);

} // namespace
