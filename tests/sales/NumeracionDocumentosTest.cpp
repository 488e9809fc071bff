/*
 * Tests document numbering. Siguiente hands out the next number for a company, a year taken from
 * the date, a series and a document kind, and refuses a date earlier than the last one numbered in
 * that series. Estimado reports the number the next call would give. Every number is taken through
 * numerar, which wraps one Siguiente call in its own committed transaction, so the tests see
 * numbering only as committed work. The rollback and parallel tests then show that an uncommitted
 * number is handed out again. Each test runs on both database engines.
 */
#include "support/TestDatabase.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/documento/TiposDocumento.h"

#include <QSet>

#include <latch>
#include <thread>

namespace {

// Fixed company and series. Other series, kinds and years are reached by offsetting from these to
// show that each keeps its own count.
constexpr int Empresa = 1;
constexpr int Serie = 2;

class NumeracionDocumentosTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fresh schema for each test, so every count starts empty and the first number of any
        // new key is 1.
        db->installSchema();
    }

    // Returns nullopt when Siguiente refuses, as the date test expects for an earlier date. The
    // commit makes the number count for later calls.
    std::optional<int> numerar(const QDate &fecha, int serie = Serie, int tipoDoc = TipoDoc::AlbaranFacturable)
    {
        Transaction transaccion = db->main.transaction();
        const std::optional<int> numero = NumeracionDocumentos(db->main).Siguiente(Empresa, serie, tipoDoc, fecha);
        transaccion.commit();
        return numero;
    }
};

// Trace: two calls on 2026 give 1 and 2. The next series, the invoice kind and the year 2027 each
// start at 1. Back in 2026 the count resumes at 3, and Estimado then reports 4.
TEST_P(NumeracionDocumentosTest, EachCompanyYearSeriesAndKindCountsFromOne)
{
    EXPECT_EQ(numerar(QDate(2026, 1, 5)), 1);
    EXPECT_EQ(numerar(QDate(2026, 1, 5)), 2);
    EXPECT_EQ(numerar(QDate(2026, 1, 5), Serie + 1), 1);
    EXPECT_EQ(numerar(QDate(2026, 1, 5), Serie, TipoDoc::Factura), 1);
    EXPECT_EQ(numerar(QDate(2027, 1, 1)), 1);
    EXPECT_EQ(numerar(QDate(2026, 1, 6)), 3);
    EXPECT_EQ(NumeracionDocumentos(db->main).Estimado(Empresa, Serie, TipoDoc::AlbaranFacturable, QDate(2026, 2, 1)), 4);
    // Series 9 was never numbered, so its estimate is the first number.
    EXPECT_EQ(NumeracionDocumentos(db->main).Estimado(Empresa, 9, TipoDoc::AlbaranFacturable, QDate(2026, 2, 1)), 1);
}

// A date may repeat or move forward within a series, never back; a refusal changes nothing.
TEST_P(NumeracionDocumentosTest, ADateEarlierThanTheLastNumberedOneIsRefused)
{
    // numero is what the second call, dated nueva, must give. nullopt means that date is refused.
    struct Caso
    {
        QDate anterior;
        QDate nueva;
        std::optional<int> numero;
    };
    const QList<Caso> casos{
        {QDate(2026, 3, 10), QDate(2026, 3, 10), 2},
        {QDate(2026, 3, 10), QDate(2026, 3, 11), 2},
        {QDate(2026, 3, 10), QDate(2026, 3, 9), std::nullopt},
        {QDate(2026, 3, 10), QDate(2026, 1, 1), std::nullopt},
        {QDate(2026, 12, 31), QDate(2027, 1, 1), 1},   // a new year starts its own count
    };
    // Each case takes the next series (11 to 15), so no case sees numbers or dates left by
    // another.
    int serie = 10;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nueva.toString(Qt::ISODate).toStdString());
        ++serie;
        // The first call on a fresh series always gives 1 and records the date anterior.
        ASSERT_EQ(numerar(caso.anterior, serie), 1);
        EXPECT_EQ(numerar(caso.nueva, serie), caso.numero);
        // After a refusal the series still follows its last date.
        const QDate siguiente = caso.numero ? caso.nueva : caso.anterior;
        // After a refusal value_or(1) + 1 is 2: the refused call consumed no number, and the date
        // anterior still rules. For the year case 2027 gave 1, so the next 2027 number is 2.
        EXPECT_EQ(numerar(siguiente, serie), caso.numero.value_or(1) + 1);
    }
}

// Taking number 2 with a June date and then dropping the transaction must undo both the number and
// the date. The later May 2 call therefore gets 2 instead of being refused as earlier than June.
TEST_P(NumeracionDocumentosTest, ANumberTakenInATransactionThatRollsBackIsGivenAgain)
{
    ASSERT_EQ(numerar(QDate(2026, 5, 1)), 1);
    {
        // Leaving this block destroys the transaction without a commit.
        Transaction transaccion = db->main.transaction();
        EXPECT_EQ(NumeracionDocumentos(db->main).Siguiente(Empresa, Serie, TipoDoc::AlbaranFacturable, QDate(2026, 6, 1)), 2);
    }
    // Nor does the rolled-back date hold back a document dated before it.
    EXPECT_EQ(numerar(QDate(2026, 5, 2)), 2);
}

// Many workstations number documents of one series at once: every number once, none skipped,
// although some transactions roll back.
TEST_P(NumeracionDocumentosTest, ParallelWorkstationsGetDistinctNumbersWithoutGaps)
{
    // 8 workstations × 25 attempts; attempts with n % 5 == 4 (5 per thread) roll back, leaving 20
    // committed each, 160 in all.
    constexpr int puestos = 8;
    constexpr int documentos = 25;
    // All threads open their connections first and then start numbering together, so their
    // transactions overlap as much as possible.
    std::latch preparados(puestos);
    std::vector<QList<int>> numeros(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            try {
                // Each thread opens its own session from the main settings, as a separate
                // workstation would.
                const Connection propia(DatabaseSession::open(db->mainSettings()));
                const NumeracionDocumentos numeracion(propia);
                preparados.arrive_and_wait();
                for (int n = 0; n < documentos; ++n) {
                    Transaction transaccion = propia.transaction();
                    const std::optional<int> numero
                        = numeracion.Siguiente(Empresa, Serie, TipoDoc::AlbaranFacturable, QDate(2026, 7, 1));
                    if (n % 5 == 4)
                        continue;   // abandoned: rolls back
                    transaccion.commit();
                    // A refused number would be recorded as -1, which fails the gap check below.
                    numeros[puesto] << numero.value_or(-1);
                }
            } catch (const std::exception &error) {
                // Exceptions are collected per thread and checked in the main thread after the
                // joins.
                errores[puesto] << QString::fromUtf8(error.what());
            }
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    QSet<int> todos;
    int total = 0;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        EXPECT_EQ(errores[puesto], QStringList());
        total += numeros[puesto].size();
        for (int numero : numeros[puesto])
            todos.insert(numero);
    }
    // An equal size means no number was handed out twice.
    EXPECT_EQ(todos.size(), total);
    // Every number from 1 to the committed total must appear: the 40 rolled-back attempts left no
    // gaps.
    for (int numero = 1; numero <= total; ++numero)
        EXPECT_TRUE(todos.contains(numero)) << numero;
}

} // namespace

// Runs every test of the suite against each database engine.
INSTANTIATE_ON_BOTH_ENGINES(NumeracionDocumentosTest);
