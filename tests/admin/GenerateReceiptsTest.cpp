/*
 * Runs the admin generate --entradas command, which posts goods receipts, on both engines from a
 * newly initialised database. Helpers add up warehouse stock, lot stock, received units and units
 * received into lots, so the cases can show that every posted unit reached the stock and, for
 * articles that keep lots, a lot. The cases cover numbering that continues across runs and refused
 * options. They also cover a receipt stopped by a confirmation nobody answers, and posting by
 * several generators at once on PostgreSQL. Each case also checks that no working rows are left.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "platform/services/ManualClock.h"
#include "support/TestDatabase.h"

#include <thread>

namespace {

// A generated catalogue of 60 articles and 3 suppliers, each the main supplier of about a third.
class GenerateReceiptsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(run(command(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
        ASSERT_EQ(run(command(QStringLiteral("generate"), {QStringLiteral("--articulos"), QStringLiteral("60"), QStringLiteral("--clientes"),
                                                           QStringLiteral("2"), QStringLiteral("--proveedores"), QStringLiteral("3")})),
                  AdminCommands::Ok)
            << err.toStdString();
    }
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    QStringList command(const QString &name, const QStringList &options = {}) const
    {
        return QStringList{name, db->mainSettings().toTarget(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()} + options;
    }
    // Options follow --entradas, so the receipt count comes first.
    QStringList receipts(const QStringList &options) const { return command(QStringLiteral("generate"), {QStringLiteral("--entradas")}) + options; }
    qint64 scalar(const QString &sql) const { return db->main.scalar(sql).toLongLong(); }
    Currency money(const QString &sql) const { return Currency::fromVariant(db->main.scalar(sql)); }
    // COALESCE turns the sum over an empty table into 0 instead of NULL, so before-and-after
    // comparisons also hold on an empty store.
    Currency stock() const { return money(QStringLiteral("SELECT COALESCE(SUM(Stock_Actual), 0) FROM Almacen_Articulos")); }
    Currency lots() const { return money(QStringLiteral("SELECT COALESCE(SUM(Stock), 0) FROM Almacen_Lotes")); }
    Currency received() const { return money(QStringLiteral("SELECT COALESCE(SUM(Unidades), 0) FROM Entradas_Lineas")); }
    Currency receivedInLots() const
    {
        // Counts only lines with a matching Entradas_Lotes row on all five key columns: company,
        // year, warehouse, receipt code and line number.
        return money(QStringLiteral("SELECT COALESCE(SUM(Unidades), 0) FROM Entradas_Lineas l WHERE EXISTS (SELECT 1 FROM Entradas_Lotes t"
                                    " WHERE t.Cod_Empresa = l.Cod_Empresa AND t.Cod_Ejercicio = l.Cod_Ejercicio AND t.Cod_Almacen = l.Cod_Almacen"
                                    " AND t.Codigo = l.Codigo AND t.Num_Linea = l.Num_Linea)"));
    }
    qint64 workingRows() const
    {
        // Working headers plus working lines; every case expects both to be empty when it ends.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Temporal")) + scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Lineas_Temporal"));
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(GenerateReceiptsTest, PostsTheReceiptsThroughThePostingNumberedFromOne)
{
    const Currency stockBefore = stock();
    const Currency lotsBefore = lots();
    ASSERT_EQ(run(receipts({QStringLiteral("5"), QStringLiteral("--lineas"), QStringLiteral("3")})), AdminCommands::Ok) << err.toStdString();
    // The output is expected to name warehouse 1 as the store the receipts went into.
    EXPECT_TRUE(out.startsWith(QStringLiteral("5 entradas de 3 líneas grabadas en el almacén 1 en "))) << out.toStdString();
    QList<qint64> numbers;
    for (ResultSet rows = db->main.query(QStringLiteral("SELECT Codigo FROM Entradas ORDER BY Codigo")); rows.next();)
        numbers << rows.bigint(QStringLiteral("Codigo"));
    EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Lineas")), 15);
    // With 5 receipts, all 3 suppliers are expected to appear.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Proveedor) FROM Entradas")), 3);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Impuestos")), 0);
    EXPECT_EQ(workingRows(), 0);
    // Every unit that came in is in the stock, and in a lot where the article keeps lots.
    EXPECT_EQ(stock(), stockBefore + received());
    // Without this guard the lot check could pass as 0 equal to 0.
    EXPECT_GT(receivedInLots(), Currency()) << "some generated articles keep lots";
    EXPECT_EQ(lots(), lotsBefore + receivedInLots());

    // Another run goes on from the last number.
    ASSERT_EQ(run(receipts({QStringLiteral("2")})), AdminCommands::Ok) << err.toStdString();
    // 5 earlier receipts plus 2 more end at 7.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Codigo) FROM Entradas")), 7);
    // Without --lineas each receipt carries 8 lines, so 2 receipts give 16.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Lineas WHERE Codigo > 5")), 16);
}

TEST_P(GenerateReceiptsTest, BadOptionsAndAMissingCatalogueStoreNothing)
{
    // Full argument lists: a zero count, a count that is not a number, 1000 lines, and --albaranes
    // together with --entradas.
    const QList<QStringList> cases{
        receipts({QStringLiteral("0")}),
        receipts({QStringLiteral("cinco")}),
        receipts({QStringLiteral("3"), QStringLiteral("--lineas"), QStringLiteral("1000")}),
        receipts({QStringLiteral("3"), QStringLiteral("--albaranes"), QStringLiteral("3")}),
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run(arguments), AdminCommands::Refused);
        EXPECT_FALSE(err.isEmpty());
    }
    // Without suppliers of their own no article can come in.
    db->main.execute(QStringLiteral("DELETE FROM Articulos_Ref"));
    EXPECT_EQ(run(receipts({QStringLiteral("3")})), AdminCommands::Refused);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Faltan proveedores con artículos"))) << err.toStdString();
    // Checked after all the refusals above, so none of them stored a receipt.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas")), 0);
    EXPECT_EQ(workingRows(), 0);
}

// A receipt the checks stop is not posted, its working rows go, and the run stops there: the
// company asks before confirming, and nobody answers.
TEST_P(GenerateReceiptsTest, AReceiptTheChecksStopEndsTheRunWithoutWorkingRows)
{
    // Sets the parameter to '1' for every company, so posting asks a question that the run cannot
    // answer.
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) SELECT e.Codigo, p.Id, '1'"
                                    " FROM Empresas e, Empresas_Parametros p WHERE p.Clave = 'Compras_ConfirmarMostrarMsgCont'"));
    EXPECT_EQ(run(receipts({QStringLiteral("3")})), AdminCommands::Refused);
    // The run stops at the first receipt, which is named in the message.
    EXPECT_TRUE(err.startsWith(QStringLiteral("La entrada 1 no se grabó: "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Se procedera a conformar la compra."))) << err.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas")), 0);
    EXPECT_EQ(workingRows(), 0);
}

// Generators running at once each post all they were asked: every number once, none skipped,
// and the stock is exactly what came in.
TEST_P(GenerateReceiptsTest, GeneratorsAtOncePostEveryReceipt)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "several writers at once is the server's case";
    constexpr int generators = 4;
    // 4 generators of 5 receipts give 20 receipts and, at 8 lines each, 160 lines.
    constexpr int each = 5;
    const Currency before = stock();
    std::vector<int> codes(generators);
    std::vector<QString> errors(generators);
    std::vector<std::thread> threads;
    for (int g = 0; g < generators; ++g) {
        threads.emplace_back([&, g] {
            QString outText;
            codes[g] = ejecutarAdmin(clock, receipts({QString::number(each)}), outText, errors[g]);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int g = 0; g < generators; ++g)
        EXPECT_EQ(codes[g], AdminCommands::Ok) << errors[g].toStdString();
    constexpr int total = generators * each;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM Entradas")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Codigo) FROM Entradas")), total);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Lineas")), total * 8);
    // The checks below run after every thread has joined.
    EXPECT_EQ(workingRows(), 0);
    EXPECT_EQ(stock(), before + received());
}

INSTANTIATE_ON_BOTH_ENGINES(GenerateReceiptsTest);

} // namespace
