#pragma once

#include "components/context/clsEmpresa.h"
#include "generator/CatalogueGenerator.h"
#include "platform/services/Clock.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A database with the generated catalogue of 200,000 articles, 20,000 customers and 500
// suppliers, one per engine, kept for every benchmark of the run. SQLite runs on a temporary
// file; PostgreSQL on a database made for the run, and dropped after it, on the server named by
// ZELVORIN_BENCH_PG (scripts/bench.sh starts a throw-away one).
class BaseGenerada
{
public:
    static constexpr int sampleSize = 4096;   // articles and customers the benchmarks cycle through

    // The engine's database, generated on first use.
    static BaseGenerada &de(Engine engine);
    // Generates the engine's database again.
    static BaseGenerada &regenerar(Engine engine);
    // Drops every database; main calls it before it returns.
    static void cerrar();

    explicit BaseGenerada(Engine engine);
    ~BaseGenerada();

    Connection connection;
    GeneratedCatalogue made;
    double generationSeconds = 0;
    std::unique_ptr<clsEmpresa> empresa;
    QList<int> articles;
    QList<int> customers;
    QStringList barcodes;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_server;
    QString m_database;
    Connection m_accounting;
    Clock m_clock;
};
