#include "receipts/ui/VentanaEntradasTest.h"

#include <QDir>

namespace {

using CapturasEntradas = VentanaEntradasTest;

// A receipt of several lines, one with its lot, as the warehouse types it, saved into the folder
// named by ZELVORIN_CAPTURAS. It runs only when asked for:
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/receipts_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Capturas*'
TEST_P(CapturasEntradas, DISABLED_EntradaConLote)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    abrir().resize(1180, 760);
    empezar(QStringLiteral("ALB-2612"));
    // The lot column is one of the user's optional columns.
    for (int columna : {6, 7})
        ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->setColumnHidden(columna, false);
    lineaConLote();
    lineaSuelta();
    linea({QStringLiteral("8410000001001"), QString(), QStringLiteral("4"), QStringLiteral("4,15"), QString()});
    // The third line takes a lot of its own.
    alPedirLote(QStringLiteral("L-2612"), QStringLiteral("15/01/2028"));
    teclear(QString());
    ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->resizeColumnsToContents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("receipt-window.png"))));
}

// The same kind of receipt with a header discount and inside expenses, seen at its net costs (F6).
TEST_P(CapturasEntradas, DISABLED_CostesNetos)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    abrir().resize(1180, 760);
    empezar(QStringLiteral("FRA-2613"));
    lineaConLote();
    lineaSuelta();
    for (const auto &[campo, valor] : {std::pair{"txtDescuento", "5"}, std::pair{"txtGDF", "3,50"}}) {
        static_cast<QLineEdit *>(control(campo))->clear();
        control(campo)->setFocus();
        teclear(QString::fromLatin1(valor));
    }
    control("txtCodigo")->setFocus();
    QTest::keyClick(enfocado(), Qt::Key_F6);
    ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->resizeColumnsToContents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("receipt-costs.png"))));
}

INSTANTIATE_TEST_SUITE_P(SQLite, CapturasEntradas, ::testing::Values(Engine::SQLite), engineName);

} // namespace
