#include "sales/ui/DocumentosGuardadosDePrueba.h"
#include "sales/ui/VentanaVentasTest.h"

#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QComboBox>
#include <QDir>

namespace {

using CapturasVentas = VentanaVentasTest;

// Not a check: draws a delivery note with its lines, totals and the tariffs shown while the price
// is typed, into the folder named by ZELVORIN_CAPTURAS. It runs only when asked for:
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/sales_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Capturas*'
TEST_P(CapturasVentas, DISABLED_AlbaranConLineasYTarifas)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    empresa->setParametro(QStringLiteral("FactExt_MostrarTarifasPvp"), true);
    empresa->setParametro(QStringLiteral("DeclaraIgic"), true);
    empresa->setParametro(QStringLiteral("FactExt_VerPvpConIgic"), true);

    // The lot column too, for the lot the picker takes.
    SettingsStore(AppPaths::userSettingsPath()).setValue(QStringLiteral("Usuario5/FacturacionCfgColumns"), QStringLiteral("7"));
    abrir().resize(1180, 820);
    empezar();
    alAbrirse(QStringLiteral("frmLotes"), [](QWidget *lotes) { QTest::keyClick(lotes->findChild<QTableView *>(), Qt::Key_Return); });
    for (const QStringList &linea : {QStringList{"1001", "2", "4", ""}, QStringList{"1002", "5", ""}, QStringList{"1003", "2", ""}})
        for (const QString &texto : linea)
            teclear(texto);
    QApplication::setActiveWindow(ventana.get());
    alAbrirse(QStringLiteral("frmComentario"), [](QWidget *editor) {
        QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("txtComentario")), QStringLiteral("Entregar antes de las 9"));
        QTest::keyClick(editor->findChild<QWidget *>(QStringLiteral("cmdAceptar")), Qt::Key_Space);
    });
    atajo(Qt::Key_M);   // Co&mentario
    QApplication::setActiveWindow(ventana.get());
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("6"));
    ASSERT_EQ(foco(), QStringLiteral("txtPvp"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("sales-lines.png"))));
}

// The viewer that F9 opens when the clerk prints on screen, at 1024 x 768.
TEST_P(CapturasVentas, DISABLED_VistaPreviaTrasF9)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    abrir();
    auto *salida = ventana->findChild<QComboBox *>(QStringLiteral("cboImpresion"));
    salida->setFocus();
    QTest::keyClick(salida, Qt::Key_Home);
    empezar();
    for (const QString &texto : {QStringLiteral("1002"), QStringLiteral("5"), QStringLiteral("1004"), QStringLiteral("3")})
        teclear(texto);
    bool guardada = false;
    alAbrirse(QStringLiteral("frmView"), [&](QWidget *visor) {
        visor->resize(1024, 768);
        QCoreApplication::processEvents();
        guardada = visor->grab().save(QDir(carpeta).filePath(QStringLiteral("preview-after-f9.png")));
        visor->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(guardada);
}

INSTANTIATE_TEST_SUITE_P(SQLite, CapturasVentas, ::testing::Values(Engine::SQLite), engineName);

using CapturasDocumentos = DocumentosGuardadosTest;

// Not a check: draws the document list at 1024x768 with the stored documents of every kind, into
// the folder named by ZELVORIN_CAPTURAS (run as above).
TEST_P(CapturasDocumentos, DISABLED_ListaDeDocumentos)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Invoices keep their numbers in date order: the new ones come after the fixture's.
    for (int dia = 10; dia <= 15; ++dia)
        grabar(dia % 2 == 1 ? TipoDoc::Factura : TipoDoc::Presupuesto, dia % 3 == 0 ? HiperDino : LasArenas, QDate(2026, 12, dia));
    abrirLista(0).resize(1024, 768);
    ASSERT_EQ(filas(), 9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lista->grab().save(QDir(carpeta).filePath(QStringLiteral("document-list.png"))));
}

INSTANTIATE_TEST_SUITE_P(SQLite, CapturasDocumentos, ::testing::Values(Engine::SQLite), engineName);

} // namespace
