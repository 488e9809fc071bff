/*
 * Builds a 60-row product list through CRPrintGrid, with column widths, right alignment, a sum on
 * the price column, and title, criteria and company texts. It prepares a report template from it,
 * opens that in frmView with a fixed date, waits for loading to end, and saves the window as an
 * image.
 */
#include "printing/ui/frmView.h"
#include "printing/CRPrintGrid.h"
#include "printing/ListadoDePrueba.h"
#include "platform/types/Currency.h"
#include "support/ScriptedDialogService.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Not a check: draws the viewer with a grid list into the folder named by ZELVORIN_CAPTURAS.
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/printing_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Capturas*'
TEST(Capturas, DISABLED_VisorConUnListadoDeRejilla)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    // ASSERT stops the test at once when the folder variable is unset, so nothing is written to an
    // empty path.
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(carpeta));

    const QStringList nombres = {QStringLiteral("Aceite de oliva virgen extra 1 l"), QStringLiteral("Gofio de millo 1 kg"),
                                 QStringLiteral("Queso majorero semicurado"), QStringLiteral("Mojo picón 200 g"),
                                 QStringLiteral("Agua mineral 1,5 l (pack 6)"), QStringLiteral("Plátano de Canarias cat. extra")};
    QList<QVariantList> filas;
    // Codes run 1000 to 1059, names cycle through the six above, and stock is 12 + (i*7) % 90 (i =
    // 13 gives 12 + 1 = 13). The price is 1.35 + (i % 9) * 2.4 (i = 8 gives 20.55), so values vary
    // without being random.
    for (int i = 0; i < 60; ++i)
        filas.append({1000 + i, nombres[i % nombres.size()], QStringLiteral("UD"), 12 + (i * 7) % 90,
                      QVariant::fromValue(Currency::fromDouble(1.35 + (i % 9) * 2.4))});
    const auto modelo = modeloRejilla({QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción"),
                                       QStringLiteral("Existencias"), QStringLiteral("Precio")}, filas);
    CRPrintGrid listado;
    // One width per column in the same order as the headers above.
    listado.setReportSource(modelo.get(), {{900, 3600, 500, 1400, 1400}, {}});
    // col3 and col4 are the fourth and fifth columns, stock and price; they are right-aligned, and
    // price gets a sum.
    listado.Columnas().Item(QStringLiteral("col3"))->TextAling = ReportAlignment::Right;
    listado.Columnas().Item(QStringLiteral("col4"))->TextAling = ReportAlignment::Right;
    listado.Columnas().Item(QStringLiteral("col4"))->Resumen = SummaryOperation::Sum;
    listado.Titulo = QStringLiteral("Artículos por familia");
    listado.Criterio = QStringLiteral("Familia: Alimentación");
    listado.Empresa_Codigo = 1;
    listado.Empresa_Nombre = QStringLiteral("Distribuciones Atlántico, S.L.");
    // Preparar gives an empty optional when it fails, and ultimoError then holds the reason shown
    // by the assertion.
    std::optional<ReportTemplate> informe = listado.Preparar(plantillaListado());
    ASSERT_TRUE(informe) << listado.ultimoError().toStdString();

    ScriptedDialogService dialogos;
    frmView ventana(*informe, dialogos, QDate(2026, 12, 13));
    ventana.resize(1000, 760);
    ventana.show();
    // Loading may already be over when show returns. A spy made after informeCargado was sent
    // would time out, so the wait only happens while loading.
    if (ventana.cargando())
        ASSERT_TRUE(QSignalSpy(&ventana, &frmView::informeCargado).wait(10000));
    EXPECT_TRUE(ventana.grab().save(carpeta + QStringLiteral("/grid-list-viewer.png")));
}

}
