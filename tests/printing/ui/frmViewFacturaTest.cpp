/*
 * Opens the invoice from the golden case "invoice" in frmView, with its lines repeated, to check
 * the opening zoom, the page count, PDF export and printing to a printer that is missing. A
 * disabled capture test saves an image of a one-copy invoice to a folder.
 */
#include "printing/CasoInforme.h"
#include "printing/ui/frmView.h"
#include "support/ScriptedDialogService.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The invoice template of the golden case "invoice" in the viewer, its lines repeated `veces`.
std::unique_ptr<frmView> factura(ScriptedDialogService &dialogos, int veces)
{
    // The case supplies the template, its data and its print date, and the data is replaced below.
    CasoInforme caso(QStringLiteral("invoice"));
    const ReportDataSource &lineas = *caso.plantilla.data();
    auto repetidas = std::make_shared<RowDataSource>(lineas.fields());
    // The whole list of lines is copied `veces` times in its original order, keeping the source's
    // field list and column order.
    for (int vez = 0; vez < veces; ++vez)
        for (int fila = 0; fila < lineas.rowCount(); ++fila) {
            QVariantList valores;
            for (const QString &campo : lineas.fields())
                valores << lineas.value(fila, campo);
            repetidas->addRow(valores);
        }
    caso.plantilla.setData(repetidas);
    auto ventana = std::make_unique<frmView>(caso.plantilla, dialogos, caso.fechaImpresion);
    ventana->resize(1000, 900);
    ventana->show();
    if (ventana->cargando())
        EXPECT_TRUE(QSignalSpy(ventana.get(), &frmView::informeCargado).wait(10000));
    return ventana;
}

TEST(frmViewFacturaTest, UnaFacturaAbreAlCientoVeinteYSuPdfTieneSusPaginas)
{
    ScriptedDialogService dialogos;
    // Twelve copies of the lines are enough to fill exactly two pages, as checked below.
    const auto ventana = factura(dialogos, 12);
    EXPECT_EQ(ventana->Zoom(), 120);
    EXPECT_EQ(ventana->findChild<QComboBox *>(QStringLiteral("cboZoom"))->currentText(), QStringLiteral("120 %"));
    ASSERT_EQ(ventana->documento().pageCount(), 2);

    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("factura.pdf"));
    // Scripted before the click so the save dialog the export opens returns this path.
    dialogos.answerFile(fichero);
    QTest::mouseClick(ventana->findChild<QToolButton *>(QStringLiteral("cmdExportar")), Qt::LeftButton);
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {fichero});
    // waitForFinished is false when pdfinfo cannot be started, hence the hint to install it.
    ASSERT_TRUE(pdfinfo.waitForFinished()) << "pdfinfo no está instalado (scripts/deps.sh)";
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));

    // No printer by this name exists here, so the warning names it and offers PDF export instead.
    ventana->setImpresora(QStringLiteral("Facturas Mostrador"));
    QTest::mouseClick(ventana->findChild<QToolButton *>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
    EXPECT_EQ(dialogos.lastText(),
              QStringLiteral("No se encuentra la impresora \"Facturas Mostrador\". Elija otra impresora o exporte el informe a PDF."));
}

// Not a check: draws an invoice in the viewer into the folder named by ZELVORIN_CAPTURAS.
TEST(Capturas, DISABLED_VisorConUnaFactura)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ScriptedDialogService dialogos;
    const auto ventana = factura(dialogos, 1);
    EXPECT_TRUE(ventana->grab().save(carpeta + QStringLiteral("/report-viewer.png")));
}

}
