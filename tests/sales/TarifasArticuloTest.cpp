/*
 * Checks how TarifasArticulo lists an article's tariffs against cases read through TablasPrecios
 * from the "tarifas-articulo" data. SetUp installs the schema, loads and commits the case data,
 * and only then loads company 1, so the company reads committed rows and runs on a fixed clock.
 * Each test builds its own TarifasArticulo over the main connection and that company. The tests
 * check the rows and the theoretical cost, the names and decimals, how a failed read is reported,
 * and how RegimenImpuesto picks the tax rate under both values of the company's SistemaImpuesto.
 */
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/TablasPrecios.h"
#include "sales/lineas/TarifasArticulo.h"

#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using TablasPrecios::Casos;
using TablasPrecios::Importe;
using TablasPrecios::Nombre;

class TarifasArticuloTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because it provides the db used by every step below.
        EngineTest::SetUp();
        db->installSchema();
        // The whole load runs in one transaction and is committed before the company is built, so
        // Cargar sees the data.
        Transaction carga = db->main.transaction();
        DataLoader::load(db->main, db->accounting, Casos(QStringLiteral("tarifas-articulo"), QStringLiteral("datos")));
        carga.commit();
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // The parameter is set on the loaded company object, not in the data, so every test in
        // this fixture runs with the value 4.
        empresa->setParametro(QStringLiteral("Tarifa_X_Proveedor"), 4);
    }

    // A fixed clock makes any date-dependent reading the same on every run.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};

TEST_P(TarifasArticuloTest, ListsTheTariffsTheUserMaySeeWithTaxesAndTheTheoreticalCost)
{
    const TarifasArticulo tarifas(db->main, *empresa);
    for (const QJsonValue &valor : Casos(QStringLiteral("tarifas-articulo"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        const auto lista = tarifas.Cargar(caso.value(QStringLiteral("articulo")).toInt(),
                                          caso.value(QStringLiteral("usuario")).toInt(),
                                          caso.value(QStringLiteral("costo")).toBool());
        // An empty optional means the read failed, and the reason is in ultimoError.
        ASSERT_TRUE(lista.has_value()) << tarifas.ultimoError().toStdString();

        using Fila = std::tuple<int, QString, QString, QString, int>;
        // Rows become tuples with the amounts as text, so they compare with the JSON strings and a
        // mismatch prints both whole lists in order.
        QList<Fila> filas, esperadas;
        for (const TarifasArticulo::Fila &f : lista->filas)
            filas.append({f.tarifa, f.pvp.toString(), f.pvpIgic.toString(), f.pvpIva.toString(), f.color});
        for (const QJsonValue &fila : caso.value(QStringLiteral("filas")).toArray()) {
            const QJsonArray f = fila.toArray();
            // Each expected row is an array in the order tarifa, pvp, pvpIgic, pvpIva, color.
            esperadas.append({f[0].toInt(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toInt()});
        }
        EXPECT_EQ(filas, esperadas);

        // A case without costoTeorico requires the list to carry no cost at all, not a zero.
        if (caso.contains(QStringLiteral("costoTeorico"))) {
            ASSERT_TRUE(lista->costoTeorico.has_value());
            EXPECT_EQ(*lista->costoTeorico, Importe(caso, QStringLiteral("costoTeorico")));
        } else {
            EXPECT_FALSE(lista->costoTeorico.has_value());
        }
    }
}

TEST_P(TarifasArticuloTest, TheNamesAndDecimalsAreTheTariffs)
{
    // Article 100, user 6, without the cost.
    const auto lista = TarifasArticulo(db->main, *empresa).Cargar(100, 6, false);
    ASSERT_TRUE(lista.has_value());
    ASSERT_EQ(lista->filas.size(), 4);
    EXPECT_EQ(lista->filas[2].nombre, QStringLiteral("Hostelería"));
    EXPECT_EQ(lista->filas[1].decimales, 3);
}

TEST_P(TarifasArticuloTest, AFailedReadIsReportedNotAnEmptyList)
{
    // Dropping the table makes the read inside Cargar fail.
    db->main.execute(QStringLiteral("DROP TABLE Articulos_Tarifas"));
    const TarifasArticulo tarifas(db->main, *empresa);
    // The failure must give an empty optional and a message, so it cannot pass for a list with no
    // rows.
    EXPECT_FALSE(tarifas.Cargar(100, 6, true).has_value());
    EXPECT_FALSE(tarifas.ultimoError().isEmpty());
}

// The rate of a line is that of the warehouse's tax, IGIC or IVA, whichever the company declares.
TEST_P(TarifasArticuloTest, TheRateOfATypeFollowsTheWarehouseTax)
{
    // Both settings must give the same rates, so the rate follows the warehouse and not the
    // company's declared system.
    for (const int sistemaEmpresa : {0, 1}) {
        SCOPED_TRACE(sistemaEmpresa);
        db->main.execute(QStringLiteral("UPDATE Empresas SET SistemaImpuesto = ? WHERE Codigo = 1"), {sistemaEmpresa});
        // Recargar is needed because the company object still holds the value it loaded before the
        // UPDATE.
        ASSERT_TRUE(empresa->Recargar()) << empresa->ultimoError().toStdString();
        EXPECT_EQ(RegimenImpuesto::Tipo_Impuesto_Porcentaje(*empresa, RegimenImpuesto::AlmacenIgic, 1).toString(), QStringLiteral("7"));
        EXPECT_EQ(RegimenImpuesto::Tipo_Impuesto_Porcentaje(*empresa, 1, 3).toString(), QStringLiteral("21"));
        EXPECT_TRUE(RegimenImpuesto::Tipo_Impuesto_Porcentaje(*empresa, 1, 1).isZero());
    }
}

INSTANTIATE_ON_BOTH_ENGINES(TarifasArticuloTest);

}
