/*
 * Runs the admin generate --albaranes command on both engines, each case starting from a newly
 * initialised database with 60 articles, 6 customers and 3 suppliers. Every run's arguments are
 * built by command and notes, then passed to ejecutarAdmin with a manual clock fixed at 2026-12-13
 * 09:00, so notes given no date range land on a known day. The cases check the stored notes, their
 * lines and the stock they take out, refused options, and blocked customers. They also check that
 * working rows left by killed runs are removed, and that several generators at once on PostgreSQL
 * number their notes without gaps.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "components/context/clsEmpresa.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "startup/Autenticacion.h"
#include "startup/SesionHerramienta.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "platform/services/ManualClock.h"

#include <QCoreApplication>

#include <thread>

namespace {

class GenerateNotesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // SetUp stops at the first failing command, since ASSERT_EQ returns from it; err carries
        // that command's message into the failure.
        EngineTest::SetUp();
        ASSERT_EQ(run(command(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
        // The 6 customers are the number the all-blocked refusal message is expected to name.
        ASSERT_EQ(run(command(QStringLiteral("generate"), {QStringLiteral("--articulos"), QStringLiteral("60"), QStringLiteral("--clientes"),
                                                           QStringLiteral("6"), QStringLiteral("--proveedores"), QStringLiteral("3")})),
                  AdminCommands::Ok)
            << err.toStdString();
    }
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    QStringList command(const QString &name, const QStringList &options = {}) const
    {
        // Every command here takes this order: name, main target, --contabilidad with the
        // accounting target, then the options.
        return QStringList{name, db->mainSettings().toTarget(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()} + options;
    }
    QStringList notes(const QStringList &options) const
    {
        // The count comes first after --albaranes: notes({"5", "--lineas", "3"}) gives generate
        // <main> --contabilidad <accounting> --albaranes 5 --lineas 3.
        return command(QStringLiteral("generate"), {QStringLiteral("--albaranes")}) + options;
    }
    qint64 scalar(const QString &sql) const { return db->main.scalar(sql).toLongLong(); }
    // Total stock over all warehouse rows, read before and after a run to show what the notes took
    // out.
    Currency stock() const { return Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Stock_Actual) FROM Almacen_Articulos"))); }

    // Notes generated without --desde and --hasta are expected on this day.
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
    // 5 notes of 3 lines each give the 15 lines counted next.
    EXPECT_TRUE(out.contains(QStringLiteral("5 albaranes de 3 líneas"))) << out.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas")), 15);
    // No working header rows may remain once the notes are stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Total <= 0 OR ImporteB <= 0")), 0);
    // Every unit sold left the stock.
    const Currency sold = Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Unidades) FROM Albaranes_F_Lineas")));
    EXPECT_EQ(stock(), before - sold);

    // Codes must run 1 to 5, with dates that never go down and stay within the requested range.
    ResultSet rows = db->main.query(QStringLiteral("SELECT Codigo, Fecha FROM Albaranes_F ORDER BY Codigo"));
    QList<int> numbers;
    // A default QDate is null and compares below any valid date, so the first row passes the
    // ascending check.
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
    // The fifth note is expected on the 9th, inside the range but short of its end.
    EXPECT_EQ(last, QDate(2026, 12, 9));

    // Without a range they are dated today, and follow the earlier ones.
    ASSERT_EQ(run(notes({QStringLiteral("2")})), AdminCommands::Ok) << err.toStdString();
    // With no --lineas each note is expected to carry 8 lines, so 2 notes give 16.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas WHERE Codigo > 5")), 16);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Codigo > 5 AND Fecha = '2026-12-13'")), 2);
}

TEST_P(GenerateNotesTest, BadOptionsStoreNothing)
{
    // A zero count, a count that is not a number, zero lines, a start with no end, a start after
    // the end, and a date not written as yyyy-MM-dd.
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
    // Checked once after every case: none of the refusals stored a note.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 0);
}

// Only customers the sales window would take for a delivery note get one: a blocked customer
// none, and with every customer blocked nothing is stored.
TEST_P(GenerateNotesTest, ABlockedCustomerGetsNoNote)
{
    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = 1 WHERE Codigo = 2"));
    ASSERT_EQ(run(notes({QStringLiteral("12"), QStringLiteral("--lineas"), QStringLiteral("1")})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 12);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Cliente = 2")), 0);
    // With 12 notes, each of the 5 customers still open is expected to get at least one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Cliente) FROM Albaranes_F")), 5);

    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = 1"));
    EXPECT_EQ(run(notes({QStringLiteral("2")})), AdminCommands::Refused);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Ninguno de los 6 clientes admite albaranes"))) << err.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 12);
}

// A generator killed halfway leaves a working document under its session, which it never
// closed. The next run closes that session as abandoned and removes its working rows; the working
// documents of a run still alive, of a host it cannot look at, and of a user are left alone.
TEST_P(GenerateNotesTest, AKilledRunsWorkingRowsGoAtTheNextStart)
{
    // Loads the company with the lowest code so working documents are written as the sales window
    // writes them.
    clsEmpresa empresa(db->main, clock);
    empresa.setCodigo(db->main.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas")).toInt());
    ASSERT_TRUE(empresa.Cargar()) << empresa.ultimoError().toStdString();
    ScriptedDialogService dialogos;
    DocumentoVenta documento;
    documento.tipoDoc = TipoDoc::AlbaranFacturable;
    documento.cabecera.cliente = 1;
    documento.lineas = {LineaVenta{}, LineaVenta{}};
    documento.lineas[0].codArticulo = documento.lineas[1].codArticulo = 1;
    // A working document half typed under a session, as a generator leaves it when killed.
    const auto enCurso = [&](qint64 sesion, int usuario) {
        // Set before TablasTrabajo is built, so the document is stored under that user.
        empresa.setParametro(QStringLiteral("UsuarioActual"), usuario);
        TablasTrabajo tablas(db->main, empresa, dialogos);
        tablas.setSesion(sesion);
        // Two saves per document leave 2 working lines, so the four documents below give the 8
        // lines asserted.
        EXPECT_TRUE(tablas.Guardar_Temporal(documento, 1, false)) << dialogos.texts().join(u' ').toStdString();
        EXPECT_TRUE(tablas.Guardar_Temporal(documento, 2, false)) << dialogos.texts().join(u' ').toStdString();
        return tablas.Codigo();
    };
    const QString host = Autenticacion::host();
    const QDateTime ayer(QDate(2026, 12, 12), QTime(23, 0));
    // A process number no system gives: that run is dead.
    constexpr qint64 muerto = 999999999;
    // On this host, with a process number that does not run: the only session the next run may
    // close.
    const qint64 matado = enCurso(SesionHerramienta::Registrar(db->main, 0, host, QStringLiteral("zelvorin-admin generate"), muerto, ayer), 0);
    const qint64 vivo = enCurso(
        SesionHerramienta::Registrar(db->main, 0, host, QStringLiteral("zelvorin-admin generate"), QCoreApplication::applicationPid(), ayer), 0);
    // Another host's session is not checked, even with a dead process number.
    const qint64 otroPuesto = enCurso(SesionHerramienta::Registrar(db->main, 0, QStringLiteral("otro-puesto"), QStringLiteral("zelvorin-admin generate"),
                                                                   muerto, ayer),
                                      0);
    // Session 0 under user 3 stands for a document a user is typing.
    const qint64 delUsuario = enCurso(0, 3);
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")), 8);

    ASSERT_EQ(run(notes({QStringLiteral("1")})), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("Quitados 1 documentos de trabajo de generaciones interrumpidas."))) << out.toStdString();
    QList<qint64> quedan;
    for (ResultSet fila = db->main.query(QStringLiteral("SELECT Codigo FROM Temp_FactExt ORDER BY Codigo")); fila.next();)
        quedan << fila.bigint(QStringLiteral("Codigo"));
    // Three documents of 2 lines each remain, giving the 6 working lines checked next.
    EXPECT_EQ(quedan, (QList<qint64>{vivo, otroPuesto, delUsuario}));
    EXPECT_FALSE(quedan.contains(matado));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")), 1);
    // The dead run's session is closed as not ended in order; the other host's is left to it; this
    // run's own closed in order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Proceso = 999999999 AND FinNoOrdenado = 1")), 1);
    // The live run's session and the other host's session stay open.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Fin = '1900-01-01 00:00:00'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Sesiones WHERE Fin <> '1900-01-01 00:00:00' AND FinNoOrdenado = 0")), 1);
}

// Generators running at once on one database store every note whole, numbered without gaps.
TEST_P(GenerateNotesTest, GeneratorsAtOnceStoreEveryNoteWhole)
{
    // Other engines skip this case.
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "several writers at once is the server's case";
    constexpr int generators = 4;
    constexpr int each = 6;
    const Currency before = stock();
    // Sized before any thread starts, so each thread writes only its own element and nothing is
    // resized while threads run.
    std::vector<int> codes(generators);
    std::vector<QString> errors(generators);
    std::vector<std::thread> threads;
    for (int g = 0; g < generators; ++g) {
        threads.emplace_back([&, g] {
            QString outText;
            // Calls ejecutarAdmin directly, so threads share only the clock and never the
            // fixture's out and err.
            codes[g] = ejecutarAdmin(clock,
                                     notes({QString::number(each), QStringLiteral("--desde"), QStringLiteral("2026-12-01"),
                                            QStringLiteral("--hasta"), QStringLiteral("2026-12-12")}),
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
    // 24 distinct codes whose largest is 24 must be 1 to 24, given codes start at 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(Codigo) FROM Albaranes_F")), total);
    // Each note is expected to carry the default 8 lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas")), total * 8);
    const Currency sold = Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Unidades) FROM Albaranes_F_Lineas")));
    EXPECT_EQ(stock(), before - sold);
}

INSTANTIATE_ON_BOTH_ENGINES(GenerateNotesTest);

} // namespace
