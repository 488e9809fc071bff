/*
 * Checks stock checking against a shared JSON table of cases on both engines. The fixture loads
 * the table's data section into the database and company 1. Each case reads the warehouse stock
 * through Disponible, builds a line from the case's figures, decides whether the document kind and
 * operation control stock, and runs Comprobar with a scripted dialog. It then checks the result
 * and any warning against the case. Two further tests show that a failed or overflowing read is
 * reported as an error instead of being treated as a stock figure.
 */
#include "sales/lineas/ComprobacionStock.h"
#include "sales/TablasPrecios.h"

#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using TablasPrecios::Importe;
using TablasPrecios::Nombre;

const QString Tabla = QStringLiteral("../stock/comprobacion");
constexpr int Almacen = 1;

class ComprobacionStockTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        Transaction carga = db->main.transaction();
        // The same table file gives both the rows loaded here and the cases that the test reads.
        DataLoader::load(db->main, db->accounting, TablasPrecios::Casos(Tabla, QStringLiteral("datos")));
        carga.commit();
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};

// Maps the result words used in the table to the enum values.
const std::map<QString, ComprobacionStock::Resultado> Resultados{
    {QStringLiteral("permitido"), ComprobacionStock::Resultado::Permitido},
    {QStringLiteral("avisado"), ComprobacionStock::Resultado::Avisado},
    {QStringLiteral("rechazado"), ComprobacionStock::Resultado::Rechazado},
};

TEST_P(ComprobacionStockTest, StockCheckFollowsTheTable)
{
    for (const QJsonValue &valor : TablasPrecios::Casos(Tabla)) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        QString error;
        // Disponible answers no value on a failed read and explains why in error, so a case stops
        // there instead of checking against a false stock.
        const std::optional<Currency> disponible = ComprobacionStock::Disponible(
            db->main, *empresa, Almacen, caso.value(QStringLiteral("articulo")).toInt(), error);
        ASSERT_TRUE(disponible.has_value()) << error.toStdString();

        ComprobacionStock::Linea linea;
        linea.unidades = Importe(caso, QStringLiteral("unidades"));
        linea.retenidas = Importe(caso, QStringLiteral("retenidas"));
        linea.esKit = caso.value(QStringLiteral("kit")).toBool();
        linea.controlaStock = !caso.value(QStringLiteral("sinStock")).toBool();
        // Whether the document controls stock comes from its kind and operation, separately from
        // the line's own sinStock flag.
        const bool controla = ComprobacionStock::DocumentoControlaStock(caso.value(QStringLiteral("tipoDoc")).toInt(),
                                                                        caso.value(QStringLiteral("operacion")).toInt());
        ScriptedDialogService dialogos;
        const ComprobacionStock::Resultado resultado = ComprobacionStock::Comprobar(
            linea, *disponible, controla, caso.value(QStringLiteral("modo")).toInt(), dialogos);

        EXPECT_EQ(resultado, Resultados.at(caso.value(QStringLiteral("resultado")).toString()));
        // A case that names a message expects exactly one warning with that text; a case without
        // one expects no dialog at all.
        if (caso.contains(QStringLiteral("mensaje"))) {
            ASSERT_EQ(dialogos.count(), 1);
            EXPECT_EQ(dialogos.lastText(), caso.value(QStringLiteral("mensaje")).toString());
            EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("¡ Atención !"));
            EXPECT_EQ(dialogos.shown().first().icon, DialogIcon::Warning);
        } else {
            EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
        }
    }
}

TEST_P(ComprobacionStockTest, AFailedReadIsReportedNotAnEmptyStock)
{
    // With the table gone, the read fails and comes back with no value, instead of an empty stock.
    db->main.execute(QStringLiteral("DROP TABLE Almacen_Articulos"));
    QString error;
    EXPECT_FALSE(ComprobacionStock::Disponible(db->main, *empresa, Almacen, 10, error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("No se pudo leer el stock"))) << error.toStdString();
}

// A stored stock beyond what the program can hold is reported in Spanish, not read as another
// amount nor left to escape as an exception.
TEST_P(ComprobacionStockTest, AStockBeyondWhatTheProgramHoldsIsReported)
{
    // The figure is bound as text so that it reaches the column whole; the update has to touch
    // exactly one row.
    ASSERT_EQ(db->main.execute(QStringLiteral("UPDATE Almacen_Articulos SET Stock_Actual = ? WHERE Cod_Almacen = ? AND Cod_Articulo = 10"),
                               {QStringLiteral("999999999999999"), Almacen}),
              1);
    QString error;
    EXPECT_FALSE(ComprobacionStock::Disponible(db->main, *empresa, Almacen, 10, error).has_value());
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo leer el stock del artículo 10: ")));
    EXPECT_TRUE(error.contains(QStringLiteral("sobrepasa el máximo"))) << error.toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(ComprobacionStockTest);

}
