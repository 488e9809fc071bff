#pragma once

#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"

#include <QJsonDocument>

#include <memory>

// A test database holding the small catalogue of tests/data/catalogue/catalogo.json, and the
// context of its company 1, on each engine.
class CatalogoTest : public EngineTest
{
protected:
    void SetUp() override;
    // The company context holds a session of the database, which must close before it is dropped.
    void TearDown() override
    {
        empresa.reset();
        EngineTest::TearDown();
    }

    // The JSON document of a file under tests/data.
    static QJsonDocument leerDatos(const QString &ruta);

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};
