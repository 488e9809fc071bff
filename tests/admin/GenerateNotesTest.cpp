#include "admin/AdminCommands.h"
#include "support/TestDatabase.h"
#include "platform/services/ManualClock.h"

#include <thread>

namespace {

class GenerateNotesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(run(command(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
        ASSERT_EQ(run(command(QStringLiteral("generate"), {QStringLiteral("--articulos"), QStringLiteral("60"), QStringLiteral("--clientes"),
                                                           QStringLiteral("6"), QStringLiteral("--proveedores"), QStringLiteral("3")})),
                  AdminCommands::Ok)
            << err.toStdString();
    }
    int run(const QStringList &arguments)
    {
        out.clear();
        err.clear();
        return runWith(arguments, out, err);
    }
    int runWith(const QStringList &arguments, QString &outText, QString &errText) const
    {
        QString input;
        QTextStream outStream(&outText), errStream(&errText), inStream(&input);
        return AdminCommands(outStream, errStream, inStream, clock).run(arguments);
    }
    QStringList command(const QString &name, const QStringList &options = {}) const
    {
        return QStringList{name, db->mainSettings().toTarget(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()} + options;
    }
    QStringList notes(const QStringList &options) const
    {
        return command(QStringLiteral("generate"), {QStringLiteral("--albaranes")}) + options;
    }
    qint64 scalar(const QString &sql) const { return db->main.scalar(sql).toLongLong(); }
    Currency stock() const { return Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Stock_Actual) FROM Almacen_Articulos"))); }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(GenerateNotesTest, StoresTheNotesThroughTheStoreWithAscendingDates)
{
    const Currency before = stock();
    ASSERT_EQ(run(notes({QStringLiteral("5"), QStringLiteral("--lineas"), QStringLiteral("3"), QStringLiteral("--desde"),
                         QStringLiteral("2026-12-01"), QStringLiteral("--hasta"), QStringLiteral("2026-12-10")})),
              AdminCommands::Ok)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("5 albaranes de 3 líneas"))) << out.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas")), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Total <= 0 OR ImporteB <= 0")), 0);
    // Every unit sold left the stock.
    const Currency sold = Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Unidades) FROM Albaranes_F_Lineas")));
    EXPECT_EQ(stock(), before - sold);

    ResultSet rows = db->main.query(QStringLiteral("SELECT Codigo, Fecha FROM Albaranes_F ORDER BY Codigo"));
    QList<int> numbers;
    QDate last;
    while (rows.next()) {
        numbers << rows.integer(QStringLiteral("Codigo"));
        const QDate date = rows.date(QStringLiteral("Fecha"));
        EXPECT_GE(date, last);
        EXPECT_GE(date, QDate(2026, 12, 1));
        EXPECT_LE(date, QDate(2026, 12, 10));
        last = date;
    }
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(last, QDate(2026, 12, 9));

    // Without a range they are dated today, and follow the earlier ones.
    ASSERT_EQ(run(notes({QStringLiteral("2")})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas WHERE Codigo > 5")), 16);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Codigo > 5 AND Fecha = '2026-12-13'")), 2);
}

TEST_P(GenerateNotesTest, BadOptionsStoreNothing)
{
    const QList<QStringList> cases{
        {QStringLiteral("0")},
        {QStringLiteral("diez")},
        {QStringLiteral("3"), QStringLiteral("--lineas"), QStringLiteral("0")},
        {QStringLiteral("3"), QStringLiteral("--desde"), QStringLiteral("2026-12-01")},
        {QStringLiteral("3"), QStringLiteral("--desde"), QStringLiteral("2026-12-10"), QStringLiteral("--hasta"), QStringLiteral("2026-12-01")},
        {QStringLiteral("3"), QStringLiteral("--desde"), QStringLiteral("1/12/2026"), QStringLiteral("--hasta"), QStringLiteral("2026-12-01")},
    };
    for (const QStringList &options : cases) {
        SCOPED_TRACE(options.join(' ').toStdString());
        EXPECT_EQ(run(notes(options)), AdminCommands::Refused);
        EXPECT_FALSE(err.isEmpty());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 0);
}

// Generators running at once on one database store every note whole, numbered without gaps.
TEST_P(GenerateNotesTest, GeneratorsAtOnceStoreEveryNoteWhole)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "several writers at once is the server's case";
    constexpr int generators = 4;
    constexpr int each = 6;
    const Currency before = stock();
    std::vector<int> codes(generators);
    std::vector<QString> errors(generators);
    std::vector<std::thread> threads;
    for (int g = 0; g < generators; ++g) {
        threads.emplace_back([&, g] {
            QString outText;
            codes[g] = runWith(notes({QString::number(each), QStringLiteral("--desde"), QStringLiteral("2026-12-01"), QStringLiteral("--hasta"),
                                      QStringLiteral("2026-12-12")}),
                               outText, errors[g]);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int g = 0; g < generators; ++g)
        EXPECT_EQ(codes[g], AdminCommands::Ok) << errors[g].toStdString();
    constexpr int total = generators * each;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM Albaranes_F")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Codigo) FROM Albaranes_F")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas")), total * 8);
    const Currency sold = Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Unidades) FROM Albaranes_F_Lineas")));
    EXPECT_EQ(stock(), before - sold);
}

INSTANTIATE_ON_BOTH_ENGINES(GenerateNotesTest);

} // namespace
