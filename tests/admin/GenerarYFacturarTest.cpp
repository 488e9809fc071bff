/*
 * Fills both databases through the tool's "init" and "generate" commands, then invoices the notes
 * with one "facturar" run for each distinct closing day found among the customers. Afterwards it
 * compares the notes' money with the invoices' money in three ways: in total, invoice by invoice,
 * and grouped by tax type.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "platform/services/ManualClock.h"
#include "support/TestDatabase.h"

namespace {

// The generator's notes go through the same store as the window's, with the regime each
// customer's tax area gives them, and the batch run invoices them all: per invoice, per tax type
// and in all, the invoices carry their notes' money to the cent.
class GenerarYFacturarTest : public EngineTest
{
protected:
    // The command name is followed by both database targets and then by the options. out and err
    // are replaced on every call.
    int run(const QString &name, const QStringList &options)
    {
        return ejecutarAdmin(clock, QStringList{name, db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                                                db->accountingSettings().toTarget()}
                                        + options,
                             out, err);
    }
    // Each row becomes "Tipo:Base:Importe" text, so the two grouped tax tables can be compared as
    // plain string lists.
    QStringList filas(const QString &sql) const
    {
        QStringList resultado;
        for (ResultSet fila = db->main.query(sql); fila.next();)
            resultado << QStringLiteral("%1:%2:%3").arg(fila.integer(QStringLiteral("Tipo"))).arg(fila.money(QStringLiteral("Base")).toString(),
                                                                                               fila.money(QStringLiteral("Importe")).toString());
        return resultado;
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(GenerarYFacturarTest, TheInvoicesOfTwoThousandGeneratedNotesCarryTheirMoneyToTheCent)
{
    ASSERT_EQ(run(QStringLiteral("init"), {}), AdminCommands::Ok) << err.toStdString();
    // The first generate builds the master data: 400 articles, 200 customers and 5 suppliers.
    ASSERT_EQ(run(QStringLiteral("generate"), {QStringLiteral("--articulos"), QStringLiteral("400"), QStringLiteral("--clientes"),
                                               QStringLiteral("200"), QStringLiteral("--proveedores"), QStringLiteral("5")}),
              AdminCommands::Ok)
        << err.toStdString();
    // The second generate adds 2000 notes dated 1 to 12 December, all before the 13 December
    // invoice date.
    ASSERT_EQ(run(QStringLiteral("generate"), {QStringLiteral("--albaranes"), QStringLiteral("2000"), QStringLiteral("--desde"),
                                               QStringLiteral("2026-12-01"), QStringLiteral("--hasta"), QStringLiteral("2026-12-12")}),
              AdminCommands::Ok)
        << err.toStdString();
    // Peninsula customers served from the Canary warehouse are stored without tax, the others with it.
    for (const char *regimen : {"ImpuestosTipoOperacion = 2 AND Impuestos > 0", "ImpuestosTipoOperacion = 3 AND Impuestos = 0"})
        EXPECT_GT(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE ") + QLatin1String(regimen)).toInt(), 0) << regimen;

    // All invoicing runs use the lowest series found among the notes.
    const int serie = db->main.scalar(QStringLiteral("SELECT MIN(Serie) FROM Albaranes_F")).toInt();
    QList<int> diasDeCierre;
    // The distinct closing days are read in ascending order. Each facturar run restricts itself to
    // customers with that day, and every run must succeed.
    for (ResultSet dia = db->main.query(QStringLiteral("SELECT DISTINCT DiaCierre_1 AS Dia FROM Clientes ORDER BY DiaCierre_1")); dia.next();)
        diasDeCierre << dia.integer(QStringLiteral("Dia"));
    for (int dia : diasDeCierre)
        ASSERT_EQ(run(QStringLiteral("facturar"), {QStringLiteral("--fecha"), QStringLiteral("13/12/2026"), QStringLiteral("--serie"),
                                                   QString::number(serie), QStringLiteral("--dia-cierre"), QString::number(dia)}),
                  AdminCommands::Ok)
            << err.toStdString();

    // No note may be left pending after the runs.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")).toInt(), 0);
    EXPECT_EQ(Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Total) FROM Facturas"))),
              Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Total) FROM Albaranes_F"))));
    // Every invoice against its own notes.
    int distintas = 0;
    // A correlated subquery sums each invoice's notes by company, year, series and code.
    for (ResultSet f = db->main.query(QStringLiteral("SELECT f.Total AS Factura, (SELECT SUM(a.Total) FROM Albaranes_F a"
                                                     " WHERE a.Cod_Empresa = f.Cod_Empresa AND a.Factura_Ejercicio = f.Cod_Ejercicio"
                                                     " AND a.Factura_Serie = f.Serie AND a.Factura_Codigo = f.Codigo) AS Albaranes FROM Facturas f"));
         f.next();)
        distintas += f.money(QStringLiteral("Factura")) != f.money(QStringLiteral("Albaranes"));
    EXPECT_EQ(distintas, 0);
    // %1 is the table name. Grouping and ordering by Tipo lines the two lists up row for row.
    const QString porTipo = QStringLiteral("SELECT Tipo, SUM(Base) AS Base, SUM(Importe) AS Importe FROM %1 GROUP BY Tipo ORDER BY Tipo");
    EXPECT_EQ(filas(porTipo.arg(QStringLiteral("Facturas_Impuestos"))), filas(porTipo.arg(QStringLiteral("Albaranes_F_Impuestos"))));
}

INSTANTIATE_ON_BOTH_ENGINES(GenerarYFacturarTest);

} // namespace
