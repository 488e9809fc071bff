/*
 * Tests the tariff picker frmFacturacion_Precios on top of the sales fixture. picker() builds one
 * for user 5 over the main connection, the loaded company and the scripted dialogs.
 * Cargar(article) fills the grid grdTarifas, and filas() flattens its visible cells into " |
 * "-joined rows for comparison. The tests cover the tariffs listed with tax and theoretical cost,
 * choosing a row with keys inside a modal exec, and the panel mode that only shows.
 */
#include "sales/ui/VentanaVentasTest.h"
#include "sales/ui/frmFacturacion_Precios.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// The tariffs of article 1004 for user 5, whose group sees tariffs 1 and 2 only.
class frmFacturacion_PreciosTest : public VentanaVentasTest
{
protected:
    std::unique_ptr<frmFacturacion_Precios> picker()
    {
        // User 5's groups decide which tariffs appear; dialogs go to the fixture's scripted
        // service, so nothing blocks on screen.
        return std::make_unique<frmFacturacion_Precios>(db->main, *empresa, prueba->dialogos, 5);
    }

    // Hidden columns are skipped and empty cells become empty strings, so a row such as "CT
    // TEÓRICO | 1,796 | " keeps its empty last column instead of losing it.
    static QStringList filas(const frmFacturacion_Precios &dialogo)
    {
        const auto *grid = dialogo.findChild<QTableWidget *>(QStringLiteral("grdTarifas"));
        QStringList texto;
        for (int f = 0; f < grid->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    celdas << (grid->item(f, c) ? grid->item(f, c)->text() : QString());
            texto << celdas.join(QStringLiteral(" | "));
        }
        return texto;
    }
};

TEST_P(frmFacturacion_PreciosTest, ListsTheTariffsOfTheUsersGroupWithTaxAndTheTheoreticalCost)
{
    // With these parameters and the tariff 2 row inserted below (discount 10, cost 5), the
    // expected rows show a second price column and a theoretical cost with three decimals, 1,796.
    empresa->setParametro(QStringLiteral("DeclaraIgic"), true);
    empresa->setParametro(QStringLiteral("FactExt_VerPvpConIgic"), true);
    empresa->setParametro(QStringLiteral("Tarifa_X_Proveedor"), 2);
    empresa->setParametro(QStringLiteral("Decimales_Costo"), 3);
    db->main.execute(QStringLiteral("INSERT INTO Articulos_Tarifas_Conv (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Dto, Gasto) "
                                    "VALUES (1, 2, 1004, 10, 5)"));
    const auto dialogo = picker();
    // Set before Cargar, which builds the rows.
    dialogo->setMostrarCosto(true);
    ASSERT_TRUE(dialogo->Cargar(1004));
    // Hostelería (tariff 3) is not in the user's group; IVA prices are not asked for.
    EXPECT_EQ(filas(*dialogo), (QStringList{"General | 2,15 | 2,30", "Mayoristas | 1,90 | 2,03", "CT TEÓRICO | 1,796 | "}));
    const auto *grid = dialogo->findChild<QTableWidget *>(QStringLiteral("grdTarifas"));
    // Row 1, column 1 is the Mayoristas price cell; row 0 is General, which has no colour.
    EXPECT_EQ(grid->item(1, 1)->background().color(), QColor(0xCC, 0xFF, 0xCC)) << "the tariff's own colour";
    EXPECT_EQ(grid->item(0, 1)->background().style(), Qt::NoBrush) << "a tariff without a colour";
}

TEST_P(frmFacturacion_PreciosTest, EnterTakesTheChosenTariffsPriceAndEscapeTakesNone)
{
    const auto dialogo = picker();
    ASSERT_TRUE(dialogo->Cargar(1004));
    // singleShot(0) queues the key presses to run once exec() has started its event loop. Sent
    // before exec, they would not reach the modal dialog. Down moves from General to Mayoristas,
    // so the dialog returns 1.9 and tariff 2.
    QTimer::singleShot(0, [&] {
        QWidget *grid = dialogo->findChild<QTableWidget *>(QStringLiteral("grdTarifas"));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    dialogo->exec();
    EXPECT_TRUE(dialogo->Result());
    EXPECT_EQ(dialogo->Pvp(), Currency::fromDouble(1.9));
    EXPECT_EQ(dialogo->Tarifa(), 2);

    // The same dialog is loaded again for a second round; Escape closes it with no price taken.
    ASSERT_TRUE(dialogo->Cargar(1004));
    QTimer::singleShot(0, [&] { QTest::keyClick(dialogo->findChild<QTableWidget *>(QStringLiteral("grdTarifas")), Qt::Key_Escape); });
    dialogo->exec();
    EXPECT_FALSE(dialogo->Result());
}

TEST_P(frmFacturacion_PreciosTest, AsAPanelItOnlyShows)
{
    const auto dialogo = picker();
    // Set before Cargar. isVisibleTo checks visibility relative to the dialog, so the check holds
    // even though the dialog is never shown.
    dialogo->setModoInfo(true);
    ASSERT_TRUE(dialogo->Cargar(1004));
    const auto *grid = dialogo->findChild<QTableWidget *>(QStringLiteral("grdTarifas"));
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);
    for (const QPushButton *boton : dialogo->findChildren<QPushButton *>())
        EXPECT_FALSE(boton->isVisibleTo(dialogo.get())) << boton->objectName().toStdString();
}

// Runs each TEST_P of this fixture once per database engine.
INSTANTIATE_ON_BOTH_ENGINES(frmFacturacion_PreciosTest);

} // namespace
