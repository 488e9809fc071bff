/*
 * Exercises the upgrader that applies numbered schema steps to a connection and records each one
 * in a version table, on both database engines. Upgrade can stop at a given version or run to the
 * last step, and it returns how many steps it applied. A failing step leaves neither its tables
 * nor its version record. A database newer than the step list, or one holding another program's
 * tables, is refused without change.
 */
#include "support/TestDatabase.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QJsonArray>

namespace {

using SchemaUpgraderTest = EngineTest;

TEST_P(SchemaUpgraderTest, OlderDatabaseIsTakenForwardKeepingItsData)
{
    const SchemaUpgrader upgrader(db->main, MainSchema::steps());
    ASSERT_GE(upgrader.latestVersion(), 2);
    EXPECT_EQ(upgrader.installedVersion(), 0);

    // upgrade(1) applies only the first step, so the row inserted below must survive every later
    // step.
    EXPECT_EQ(upgrader.upgrade(1), 1);
    EXPECT_EQ(upgrader.installedVersion(), 1);
    EXPECT_FALSE(db->main.tableExists(QStringLiteral("SGD_Usuarios")));
    db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (?, ?)"), {7, QStringLiteral("Antigua, S.L.")});

    // With no limit the remaining steps run, so the count is all steps less the one already
    // applied.
    EXPECT_EQ(upgrader.upgrade(), MainSchema::steps().size() - 1);
    EXPECT_EQ(upgrader.installedVersion(), upgrader.latestVersion());
    EXPECT_TRUE(db->main.tableExists(QStringLiteral("SGD_Usuarios")));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Nombre_1 FROM Empresas WHERE Codigo = 7")).toString(), QStringLiteral("Antigua, S.L."));
    // Already at the latest version, another call applies no step.
    EXPECT_EQ(upgrader.upgrade(), 0);
}

TEST_P(SchemaUpgraderTest, NewerDatabaseIsRefusedUntouched)
{
    db->installSchema();
    const int latest = SchemaUpgrader(db->main, MainSchema::steps()).latestVersion();
    // A recorded version one past the last known step makes the database newer than any step list
    // here.
    db->main.execute(QStringLiteral("INSERT INTO Version_Esquema (Version, Descripcion) VALUES (?, ?)"), {latest + 1, QStringLiteral("futura")});

    // A shorter step list stands for an older program; its refusal must leave the recorded version
    // untouched.
    const QList<SchemaStep> olderProgram = MainSchema::steps().mid(0, latest - 1);
    try {
        SchemaUpgrader(db->main, olderProgram).upgrade();
        FAIL() << "aceptó una base de datos más reciente";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("más reciente"))) << error.message().toStdString();
    }
    EXPECT_EQ(SchemaUpgrader(db->main, MainSchema::steps()).installedVersion(), latest + 1);
}

TEST_P(SchemaUpgraderTest, FailedStepLeavesTheDatabaseAtThePreviousVersion)
{
    QList<SchemaStep> steps = MainSchema::steps().mid(0, 1);
    // The second step creates a table and then fails on a missing table, so both its table and its
    // version record must be undone.
    steps << SchemaStep{2, QStringLiteral("rota"), [](const Connection &connection) {
                            SchemaUpgrader::createTables(connection, {{QStringLiteral("Mitad"), {Column::integer("A")}, {"A"}}});
                            connection.execute(QStringLiteral("ALTER TABLE NoExiste ADD COLUMN B INTEGER"));
                        }};
    const SchemaUpgrader upgrader(db->main, steps);
    EXPECT_THROW(upgrader.upgrade(), DatabaseError);
    EXPECT_EQ(upgrader.installedVersion(), 1);
    EXPECT_FALSE(db->main.tableExists(QStringLiteral("Mitad")));
}

TEST_P(SchemaUpgraderTest, FailedFirstStepLeavesNoVersionTableBehind)
{
    const QList<SchemaStep> steps = {{1, QStringLiteral("choca"), [](const Connection &connection) {
                                          connection.execute(QStringLiteral("ALTER TABLE NoExiste ADD COLUMN B INTEGER"));
                                      }}};
    EXPECT_THROW(SchemaUpgrader(db->main, steps).upgrade(), DatabaseError);
    // A table count of zero shows that not even the version table is kept when the first step
    // fails.
    EXPECT_EQ(db->main.tableCount(), 0);
}

TEST_P(SchemaUpgraderTest, DatabaseOfAnotherProgramIsRefusedUntouched)
{
    for (const Connection *connection : {&db->main, &db->accounting}) {
        SCOPED_TRACE(connection->schema().toStdString());
        // table() gives the name as seen from each connection's schema, so each data set gets its
        // own Empresas table with no version table beside it.
        connection->execute(QStringLiteral("CREATE TABLE %1 (Codigo INTEGER)").arg(connection->table(QStringLiteral("Empresas"))));
        const QList<SchemaStep> steps = connection == &db->main ? MainSchema::steps() : AccountingSchema::steps();
        const SchemaUpgrader upgrader(*connection, steps);
        EXPECT_TRUE(upgrader.isForeign());
        // Start-up says what it is, and does not send the user to an upgrade that would refuse it.
        EXPECT_TRUE(upgrader.compatibilityProblem().contains(QStringLiteral("otro programa")));
        EXPECT_FALSE(upgrader.compatibilityProblem().contains(QStringLiteral("upgrade")));
        EXPECT_THROW(upgrader.upgrade(), DatabaseError);
        // The refused upgrade neither adds a version table nor touches the existing table.
        EXPECT_EQ(connection->tableCount(), 1);
        EXPECT_FALSE(connection->tableExists(QStringLiteral("Version_Esquema")));
    }
}

// The catalogue is written with its table: no version ever stands without it.
TEST_P(SchemaUpgraderTest, ParameterCatalogueIsPartOfItsStep)
{
    // Builds a two-row parameter catalogue; passing the first key again as the second gives a
    // duplicate key.
    const auto catalogue = [](const char *secondKey) {
        QJsonArray parameters;
        parameters.append(QJsonObject{{"Id", 1}, {"Clave", "IntentosAutenticacion"}, {"Tipo", 1}, {"Valor_Predeterminado", "3"}});
        parameters.append(QJsonObject{{"Id", 2}, {"Clave", secondKey}, {"Tipo", 1}, {"Valor_Predeterminado", "5"}});
        return QJsonObject{{"parametros", parameters}};
    };
    // A second definition with the same key fails halfway through the rows.
    const SchemaUpgrader broken(db->main, MainSchema::steps(catalogue("IntentosAutenticacion")));
    EXPECT_THROW(broken.upgrade(), DatabaseError);
    // The duplicate fails inside step 1, so neither version 1 nor its parameter table remains.
    EXPECT_EQ(broken.installedVersion(), 0);
    EXPECT_FALSE(db->main.tableExists(QStringLiteral("Empresas_Parametros")));

    const SchemaUpgrader upgrader(db->main, MainSchema::steps(catalogue("MinutosBloqueo")));
    // With distinct keys step 1 runs and the second default value is stored as given.
    EXPECT_EQ(upgrader.upgrade(1), 1);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Valor_Predeterminado FROM Empresas_Parametros WHERE Clave = 'MinutosBloqueo'")).toString(),
              QStringLiteral("5"));
}

TEST_P(SchemaUpgraderTest, AccountingSchemaHasItsOwnVersion)
{
    db->installSchema();
    // The accounting set counts its own versions, ending at the last accounting step.
    EXPECT_EQ(SchemaUpgrader(db->accounting, AccountingSchema::steps()).installedVersion(), AccountingSchema::steps().last().version);
    // Both data sets have a table of payment forms; each keeps its own rows.
    db->accounting.execute(QStringLiteral("INSERT INTO %1 (Codigo, Nombre) VALUES (1, 'Contado')").arg(db->accounting.table(QStringLiteral("Formas_Pago"))));
    // The empty count on the main connection shows the accounting insert went to a different
    // table.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Formas_Pago")).toInt(), 0);
}

// Runs every test above once per database engine.
INSTANTIATE_ON_BOTH_ENGINES(SchemaUpgraderTest);

} // namespace
