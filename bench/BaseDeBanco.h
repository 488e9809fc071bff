#pragma once

#include "platform/database/Connection.h"

#include <QTemporaryDir>

// A database made for one benchmark run, with the program's schema: SQLite on a temporary file,
// PostgreSQL as a database created on the server named by ZELVORIN_BENCH_PG (scripts/bench.sh
// starts a throw-away one) and dropped after the run.
class BaseDeBanco
{
public:
    BaseDeBanco(Engine engine, const QString &nombre);
    ~BaseDeBanco();
    BaseDeBanco(const BaseDeBanco &) = delete;
    BaseDeBanco &operator=(const BaseDeBanco &) = delete;

    // Single-row inserts, each its own durable commit, for about a second: the ceiling any
    // benchmark of one transaction per document is held to, measured in the same run.
    double commitsPerSecond();

    Connection connection;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_server;
    QString m_database;
    int m_commit = 0;
};
