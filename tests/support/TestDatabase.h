#pragma once

#include "support/QtPrinters.h"
#include "platform/database/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh, empty database for one test: a temporary SQLite file (with its accounting file
// attached), or a new PostgreSQL database on the server named by ZELVORIN_TEST_PG, dropped
// afterwards. Without that server a PostgreSQL test fails: it is never skipped.
class TestDatabase
{
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();

    // Creates every table of the program's current schema.
    void installSchema();
    // Settings of the main and accounting data, to open more sessions on the same database.
    ConnectionSettings mainSettings() const { return m_main; }
    ConnectionSettings accountingSettings() const { return m_accounting; }

    Connection main;
    Connection accounting;

private:
    Engine m_engine;
    QTemporaryDir m_dir;
    ConnectionSettings m_server;
    ConnectionSettings m_main;
    ConnectionSettings m_accounting;
};

// A test suite that runs once on each engine.
class EngineTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override { db = std::make_unique<TestDatabase>(GetParam()); }
    void TearDown() override { db.reset(); }

    std::unique_ptr<TestDatabase> db;
};

void PrintTo(Engine engine, std::ostream *out);
std::string engineName(const ::testing::TestParamInfo<Engine> &info);

#define INSTANTIATE_ON_BOTH_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineName)
