/*
 * Draws the catalogue screenshots for the documentation instead of checking behaviour. It uses a
 * fresh SQLite database with the schema, the parameter catalogue and the demo company loaded under
 * a manual clock. It picks the first article and customer whose windows have content in every tab
 * they show. For each capture it opens frmMantenimiento on that record, switches to the named tab
 * and saves a grab as a PNG in the folder given by ZELVORIN_CAPTURAS. Any dialog message raised
 * along the way fails the run.
 */
#include "admin/DemoCompany.h"
#include "platform/schema/ParameterCatalogue.h"
#include "catalogue/MaestrosDePrueba.h"
#include "catalogue/Descripciones.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Not a check: draws the catalogue windows of the documentation on the demo company, into the
// folder named by ZELVORIN_CAPTURAS. It runs only when asked for, as the README shows:
//   ZELVORIN_CAPTURAS=docs/screenshots build/tests/catalogue_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*Capturas*'
TEST(Capturas, DISABLED_VentanasDelCatalogoSobreLaEmpresaDemo)
{
    const QString carpeta = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(carpeta.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    // mkpath also creates missing parent folders, and succeeds if the folder already exists.
    ASSERT_TRUE(QDir().mkpath(carpeta));

    TestDatabase db(Engine::SQLite);
    db.installSchema();
    // A manual clock makes the demo data that depends on the current time the same on every run.
    const ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ParameterCatalogue::install(db.main);
    DemoCompany::load(db.main, db.accounting, reloj);
    const auto empresa = empresaDePrueba(db.main, 1);
    ScriptedDialogService dialogos;

    // The first record that shows every part of its window.
    const auto primero = [&](const char *sql) {
        // Appends the dialect's limit clause and binds 1 to it, so either engine returns only the
        // first row. A null result means the demo company has no such record.
        const QVariant codigo = db.main.scalar(QString::fromLatin1(sql) + QLatin1Char(' ') + db.main.dialect().limit(), {1});
        EXPECT_FALSE(codigo.isNull()) << sql;
        return codigo.toString();
    };
    // An article with positive stock in more than one warehouse, prices in more than one tariff,
    // and at least one bar code, so its three tabs all have rows.
    const QString articulo = primero(
        "SELECT a.Codigo FROM Articulos a WHERE a.Cod_Empresa = 1 "
        "AND (SELECT COUNT(*) FROM Almacen_Articulos s WHERE s.Cod_Empresa = 1 AND s.Cod_Articulo = a.Codigo AND s.Stock_Actual > 0) > 1 "
        "AND (SELECT COUNT(*) FROM Articulos_Tarifas t WHERE t.Cod_Empresa = 1 AND t.Cod_Articulo = a.Codigo) > 1 "
        "AND EXISTS (SELECT 1 FROM Articulos_CBarras b WHERE b.Cod_Empresa = 1 AND b.Cod_Articulo = a.Codigo) ORDER BY a.Codigo");
    // A customer with a zone, a route and at least one delivery address.
    const QString cliente = primero(
        "SELECT c.Codigo FROM Clientes c WHERE c.Cod_Empresa = 1 AND c.Zona > 0 AND c.Ruta > 0 "
        "AND EXISTS (SELECT 1 FROM Clientes_Direcciones d WHERE d.Cod_Empresa = 1 AND d.Cod_Cliente = c.Codigo) ORDER BY c.Codigo");

    struct Captura
    {
        const DescripcionTabla &descripcion;
        QString codigo;
        const char *ficha;
        const char *fichero;
    };
    const Captura capturas[] = {
        {Descripciones::articulos(), articulo, "General", "articulos.png"},
        {Descripciones::articulos(), articulo, "Precios por tarifa", "articulos-precios.png"},
        {Descripciones::articulos(), articulo, "Existencias por almacén", "articulos-existencias.png"},
        {Descripciones::clientes(), cliente, "General", "clientes.png"},
        {Descripciones::clientes(), cliente, "Comercial", "clientes-comercial.png"},
        {Descripciones::clientes(), cliente, "Direcciones de entrega", "clientes-direcciones.png"},
    };
    for (const Captura &captura : capturas) {
        frmMantenimiento ventana(db.main, captura.descripcion, *empresa, dialogos);
        // A fixed size gives every capture the same dimensions.
        ventana.resize(900, 560);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.Cargar(captura.codigo);
        auto *fichas = ventana.findChild<QTabWidget *>(QStringLiteral("tabFichas"));
        // Selects the tab whose text matches. If none matches, the current tab stays and the check
        // below fails.
        for (int i = 0; i < fichas->count(); ++i)
            if (fichas->tabText(i) == QString::fromUtf8(captura.ficha))
                fichas->setCurrentIndex(i);
        EXPECT_EQ(fichas->tabText(fichas->currentIndex()), QString::fromUtf8(captura.ficha));
        // grab renders the window to a pixmap, and save picks PNG from the file extension.
        EXPECT_TRUE(ventana.grab().save(QDir(carpeta).filePath(QString::fromLatin1(captura.fichero))));
    }
    EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
}

} // namespace
