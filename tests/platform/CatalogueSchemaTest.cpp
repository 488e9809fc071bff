/*
 * Checks, on each database engine the fixture is instantiated for, that the main schema's upgrade
 * steps keep rows written under an earlier version and fill the columns that later steps add. It
 * also checks that columns left out of an insert read back as their defaults. Each upgrade test
 * stops the upgrader one step short, inserts a row in the older shape, then runs the remaining
 * steps. The defaults test installs the whole schema at once.
 */
#include "support/TestDatabase.h"
#include "platform/schema/CatalogueSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"

namespace {

using CatalogueSchemaTest = EngineTest;

TEST_P(CatalogueSchemaTest, WarehousesOfAnOlderDatabaseKeepTheirRowsAndGainTheNewColumns)
{
    const QList<SchemaStep> steps = MainSchema::steps();
    const SchemaUpgrader upgrader(db->main, steps);
    // The last step's version is the catalogue version, so stopping one short writes the warehouse
    // row under the older shape of Almacenes.
    const int catalogueVersion = steps.last().version;
    upgrader.upgrade(catalogueVersion - 1);
    // The name holds double quotes, a semicolon and a non-ASCII character, so a step that rebuilds
    // the table must carry text through unchanged for the check on Nombre to pass.
    db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 2, 'Muelle \"Sur\"; nº 2')"));

    upgrader.upgrade();

    ResultSet almacen = db->main.query(QStringLiteral("SELECT Nombre, Control_Lotes, Control_Caducidad, TextoConvenio, Cod_AlmacenConvenio "
                                                      "FROM Almacenes WHERE Cod_Empresa = 1 AND Codigo = 2"));
    ASSERT_TRUE(almacen.next());
    EXPECT_EQ(almacen.text(QStringLiteral("Nombre")), QStringLiteral("Muelle \"Sur\"; nº 2"));
    // Every column the catalogue step adds to warehouses must be filled on the pre-existing row,
    // not left null.
    for (const Column &column : CatalogueSchema::warehouseColumns())
        EXPECT_FALSE(almacen.isNull(column.name)) << column.name.toStdString();
    for (const Table &table : CatalogueSchema::tables())
        EXPECT_TRUE(db->main.tableExists(table.name)) << table.name.toStdString();
}

TEST_P(CatalogueSchemaTest, ArticleInsertedWithItsKeyAloneReadsZerosAndTheAbsentDate)
{
    db->installSchema();
    // Only the key columns are given, so every other column must come from its default.
    db->main.execute(QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo) VALUES (1, 10)"));
    db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo) VALUES (1, 10)"));

    ResultSet articulo = db->main.query(QStringLiteral("SELECT UxCaja, BajoPedido, RAEE, FAlta, Descripcion FROM Articulos"));
    ASSERT_TRUE(articulo.next());
    EXPECT_TRUE(articulo.money(QStringLiteral("UxCaja")).isZero());
    EXPECT_FALSE(articulo.flag(QStringLiteral("BajoPedido")));
    EXPECT_TRUE(articulo.money(QStringLiteral("RAEE")).isZero());
    EXPECT_EQ(articulo.date(QStringLiteral("FAlta")), QDate(1900, 1, 1));
    EXPECT_EQ(articulo.text(QStringLiteral("Descripcion")), QString());
    ResultSet cliente = db->main.query(QStringLiteral("SELECT Copias, Tarifa1, WebApiId FROM Clientes"));
    ASSERT_TRUE(cliente.next());
    // Defaults differ per column: Copias starts at 1, Tarifa1 at 0, and WebApiId has none and
    // stays null.
    EXPECT_EQ(cliente.integer(QStringLiteral("Copias")), 1);
    EXPECT_EQ(cliente.integer(QStringLiteral("Tarifa1")), 0);
    EXPECT_TRUE(cliente.isNull(QStringLiteral("WebApiId")));
}

// Step 11 gives the payment forms of an older database the terms of their due dates: none until
// they are typed, so that every form still falls due on the invoice date as before.
TEST_P(CatalogueSchemaTest, PaymentFormsOfAnOlderDatabaseKeepTheirRowsAndGainTermsThatMakeNoDueDates)
{
    constexpr int plazos = 11;
    const SchemaUpgrader upgrader(db->main, MainSchema::steps());
    // Stops at version 10, so Formas_Pago still lacks the term columns when the row is inserted.
    upgrader.upgrade(plazos - 1);
    db->main.execute(QStringLiteral("INSERT INTO Formas_Pago (Codigo, Nombre) VALUES (2, 'Recibo a 30 días')"));

    // Upgrading from 10 to 11 is expected to report exactly one step applied.
    EXPECT_EQ(upgrader.upgrade(plazos), 1);

    // Each applied step is recorded in Version_Esquema with its description, looked up here by
    // version.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Descripcion FROM Version_Esquema WHERE Version = ?"), {plazos}).toString(),
              QStringLiteral("Formas de pago: plazos de los vencimientos"));
    ResultSet forma = db->main.query(QStringLiteral("SELECT Nombre, GenerarPrev, NroVtos, PrimerVto, RestoVtos, TipoDoc FROM Formas_Pago"));
    ASSERT_TRUE(forma.next());
    EXPECT_EQ(forma.text(QStringLiteral("Nombre")), QStringLiteral("Recibo a 30 días"));
    for (const Column &column : CatalogueSchema::paymentTermColumns())
        EXPECT_FALSE(forma.isNull(column.name)) << column.name.toStdString();
    EXPECT_FALSE(forma.flag(QStringLiteral("GenerarPrev")));
    EXPECT_EQ(forma.integer(QStringLiteral("NroVtos")), 1);
    EXPECT_EQ(forma.integer(QStringLiteral("PrimerVto")), 0);
    // The step must not add or duplicate rows.
    EXPECT_FALSE(forma.next());
}

// Runs every TEST_P above once per database engine.
INSTANTIATE_ON_BOTH_ENGINES(CatalogueSchemaTest);

} // namespace
