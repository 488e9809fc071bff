/*
 * Tests frmView on grid lists built by CRPrintGrid. The fixture's listado makes the model and
 * template, abrir opens the window with a fixed date, esperarCarga waits for informeCargado while
 * a load is running, and hijo finds named child widgets. Tests cover the opening zoom, page label
 * and navigation, PDF and sheet export, and that a model is read while opening. They also cover
 * the print dialog flow, a document already rendered, and the loading panel for quick and slow
 * reports. DatosRetenidos holds back a render so the panel can be seen.
 */
#include "printing/ui/frmView.h"
#include "printing/CRPrintGrid.h"
#include "printing/ListadoDePrueba.h"
#include "printing/ModelDataSource.h"
#include "support/ScriptedDialogService.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Rows that are only handed over once the test lets them go: a report that renders slowly.
class DatosRetenidos : public RowDataSource
{
public:
    explicit DatosRetenidos(const RowDataSource &datos) : RowDataSource(datos) {}
    int rowCount() const override
    {
        // exchange returns the old flag, so only the first call waits on the semaphore, which
        // starts at zero until soltar releases it; later calls return at once.
        if (!m_soltados.exchange(true))
            m_soltar.acquire();
        return RowDataSource::rowCount();
    }
    void soltar() { m_soltar.release(); }

private:
    // Both are mutable because they change inside the const rowCount.
    mutable QSemaphore m_soltar;
    mutable std::atomic<bool> m_soltados = false;
};

class frmViewTest : public ::testing::Test
{
protected:
    // A grid list of this many rows, ready to show.
    ReportTemplate listado(int filas)
    {
        QList<QVariantList> valores;
        for (int i = 0; i < filas; ++i)
            valores.append({i + 1, QStringLiteral("Artículo %1").arg(i + 1)});
        // Kept in the fixture so the model outlives the grid built here and can be reused by a
        // test, as the sheet export does.
        modelo = modeloRejilla({QStringLiteral("Código"), QStringLiteral("Descripción")}, valores);
        CRPrintGrid rejilla;
        rejilla.setReportSource(modelo.get());
        rejilla.Titulo = QStringLiteral("Artículos");
        std::optional<ReportTemplate> informe = rejilla.Preparar(plantillaListado());
        EXPECT_TRUE(informe) << rejilla.ultimoError().toStdString();
        return *informe;
    }

    frmView *abrir(ReportTemplate informe)
    {
        // Assigning a new window destroys any window opened before.
        ventana = std::make_unique<frmView>(std::move(informe), dialogos, QDate(2026, 12, 13));
        ventana->show();
        return ventana.get();
    }

    void esperarCarga()
    {
        // The wait is only made while loading, since a spy made after informeCargado was sent
        // would never see it.
        if (ventana->cargando()) {
            QSignalSpy cargado(ventana.get(), &frmView::informeCargado);
            ASSERT_TRUE(cargado.wait(10000));
        }
    }

    template <typename T = QWidget>
    T *hijo(const char *nombre) const
    {
        T *encontrado = ventana->findChild<T *>(QString::fromLatin1(nombre));
        // EXPECT, because a value is returned; a missing child is reported by name and comes back
        // as null.
        EXPECT_NE(encontrado, nullptr) << nombre;
        return encontrado;
    }

    std::unique_ptr<QStandardItemModel> modelo;
    ScriptedDialogService dialogos;
    std::unique_ptr<frmView> ventana;
};

TEST_F(frmViewTest, AbreAlCientoVeinteConTituloYPaginas)
{
    abrir(listado(200));
    esperarCarga();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Zelvorin - Visor de Reportes"));
    EXPECT_EQ(ventana->Zoom(), 120);
    EXPECT_EQ(hijo<QComboBox>("cboZoom")->currentText(), QStringLiteral("120 %"));
    ASSERT_GT(ventana->documento().pageCount(), 1);
    // The label shows the current page counted from 1, then the page total.
    EXPECT_EQ(hijo<QLabel>("lblPagina")->text(), QStringLiteral("1 / %1").arg(ventana->documento().pageCount()));

    // At 120 % a twip is 1.2 / 15 of a logical pixel.
    const QSize pagina = ventana->documento().pages.first().size;
    // An A4 page 11906 twips wide at 96 dpi is 11906 * 1.2 * 96 / 1440 = 952.48 pixels; one pixel
    // of rounding is allowed.
    EXPECT_NEAR(hijo<QLabel>("imagenPagina")->pixmap().deviceIndependentSize().width(),
                pagina.width() * 1.2 * ventana->logicalDpiX() / 1440.0, 1.0);

    QTest::mouseClick(hijo<QToolButton>("cmdUltima"), Qt::LeftButton);
    EXPECT_EQ(ventana->paginaActual(), ventana->documento().pageCount() - 1);
    // Next on the last page stays on the last page.
    QTest::mouseClick(hijo<QToolButton>("cmdSiguiente"), Qt::LeftButton);
    EXPECT_EQ(ventana->paginaActual(), ventana->documento().pageCount() - 1);
    QTest::mouseClick(hijo<QToolButton>("cmdPrimera"), Qt::LeftButton);
    EXPECT_EQ(ventana->paginaActual(), 0);
}

TEST_F(frmViewTest, ExportaUnPdfConTantasPaginasComoElInforme)
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("listado.pdf"));
    abrir(listado(200));
    esperarCarga();
    dialogos.answerFile(fichero);
    QTest::mouseClick(hijo<QToolButton>("cmdExportar"), Qt::LeftButton);
    EXPECT_EQ(dialogos.count(), 1) << dialogos.lastText().toStdString();

    QFile pdf(fichero);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray contenido = pdf.readAll();
    EXPECT_TRUE(contenido.startsWith("%PDF"));
    ASSERT_GT(ventana->documento().pageCount(), 1);
    // Latin-1 maps each byte to one character, so binary streams do not upset the search. The
    // pattern counts page objects and leaves out the /Pages tree node.
    const qsizetype paginas = QString::fromLatin1(contenido).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")));
    EXPECT_EQ(paginas, ventana->documento().pageCount());
}

TEST_F(frmViewTest, ExportaLaHojaSoloCuandoTieneUnListado)
{
    abrir(listado(3));
    esperarCarga();
    // Without a sheet set on the window, the sheet export button stays hidden.
    EXPECT_TRUE(hijo<QToolButton>("cmdExportarHoja")->isHidden());

    CRPrintGrid rejilla;
    rejilla.setReportSource(modelo.get());
    const std::optional<ListadoRejilla> hoja = rejilla.Listado();
    ASSERT_TRUE(hoja);
    ventana->setHoja(*hoja);
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("hoja.csv"));
    dialogos.answerFile(fichero);
    QTest::mouseClick(hijo<QToolButton>("cmdExportarHoja"), Qt::LeftButton);
    QFile csv(fichero);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The sheet came from the same three-row model, so its last CSV line is row 3 with a CRLF
    // ending.
    EXPECT_TRUE(csv.readAll().endsWith(QStringLiteral("3,Artículo 3\r\n").toUtf8()));
}

TEST_F(frmViewTest, UnModeloSeLeeAntesDeQueElInformeSalgaDeSuHilo)
{
    ReportTemplate informe = listado(150);
    // The list's own fields, read live from a model the window's owner may change at once.
    auto vivo = modeloRejilla({QStringLiteral("col0"), QStringLiteral("col1")}, {});
    vivo->insertRows(0, 150);
    for (int i = 0; i < 150; ++i) {
        vivo->setData(vivo->index(i, 0), i + 1);
        vivo->setData(vivo->index(i, 1), QStringLiteral("Vivo %1").arg(i + 1));
    }
    informe.setData(std::make_shared<ModelDataSource>(vivo.get()));
    abrir(std::move(informe));
    // The model is destroyed before loading ends. Finding "Vivo 150" in the pages shows the window
    // took every row while it was opening.
    vivo.reset();
    esperarCarga();
    ASSERT_GT(ventana->documento().pageCount(), 0);
    EXPECT_TRUE(ventana->documento().dump().contains(QStringLiteral("\"Vivo 150\"")));
}

// The print button opens the print dialog on the printer and copies proposed; what the dialog
// settles is what prints, and a cancelled dialog prints nothing.
TEST_F(frmViewTest, ImprimirPasaPorElDialogoDeImpresion)
{
    abrir(listado(3));
    esperarCarga();
    ventana->setImpresora(QStringLiteral("Almacén 2"));
    ventana->setCopias(3);
    QTest::mouseClick(hijo<QToolButton>("cmdImprimir"), Qt::LeftButton);
    // The print dialog, then a warning that the proposed printer cannot be found.
    ASSERT_EQ(dialogos.count(), 2);
    const ScriptedDialogService::Shown &dialogo = dialogos.shown().first();
    EXPECT_EQ(dialogo.kind, ScriptedDialogService::Shown::Kind::Print);
    EXPECT_EQ(dialogo.printJob.printer, QStringLiteral("Almacén 2"));
    EXPECT_EQ(dialogo.printJob.copies, 3);
    EXPECT_EQ(dialogo.pageCount, ventana->documento().pageCount());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se encuentra la impresora \"Almacén 2\". Elija otra impresora o exporte el informe a PDF."));
    EXPECT_EQ(dialogos.shown().last().icon, DialogIcon::Warning);

    dialogos.clear();
    // The printer chosen in the dialog wins over the one proposed, so the warning names "Oficina".
    dialogos.answerPrint(PrintJob{.printer = QStringLiteral("Oficina"), .copies = 1});
    QTest::mouseClick(hijo<QToolButton>("cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se encuentra la impresora \"Oficina\". Elija otra impresora o exporte el informe a PDF."));

    dialogos.clear();
    // nullopt stands for a cancelled dialog; the dialog itself is the only one counted.
    dialogos.answerPrint(std::nullopt);
    QTest::mouseClick(hijo<QToolButton>("cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(dialogos.count(), 1) << "a cancelled dialog prints nothing and says nothing";

    if (QPrinterInfo::defaultPrinter().isNull()) {
        // An empty name falls back to the default printer, and since there is none, the no-printer
        // message appears.
        ventana->setImpresora({});
        QTest::mouseClick(hijo<QToolButton>("cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(dialogos.lastText(), QStringLiteral("No hay ninguna impresora instalada en este equipo. Instale una impresora o exporte el informe a PDF."));
    }
}

// A document already rendered, such as one just stored, shows at once: nothing loads.
TEST_F(frmViewTest, UnDocumentoYaPintadoSeVeSinCargar)
{
    ReportDocument paginas;
    // Two A4 pages in twips with no items.
    paginas.pages = {ReportPage{QSize(11906, 16838), {}}, ReportPage{QSize(11906, 16838), {}}};
    // This constructor takes finished pages and a title, with no print date, so nothing has to
    // render.
    ventana = std::make_unique<frmView>(paginas, QStringLiteral("Albarán 2/37"), dialogos);
    ventana->show();
    EXPECT_FALSE(ventana->cargando());
    EXPECT_EQ(hijo<QLabel>("lblPagina")->text(), QStringLiteral("1 / 2"));
    EXPECT_TRUE(hijo<QToolButton>("cmdImprimir")->isEnabled());
}

TEST_F(frmViewTest, UnInformeRapidoNoEnseñaElPanelDeCarga)
{
    abrir(listado(3));
    esperarCarga();
    // The loading panel stays hidden, and every progress square keeps its white, unlit style.
    EXPECT_TRUE(hijo("Picture1")->isHidden());
    for (QLabel *cuadro : ventana->findChildren<QLabel *>(QStringLiteral("lblPregreso")))
        EXPECT_TRUE(cuadro->styleSheet().contains(QStringLiteral("#ffffff"))) << "a square was lit";
}

TEST_F(frmViewTest, UnInformeLentoEnseñaElPanelHastaQueTermina)
{
    ReportTemplate informe = listado(3);
    // Wraps the list's own rows so the render blocks on its first rowCount until soltar.
    auto retenidos = std::make_shared<DatosRetenidos>(static_cast<const RowDataSource &>(*informe.data()));
    informe.setData(retenidos);
    abrir(std::move(informe));

    // The panel must appear within two seconds while the rows are held back; during that time
    // export is disabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hijo("Picture1")->isHidden(); }, 2000));
    EXPECT_TRUE(ventana->cargando());
    EXPECT_FALSE(hijo<QToolButton>("cmdExportar")->isEnabled());
    retenidos->soltar();
    esperarCarga();
    EXPECT_TRUE(hijo("Picture1")->isHidden());
    // Three rows fit on one page once the render is allowed to finish.
    EXPECT_EQ(ventana->documento().pageCount(), 1);
}

}
