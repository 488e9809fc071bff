/*
 * Tests that closing abandoned sessions marks only this host's open SGD_Sesiones rows whose
 * process is judged dead, and that procesoVivo tells a running process from a finished one. sesion
 * inserts rows for user 5 starting at inicio, optionally closing the last one, and filas renders
 * each row as one string for comparison.
 */
#include "startup/SesionesAbandonadas.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

namespace {

class SesionesAbandonadasTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
    }

    // Inserts an open session; with a valid fin it then closes the row just inserted, the one with
    // the highest Id.
    void sesion(const char *host, qint64 proceso, const char *conexion, const QDateTime &fin = {})
    {
        db->main.execute(QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio) "
                                        "VALUES (5, ?, 'Zelvorin 1.0', ?, ?, ?)"),
                         {QString::fromLatin1(host), proceso, QString::fromLatin1(conexion), inicio});
        if (fin.isValid())
            db->main.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ? WHERE Id = (SELECT MAX(Id) FROM SGD_Sesiones)"), {fin});
    }

    // Host, process, connection, end and whether the end was not orderly, row by row.
    QStringList filas() const
    {
        QStringList filas;
        ResultSet rs =
            db->main.query(QStringLiteral("SELECT Host, Proceso, Conexion, Fin, FinNoOrdenado FROM SGD_Sesiones ORDER BY Id"));
        while (rs.next())
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(rs.text(QStringLiteral("Host")))
                         .arg(rs.bigint(QStringLiteral("Proceso")))
                         .arg(rs.text(QStringLiteral("Conexion")),
                              rs.dateTime(QStringLiteral("Fin")).toString(QStringLiteral("HH:mm")))
                         .arg(rs.integer(QStringLiteral("FinNoOrdenado")));
        return filas;
    }

    const QDateTime inicio{QDate(2026, 12, 12), QTime(8, 0)};
    const QDateTime ahora{QDate(2026, 12, 13), QTime(9, 15)};
};

TEST_P(SesionesAbandonadasTest, OnlyThisHostsOpenRowsOfDeadProcessesAreClosedAsNotOrderly)
{
    sesion("puesto1", 100, "principal");
    sesion("puesto1", 100, "contabilidad");
    sesion("puesto1", 200, "principal");
    sesion("puesto1", 200, "contabilidad");
    // Already closed at 18:30: cerrar must leave its Fin alone.
    sesion("puesto1", 200, "principal", QDateTime(QDate(2026, 12, 12), QTime(18, 30)));
    sesion("puesto1", 300, "principal");
    sesion("puesto2", 200, "principal");
    // The liveness predicate cerrar calls instead of looking at real processes.
    const QSet<qint64> vivos = {100, 300};

    // Own pid 300 is in vivos yet its row is closed, so the count is 3: two rows of process 200
    // plus the one of 300.
    EXPECT_EQ(
        SesionesAbandonadas::cerrar(db->main, QStringLiteral("puesto1"), ahora, 300, [&](qint64 p) { return vivos.contains(p); }), 3);
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("puesto1 100 principal 00:00 0"),
                           QStringLiteral("puesto1 100 contabilidad 00:00 0"),
                           QStringLiteral("puesto1 200 principal 09:15 1"),
                           QStringLiteral("puesto1 200 contabilidad 09:15 1"),
                           QStringLiteral("puesto1 200 principal 18:30 0"),
                           QStringLiteral("puesto1 300 principal 09:15 1"),   // our own number: a dead program's
                           QStringLiteral("puesto2 200 principal 00:00 0"),   // another workstation's processes are not ours to judge
                       }));
}

// Checks procesoVivo on the test's own pid, a child that has exited, pid 1 and pid 0.
TEST(SesionesAbandonadasProcesos, ARunningProcessIsAliveAndAFinishedOneIsNot)
{
    EXPECT_TRUE(SesionesAbandonadas::procesoVivo(QCoreApplication::applicationPid()));
    QProcess hijo;
    hijo.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(hijo.waitForStarted());
    const qint64 pid = hijo.processId();
    // Waits for the exit so the pid no longer names a running process.
    ASSERT_TRUE(hijo.waitForFinished());
    EXPECT_FALSE(SesionesAbandonadas::procesoVivo(pid));
    EXPECT_TRUE(SesionesAbandonadas::procesoVivo(1)) << "another user's process runs too";
    EXPECT_FALSE(SesionesAbandonadas::procesoVivo(0));
}

INSTANTIATE_ON_BOTH_ENGINES(SesionesAbandonadasTest);

} // namespace
