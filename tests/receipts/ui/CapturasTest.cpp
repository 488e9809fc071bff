#include "receipts/ui/VentanaEntradasTest.h"

#include "printing/ui/frmView.h"
#include "receipts/impresion/InformeEntrada.h"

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

// A receipt typed and confirmed with F9, then printed in its full format in the report viewer.
TEST_P(CapturasEntradas, DISABLED_EntradaImpresa)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/impresion/datos.json"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
    db->main.execute(QStringLiteral("UPDATE Empresas SET CIF = ?, Direccion = ?, CodPostal = ?, Poblacion = ?, Provincia = ? WHERE Codigo = 1"),
                     {QStringLiteral("B35999001"), QStringLiteral("C/ Diderot, 14"), QStringLiteral("35010"),
                      QStringLiteral("Las Palmas de Gran Canaria"), QStringLiteral("Las Palmas")});
    ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    abrir();
    empezar(QStringLiteral("ALB-2614"));
    lineaConLote();
    lineaSuelta();
    QTest::keyClick(enfocado(), Qt::Key_F9);
    const ClaveEntrada clave{1, 2026, 1, 1};
    const ReportDocument paginas = InformeEntrada::Paginas(db->main, *empresa, clave, 2, prueba->reloj.today());
    frmView visor(paginas, InformeEntrada::Titulo(clave), prueba->dialogos);
    visor.resize(1240, 760);
    // The whole width of the landscape page.
    visor.setZoom(85);
    visor.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(visor.grab().save(QDir(carpeta).filePath(QStringLiteral("receipt-print.png"))));
}

INSTANTIATE_TEST_SUITE_P(SQLite, CapturasEntradas, ::testing::Values(Engine::SQLite), engineName);

} // namespace
