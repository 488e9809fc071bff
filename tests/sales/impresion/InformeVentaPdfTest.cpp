/*
 * Renders sale documents through InformeVenta and ReportRenderer, writes them as PDF and reads
 * them back with the pdfinfo and pdftotext tools. The tests then check the printed text: what a
 * full invoice must show, both due dates of a 30/60 form, an export's legal mention, page breaks
 * on a long invoice, the pending note, and each document kind's title. pdf() must run before its
 * fields are read, and each call replaces what the previous call left.
 */
#include "sales/impresion/FacturaDePrueba.h"

#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "sales/impresion/InformeVenta.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString ejecutar(const QString &programa, const QStringList &argumentos)
{
    // waitForFinished returns false on timeout or when the program could not start, which is how a
    // missing tool shows up.
    QProcess proceso;
    proceso.start(programa, argumentos);
    EXPECT_TRUE(proceso.waitForFinished()) << programa.toStdString() << " no está instalado (scripts/deps.sh)";
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    // The output is returned even after a failure, so the caller's checks still run and add their
    // own messages.
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The invoice template of resources/Rpt, rendered and written as PDF, then read back as its page
// count and its text.
class InformeVentaPdfTest : public FacturaDePrueba
{
protected:
    void pdf(const ClaveVenta &clave, bool pendiente = false)
    {
        const ReportDocument paginas = ReportRenderer(QDate(2026, 12, 13)).render(InformeVenta::Preparar(db->main, *empresa, clave, pendiente));
        // The file name is the same on every call, so a second pdf() in one test overwrites the
        // first file.
        const QString fichero = carpeta.filePath(QStringLiteral("documento.pdf"));
        ReportPainter::writePdf(paginas, fichero);
        const QString info = ejecutar(QStringLiteral("pdfinfo"), {fichero});
        const QRegularExpressionMatch cuantas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        // If pdfinfo prints no Pages line, paginasPdf is 0, and the page-count checks fail instead
        // of passing.
        paginasPdf = cuantas.hasMatch() ? cuantas.captured(1).toInt() : 0;
        // The painter's font joins "fi" into one ligature glyph; compatibility normalisation reads it back.
        texto = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fichero, QStringLiteral("-")})
                    .normalized(QString::NormalizationForm_KC);
        // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece after
        // the last one, leaving one entry per page.
        hojas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }

    QTemporaryDir carpeta;
    int paginasPdf = 0;
    QString texto;
    QStringList hojas;
};

TEST_P(InformeVentaPdfTest, LaFacturaLlevaLoQueLaLeyPideDeUnaFacturaCompleta)
{
    pdf(grabarFactura());
    EXPECT_EQ(paginasPdf, 1);
    const QStringList exigido{
        QStringLiteral("FACTURA"), QStringLiteral("2/1"), QStringLiteral("13/12/2026"),                   // number, series and date
        NombreEmpresa, QStringLiteral("NIF: B35123456"), QStringLiteral("C/ León y Castillo, 221"),      // issuer
        QStringLiteral("35005 Las Palmas de Gran Canaria (Las Palmas)"),
        QStringLiteral("Comercial Teide, S.L."), QStringLiteral("NIF: B38000001"), QStringLiteral("C/ Castillo, 12"),   // recipient
        QStringLiteral("38001 Santa Cruz de Tenerife"),
        QStringLiteral("Gofio de millo 'El Molino' 1 kg"), QStringLiteral("2,200"), QStringLiteral("22,00"),   // description, unit price
        QStringLiteral("9,990"), QStringLiteral("10,00"), QStringLiteral("26,97"),                        // a discount
        QStringLiteral("Entregado en mano"),
        QStringLiteral("32,00"), QStringLiteral("7,00 %"), QStringLiteral("2,24"),                        // base, rate and quota per rate
        QStringLiteral("3,00 %"), QStringLiteral("0,81"),
        QStringLiteral("58,97"), QStringLiteral("Cuota IGIC"), QStringLiteral("3,05"), QStringLiteral("62,02"),   // totals
        QStringLiteral("Recibo a 30 días"), QStringLiteral("Página 1 de 1")};
    for (const QString &parte : exigido)
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // A taxed invoice's MencionLegal is empty, so no exemption text may appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("exenta"))) << texto.toStdString();
}

// The due dates' subreport grows with its rows: a 30/60 invoice prints both under the totals.
TEST_P(InformeVentaPdfTest, UnaFactura30_60ImprimeSusDosVencimientos)
{
    // This test sets no payment days for the customer, so the dates stay at 30 and 60 days on, and
    // 62.02 halves evenly into 31.01 twice.
    factura.cabecera.formaPago = FormaPago3060;
    pdf(grabarFactura());
    EXPECT_EQ(paginasPdf, 1);
    for (const char *vencimiento : {"12/01/2027", "11/02/2027"}) {
        // -layout keeps each due-date row on one line, so date, form and amount are matched as one
        // row with any spacing between columns.
        const QRegularExpression fila(QStringLiteral("%1\\s+Transferencia 30/60\\s+31,01").arg(QLatin1String(vencimiento)));
        EXPECT_TRUE(texto.contains(fila)) << vencimiento << "\n" << texto.toStdString();
    }
}

TEST_P(InformeVentaPdfTest, UnaExportacionLlevaSuMencionLegalYNingunaCuota)
{
    pdf(grabarFactura(RegimenImpuesto::Exportacion));
    EXPECT_TRUE(texto.contains(QStringLiteral("Exportación exenta del IGIC (artículo 11 de la Ley 20/1991)."))) << texto.toStdString();
    // Under export the lines print a 0 % rate, and the 7 % of the taxed invoice must not appear.
    EXPECT_TRUE(texto.contains(QStringLiteral("0,00 %"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("7,00 %"))) << texto.toStdString();
}

TEST_P(InformeVentaPdfTest, UnaFacturaLargaRepiteCabeceraEnCadaPaginaYTotalizaAlFinal)
{
    // Seventy one-unit lines at 1.00 with type 1 push the rows past a single page.
    for (int n = 1; n <= 70; ++n)
        factura.lineas.append(VentaDePrueba::articulo(100 + n, QStringLiteral("Artículo de relleno %1").arg(n), 1, 1, 1));
    pdf(grabarFactura());
    ASSERT_EQ(paginasPdf, 2);
    ASSERT_EQ(hojas.size(), 2);
    for (const QString &hoja : hojas) {
        EXPECT_TRUE(hoja.contains(QStringLiteral("NIF: B38000001")));
        EXPECT_TRUE(hoja.contains(QStringLiteral("2/1")));
    }
    EXPECT_TRUE(hojas[0].contains(QStringLiteral("Página 1 de 2")));
    // The totals block prints only on the last page.
    EXPECT_FALSE(hojas[0].contains(QStringLiteral("TOTAL (EUR)")));
    EXPECT_TRUE(hojas[1].contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(hojas[1].contains(QStringLiteral("Artículo de relleno 70")));
    // 32 + 70 at 7 % is 7.14, 26.97 at 3 % is 0.81: 128.97 + 7.95.
    EXPECT_TRUE(hojas[1].contains(QStringLiteral("136,92"))) << hojas[1].toStdString();
}

TEST_P(InformeVentaPdfTest, LaNotaDePendienteNoLlevaPrecios)
{
    pdf(grabarFactura(), true);
    EXPECT_EQ(paginasPdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("PENDIENTE DE ENTREGA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mojo picón 250 ml")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Gofio")));
    // The text 5,00 also matches the three-decimal price 5,000, so neither form of the pending
    // line's price may appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("5,00"))) << texto.toStdString();
}

TEST_P(InformeVentaPdfTest, CadaTipoSaleEnSuPlantillaConSuTitulo)
{
    const struct
    {
        int tipoDoc;
        int operacion;
        QStringList contiene;
        QStringList noContiene;
    } casos[] = {
        {TipoDoc::AlbaranFacturable, OperacionVenta::Venta, {"ALBARÁN", "Entregar en", "Recibí conforme", "62,02"}, {"Vencimiento"}},
        {TipoDoc::Presupuesto, OperacionVenta::Venta, {"PRESUPUESTO", "62,02"}, {"Vencimiento", "Recibí"}},
        {TipoDoc::Proforma, OperacionVenta::Venta, {"FACTURA PROFORMA", "Vencimiento"}, {}},
        {TipoDoc::Factura, OperacionVenta::Abono, {"FACTURA RECTIFICATIVA", "Rectifica la factura 2/77"}, {}},
    };
    // Each case overwrites the document kind and the operation. refCliente 77 is set for all
    // cases, though only the credit note prints it, as series 2, document 77.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.contiene.first().toStdString());
        factura.tipoDoc = caso.tipoDoc;
        factura.cabecera.tipo = caso.operacion;
        factura.cabecera.refCliente = 77;
        // Each case saves and renders again, so texto holds only this case's PDF.
        pdf(grabarFactura());
        for (const QString &parte : caso.contiene)
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
        for (const QString &parte : caso.noContiene)
            EXPECT_FALSE(texto.contains(parte)) << parte.toStdString();
    }
}

// Runs each test above on both engines.
INSTANTIATE_ON_BOTH_ENGINES(InformeVentaPdfTest);

}
