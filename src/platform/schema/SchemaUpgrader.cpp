/*
 * Sets the schema version to the highest row of Version_Esquema and the newest known version to
 * the version of the last step. It checks the installed version against the newest before any work
 * is done. Each missing step then runs in its own transaction, together with the row that records
 * it. The static helpers turn the steps' table and column lists into the dialect's statements.
 */
#include "platform/schema/SchemaUpgrader.h"

#include "platform/database/DatabaseError.h"

namespace {
const QString versionTable = QStringLiteral("Version_Esquema");
}

SchemaUpgrader::SchemaUpgrader(Connection connection, QList<SchemaStep> steps)
    : m_connection(std::move(connection)), m_steps(std::move(steps))
{
}

int SchemaUpgrader::latestVersion() const
{
    // The steps are taken to be listed in ascending version, so the last one is the newest. With
    // no steps the newest version is 0.
    return m_steps.isEmpty() ? 0 : m_steps.last().version;
}

QString SchemaUpgrader::foreignProblem()
{
    return QStringLiteral("La base de datos tiene tablas de otro programa: no se le añaden las de este.");
}

bool SchemaUpgrader::isForeign() const
{
    // A database with no tables at all is empty rather than foreign, so a first upgrade can create
    // everything in it.
    return !m_connection.tableExists(versionTable) && m_connection.tableCount() > 0;
}

int SchemaUpgrader::installedVersion() const
{
    if (!m_connection.tableExists(versionTable))
        return 0;
    // COALESCE turns a version table with no rows into 0.
    return m_connection.scalar(QStringLiteral("SELECT COALESCE(MAX(Version), 0) FROM ") + m_connection.table(versionTable)).toInt();
}

void SchemaUpgrader::ensureVersionTable() const
{
    if (m_connection.tableExists(versionTable))
        return;
    // Called inside the first step's transaction, so the version table is made together with that
    // step.
    createTables(m_connection, {{versionTable,
                                 {Column::integer(QStringLiteral("Version")), Column::text(QStringLiteral("Descripcion"), 200)},
                                 {QStringLiteral("Version")}}});
}

QString SchemaUpgrader::compatibilityProblem() const
{
    if (isForeign())
        return foreignProblem();
    const int installed = installedVersion();
    if (installed > latestVersion())
        return QStringLiteral("La base de datos está en la versión %1 del esquema y este programa sólo conoce hasta la %2. "
                              "Instale una versión más reciente del programa.")
            .arg(installed)
            .arg(latestVersion());
    if (installed < latestVersion())
        return QStringLiteral("La base de datos está en la versión %1 del esquema y este programa necesita la %2. "
                              "Actualícela con \"zelvorin-admin upgrade\".")
            .arg(installed)
            .arg(latestVersion());
    return {};
}

int SchemaUpgrader::upgrade(int target) const
{
    if (target < 0)
        target = latestVersion();
    const int installed = installedVersion();
    // A foreign database reads as version 0, so this check cannot catch it and the next one does.
    if (installed > latestVersion())
        throw DatabaseError(compatibilityProblem());
    if (isForeign())
        throw DatabaseError(foreignProblem());

    int applied = 0;
    for (const SchemaStep &step : m_steps) {
        // Example: with installed 3, target 5 and steps 1 to 7, only steps 4 and 5 run, and the
        // method returns 2.
        if (step.version <= installed || step.version > target)
            continue;
        Transaction transaction = m_connection.transaction();
        ensureVersionTable();
        step.apply(m_connection);
        // This row is committed in the same transaction as the step, so a later installedVersion()
        // counts the step.
        m_connection.execute(QStringLiteral("INSERT INTO %1 (Version, Descripcion) VALUES (?, ?)").arg(m_connection.table(versionTable)),
                             {step.version, step.description});
        transaction.commit();
        ++applied;
    }
    return applied;
}

void SchemaUpgrader::createTables(const Connection &connection, const QList<Table> &tables)
{
    for (const Table &table : tables)
        for (const QString &sql : connection.dialect().createTable(table, connection.schema()))
            connection.execute(sql);
}

void SchemaUpgrader::addColumns(const Connection &connection, const QString &table, const QList<Column> &columns)
{
    for (const Column &column : columns)
        connection.execute(connection.dialect().addColumn(table, column, connection.schema()));
}
