#pragma once

#include "platform/schema/SchemaStep.h"
#include "platform/schema/Table.h"
#include "platform/database/Connection.h"

#include <QList>

// Brings a database (or the accounting schema) to the newest version this program knows, one
// step per transaction (its tables, its rows and its version row together), and refuses a
// database written by a newer program or by another program.
class SchemaUpgrader
{
public:
    SchemaUpgrader(Connection connection, QList<SchemaStep> steps);

    int installedVersion() const;   // 0 for an empty database
    // Tables but no version of ours: the database belongs to another program.
    bool isForeign() const;
    int latestVersion() const;
    // Why this program cannot work on the database as it stands: newer than the program, or
    // older and not yet upgraded. Empty when the versions match.
    QString compatibilityProblem() const;
    // Applies the missing steps up to target (the latest when -1); returns how many ran.
    int upgrade(int target = -1) const;

    static void createTables(const Connection &connection, const QList<Table> &tables);
    // New columns of a table made by an earlier step.
    static void addColumns(const Connection &connection, const QString &table, const QList<Column> &columns);

private:
    static QString foreignProblem();
    void ensureVersionTable() const;

    Connection m_connection;
    QList<SchemaStep> m_steps;
};
