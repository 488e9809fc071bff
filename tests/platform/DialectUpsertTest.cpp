/*
 * Checks the upsert statement that the dialect builds from a Dialect::Upsert description, on both
 * engines. The fixture creates Existencias keyed by Almacen and Articulo. mover turns rows into
 * that statement with five values each and runs it as a query; almacenadas reads the whole table.
 * Both go through leer, which sorts by article, so results do not depend on the order the engine
 * returns rows. The cases cover inserting, adding to and replacing stored columns, an ascending
 * guard column, several rows in one statement, nothing to change, and a limited counter.
 */
#include "support/TestDatabase.h"
#include "platform/database/Dialect.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/types/Currency.h"

#include <QDate>

#include <algorithm>

namespace {

const Table existencias{QStringLiteral("Existencias"),
                        {Column::integer("Almacen"), Column::integer("Articulo"), Column::text("Nombre"), Column::money("Stock"),
                         Column::date("Fecha")},
                        {"Almacen", "Articulo"}};
const int Almacen = 1;
const QDate Lunes(2025, 3, 3);
const QDate Martes(2025, 3, 4);

// Whole units, made by scaling the count by Currency::Scale into a raw value.
Currency unidades(int cuantas) { return Currency::fromRaw(cuantas * Currency::Scale); }

// A row without its warehouse, which is always Almacen; the defaulted equality lets EXPECT_EQ
// compare lists of them.
struct Fila
{
    int articulo = 0;
    QString nombre;
    Currency stock;
    QDate fecha;
    bool operator==(const Fila &) const = default;
};

// gtest uses this printer for Fila in failure messages.
void PrintTo(const Fila &fila, std::ostream *out)
{
    *out << fila.articulo << ' ' << fila.nombre.toStdString() << ' ' << fila.stock.toString().toStdString() << ' '
         << fila.fecha.toString(Qt::ISODate).toStdString();
}

class DialectUpsertTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SchemaUpgrader::createTables(db->main, {existencias});
    }

    // Each row adds its stock to its article's, takes its name and date, and is answered back.
    static Dialect::Upsert movimiento(qsizetype filas, const QString &ascending = {})
    {
        // rows tells the dialect how many value sets the statement takes, five each in the order
        // of columns, as valores binds them.
        return {.table = existencias.name,
                .columns = {"Almacen", "Articulo", "Nombre", "Stock", "Fecha"},
                .key = {"Almacen", "Articulo"},
                .replace = {"Nombre", "Fecha"},
                .add = {"Stock"},
                .ascending = ascending,
                .returning = {"Articulo", "Nombre", "Stock", "Fecha"},
                .rows = filas};
    }

    QList<Fila> mover(const QList<Fila> &filas, const QString &ascending = {}) const
    {
        return leer(db->main.query(db->main.dialect().upsert(movimiento(filas.size(), ascending)), valores(filas)));
    }

    QList<Fila> almacenadas() const
    {
        return leer(db->main.query(QStringLiteral("SELECT Articulo, Nombre, Stock, Fecha FROM Existencias")));
    }

    static QVariantList valores(const QList<Fila> &filas)
    {
        QVariantList valores;
        for (const Fila &fila : filas)
            valores << Almacen << fila.articulo << fila.nombre << QVariant::fromValue(fila.stock) << fila.fecha;
        return valores;
    }

    static QList<Fila> leer(ResultSet resultado)
    {
        QList<Fila> filas;
        while (resultado.next())
            filas << Fila{resultado.integer(QStringLiteral("Articulo")), resultado.text(QStringLiteral("Nombre")),
                          resultado.money(QStringLiteral("Stock")), resultado.date(QStringLiteral("Fecha"))};
        std::ranges::sort(filas, {}, &Fila::articulo);
        return filas;
    }
};

TEST_P(DialectUpsertTest, InsertsTheRowOfAnAbsentKey)
{
    const QList<Fila> filas{{7, QStringLiteral("Harina"), unidades(12), Lunes}};
    EXPECT_EQ(mover(filas), filas);
    EXPECT_EQ(almacenadas(), filas);
}

TEST_P(DialectUpsertTest, AddsToTheStoredRowAndReplacesTheRest)
{
    mover({{7, QStringLiteral("Harina"), unidades(12), Lunes}});
    const QList<Fila> esperadas{{7, QStringLiteral("Harina fina"), unidades(9), Martes}};
    // Stock adds: 12 stored plus -3 given is 9, while Nombre and Fecha take the new values.
    EXPECT_EQ(mover({{7, QStringLiteral("Harina fina"), unidades(-3), Martes}}), esperadas);
    EXPECT_EQ(almacenadas(), esperadas);
}

TEST_P(DialectUpsertTest, AnEarlierValueOfTheAscendingColumnLeavesTheRowUntouchedAndAnswersNothing)
{
    const QString ascending = QStringLiteral("Fecha");
    const QList<Fila> antes{{7, QStringLiteral("Harina"), unidades(12), Martes}};
    mover(antes, ascending);

    // Lunes is earlier than the stored Martes, so the row is kept and the query answers no rows.
    EXPECT_TRUE(mover({{7, QStringLiteral("Harina fina"), unidades(5), Lunes}}, ascending).isEmpty());
    EXPECT_EQ(almacenadas(), antes);

    // The same value is not earlier: the row changes.
    const QList<Fila> despues{{7, QStringLiteral("Harina fina"), unidades(17), Martes}};
    // Stock adds: 12 plus 5 gives 17.
    EXPECT_EQ(mover({{7, QStringLiteral("Harina fina"), unidades(5), Martes}}, ascending), despues);
    EXPECT_EQ(almacenadas(), despues);
}

TEST_P(DialectUpsertTest, SeveralRowsAreInsertedOrAddedInOneStatement)
{
    const QString ascending = QStringLiteral("Fecha");
    mover({{1, QStringLiteral("Aceite"), unidades(10), Lunes}, {2, QStringLiteral("Sal"), unidades(4), Martes}}, ascending);

    const qint64 antes = db->main.statementCount();
    const QList<Fila> respuesta = mover({{1, QStringLiteral("Aceite"), unidades(-4), Martes},
                                         {2, QStringLiteral("Sal gorda"), unidades(6), Lunes},
                                         {3, QStringLiteral("Gofio"), unidades(8), Lunes}},
                                        ascending);
    // Article 1 moves from Lunes to Martes and adds 10 - 4 = 6. Article 2's Lunes is earlier than
    // its stored Martes, so it is neither changed nor answered. Article 3 is new and inserted, all
    // in one statement.
    EXPECT_EQ(db->main.statementCount() - antes, 1);
    EXPECT_EQ(respuesta, (QList<Fila>{{1, QStringLiteral("Aceite"), unidades(6), Martes}, {3, QStringLiteral("Gofio"), unidades(8), Lunes}}));
    EXPECT_EQ(almacenadas(), (QList<Fila>{{1, QStringLiteral("Aceite"), unidades(6), Martes},
                                          {2, QStringLiteral("Sal"), unidades(4), Martes},
                                          {3, QStringLiteral("Gofio"), unidades(8), Lunes}}));
}

TEST_P(DialectUpsertTest, WithNothingToChangeTheStoredRowIsKept)
{
    const QList<Fila> antes{{7, QStringLiteral("Harina"), unidades(12), Lunes}};
    mover(antes);
    // With no replace, add or returning columns, an existing key leaves the row as stored and
    // execute reports 0 rows.
    const Dialect::Upsert sinCambios{.table = existencias.name,
                                     .columns = {"Almacen", "Articulo", "Nombre", "Stock", "Fecha"},
                                     .key = {"Almacen", "Articulo"}};
    EXPECT_EQ(db->main.execute(db->main.dialect().upsert(sinCambios), valores({{7, QStringLiteral("Harina fina"), unidades(5), Martes}})), 0);
    EXPECT_EQ(almacenadas(), antes);
}

// A counter whose first value is given in the statement that takes it, and that stops at a limit.
TEST_P(DialectUpsertTest, AnIncrementedColumnStartsAtTheGivenValueThenRisesByOneUpToTheLimit)
{
    const Table contador{QStringLiteral("Contador"), {Column::integer("Serie"), Column::bigint("Ultimo")}, {"Serie"}};
    SchemaUpgrader::createTables(db->main, {contador});
    // Values bind as Serie, a first value and, because of limitAdded, a limit. A new key stores
    // the first value; an existing key adds one to Ultimo and ignores the given first value.
    const QString siguiente = db->main.dialect().upsert({.table = contador.name,
                                                         .columns = {"Serie", "Ultimo"},
                                                         .key = {"Serie"},
                                                         .increment = {"Ultimo"},
                                                         .limitAdded = true,
                                                         .returning = {"Ultimo"}});
    const qint64 primero = 2'199'999'998;   // beyond 32 bits
    const qint64 limite = primero + 1;
    EXPECT_EQ(db->main.scalar(siguiente, {1, primero, limite}).toLongLong(), primero);
    EXPECT_EQ(db->main.scalar(siguiente, {1, primero, limite}).toLongLong(), limite);
    // Serie 2 starts at 7, so its next call answers 8 although primero is passed.
    EXPECT_EQ(db->main.scalar(siguiente, {2, 7, limite}).toLongLong(), 7);
    EXPECT_EQ(db->main.scalar(siguiente, {2, primero, limite}).toLongLong(), 8);

    // Serie 1 already sits at the limit, so the call answers null and the stored value stays at
    // limite.
    EXPECT_TRUE(db->main.scalar(siguiente, {1, 1, limite}).isNull());
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Ultimo FROM Contador WHERE Serie = 1")).toLongLong(), limite);
}

INSTANTIATE_ON_BOTH_ENGINES(DialectUpsertTest);

} // namespace
