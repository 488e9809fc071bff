/*
 * Checks the "facturar" batch-invoicing command on a small, known set of delivery notes. SetUp
 * initialises both databases with "init". It then inserts company 1 with year 2026 open and 2025
 * closed, series 1, warehouse 1, three customers and four notes, each worth 100 plus 7 of tax.
 * Tests run the command through run or facturar and read the captured out and err text and row
 * counts. One test writes the output to a device that counts invoices through a second session as
 * each piece arrives. parametro sets a company parameter by its key.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "support/TestDatabase.h"
#include "invoicing/MensajesFacturacion.h"
#include "platform/database/DatabaseSession.h"
#include "platform/services/ManualClock.h"

#include <QIODevice>

namespace {

class FacturarCommandTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(run({QStringLiteral("init"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()}),
                  AdminCommands::Ok)
            << err.toStdString();
        // The doubled quote in 'D''Angelo' is the SQL literal escape, so each customer's name
        // contains an apostrophe.
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Demo', 1, 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2026, 0), (1, 2025, 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'A')"));
        db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Central')"));
        for (int cliente : {1, 2, 3})
            db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Tipo_Impresion) VALUES (1, ?, 'D''Angelo', 1)"), {cliente});
        // Two notes of customer 1, one each of 2 and 3 (dated later), 100 at 7 % each.
        int codigo = 0;
        // codigo numbers the notes 1 to 4. Customer 1 gets notes 1 and 2 (days 1 and 2), customer
        // 2 gets note 3 (day 3), and customer 3 gets note 4 (day 20). Only note 4 falls after the
        // clock's 13 December.
        for (auto [cliente, dia] : {std::pair{1, 1}, {1, 2}, {2, 3}, {3, 20}}) {
            // The values follow the placeholder order: Codigo, Fecha, Cliente.
            const QVariantList clave{++codigo, QDate(2026, 12, dia), cliente};
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Fecha, Cliente, ImporteB, Impuestos, Total,"
                                            " ImpuestosTipoOperacion) VALUES (1, 2026, 1, ?, 2, ?, ?, 100, 7, 107, 2)"),
                             clave);
            // One line of 10 units at 10 gives the note's base of 100; its Impuesto 2 matches the
            // tax row of Tipo 2.
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Num_Linea, Cod_Articulo, Unidades, Precio, Impuesto)"
                                            " VALUES (1, 2026, 1, ?, 2, 1, 5, 10, 10, 2)"),
                             {codigo});
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Impuestos (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Tipo, Base, Importe)"
                                            " VALUES (1, 2026, 1, ?, 2, 2, 100, 7)"),
                             {codigo});
        }
    }

    // ejecutarAdmin clears out and err, so after each call they hold only that run's text.
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    QStringList facturar(const QStringList &options) const
    {
        return QStringList{QStringLiteral("facturar"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                           db->accountingSettings().toTarget()}
               + options;
    }
    int count(const QString &sql) const { return db->main.scalar(sql).toInt(); }
    // The old value is deleted before the new one is inserted, so a key keeps one value. The
    // insert takes its Id from Empresas_Parametros, so an unknown key inserts nothing.
    void parametro(const QString &clave, const QString &valor) const
    {
        db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores WHERE Cod_Empresa = 1"
                                        " AND IdPrm = (SELECT Id FROM Empresas_Parametros WHERE Clave = ?)"),
                         {clave});
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor)"
                                        " SELECT 1, Id, ? FROM Empresas_Parametros WHERE Clave = ?"),
                         {valor, clave});
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(FacturarCommandTest, CountsThenInvoicesUpToTheDateAndARerunFindsNothing)
{
    // --contar only counts. It finds 2 customers and 3 notes up to the 13th, and it writes no
    // invoice.
    ASSERT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1", "--contar"})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Clientes: 2  Albaranes: 3\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 0);

    // The date is given here in ISO form, while the other runs use dd/MM/yyyy. Customers 1 and 2
    // are the range. Customer 1's two notes make one invoice of 2 × 107 = 214.
    ASSERT_EQ(run(facturar({"--fecha", "2026-12-13", "--serie", "1", "--desde-cliente", "1", "--hasta-cliente", "2"})), AdminCommands::Ok)
        << err.toStdString();
    const QStringList lineas = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3) << out.toStdString();
    EXPECT_EQ(lineas[0], QStringLiteral("Factura 2026/1/1  cliente 1  albaranes 2  total 214,00"));
    EXPECT_EQ(lineas[1], QStringLiteral("Factura 2026/1/2  cliente 2  albaranes 1  total 107,00"));
    // The elapsed seconds vary from run to run, so only the summary's prefix is compared.
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("Facturas: 2  Albaranes: 3  Importe: 321,00  Segundos: "))) << lineas[2].toStdString();
    // The note left uninvoiced is note 4, dated the 20th.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")), 1);   // dated after the 13th

    // This rerun finds no invoiceable note and adds no invoice.
    ASSERT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1"})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("No se han encontrado albaranes para facturar en los intervalos especificados\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 2);
}

// A note the run leaves pending is named and the run fails: here one stored exempt while the
// series charges tax.
TEST_P(FacturarCommandTest, ANoteLeftPendingIsNamedAndTheRunFails)
{
    // Note 2 is set to regime 1 while the other notes stay at regime 2.
    db->main.execute(QStringLiteral("UPDATE Albaranes_F SET ImpuestosTipoOperacion = 1 WHERE Codigo = 2"));
    EXPECT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1"})), AdminCommands::Failed);
    // Customer 1 is invoiced for note 1 alone: 107.
    EXPECT_TRUE(out.contains(QStringLiteral("Factura 2026/1/1  cliente 1  albaranes 1  total 107,00"))) << out.toStdString();
    // The error names the pending note as 1/2 together with its date.
    EXPECT_TRUE(err.contains(QStringLiteral("Albarán 1/2 de 02/12/2026"))) << err.toStdString();
    // Notes 2 and 4 are left pending.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")), 2);
}

// An output that records, with every piece written to it, how many invoices the database held
// committed at that moment: seen by a session of its own, as another program would see them.
class SalidaVigilada : public QIODevice
{
public:
    // The device opens itself write-only so that a QTextStream can write to it at once.
    explicit SalidaVigilada(Connection otra) : m_otra(std::move(otra)) { open(QIODevice::WriteOnly); }
    QList<std::pair<QString, int>> escritos;

protected:
    // The device is write-only, so any read is refused with -1.
    qint64 readData(char *, qint64) override { return -1; }
    // Each chunk that the stream flushes arrives here. It is stored with the invoice count that
    // m_otra sees at that moment, and the whole chunk is reported as written.
    qint64 writeData(const char *datos, qint64 cuantos) override
    {
        escritos.append({QString::fromUtf8(datos, cuantos), m_otra.scalar(QStringLiteral("SELECT COUNT(*) FROM Facturas")).toInt()});
        return cuantos;
    }

private:
    Connection m_otra;
};

// Each invoice's line leaves the program as soon as the invoice is committed, before the next one
// is made: a run killed halfway has told what it stored. The summary comes at the end.
TEST_P(FacturarCommandTest, EachInvoiceIsToldAsItIsCommitted)
{
    // A second session on the main database sees only committed invoices, as another program
    // would.
    const auto sesion = DatabaseSession::open(db->mainSettings());
    SalidaVigilada salida{Connection(sesion)};
    QString errores, entrada;
    {
        // The streams live in an inner scope: destroying them flushes any text still buffered into
        // salida before escritos is read.
        QTextStream outStream(&salida), errStream(&errores), inStream(&entrada);
        ASSERT_EQ(AdminCommands(outStream, errStream, inStream, clock).run(facturar({"--fecha", "13/12/2026", "--serie", "1"})), AdminCommands::Ok)
            << errores.toStdString();
    }
    QStringList facturas;
    // Only chunks that begin with "Factura " are kept; the summary and any other text are skipped.
    for (const auto &[texto, confirmadas] : salida.escritos) {
        if (texto.startsWith(QStringLiteral("Factura ")))
            facturas << QStringLiteral("%1 con %2 grabadas").arg(texto.trimmed()).arg(confirmadas);
    }
    // Each invoice line was written while exactly as many invoices as it numbers were committed:
    // 1, then 2.
    EXPECT_EQ(facturas, (QStringList{QStringLiteral("Factura 2026/1/1  cliente 1  albaranes 2  total 214,00 con 1 grabadas"),
                                     QStringLiteral("Factura 2026/1/2  cliente 2  albaranes 1  total 107,00 con 2 grabadas")}));
    ASSERT_FALSE(salida.escritos.isEmpty());
    EXPECT_TRUE(salida.escritos.constLast().first.startsWith(QStringLiteral("Facturas: 2  Albaranes: 3"))) << salida.escritos.constLast().first.toStdString();
}

// No invoice is dated before its notes: a range that ends after the invoice date is refused; with
// "FactRes_FAlb_FFact" (invoices of one note take its date) it is taken, and the notes after the
// date of an invoice of the run's date stay pending, named, and the run is not a success.
TEST_P(FacturarCommandTest, NoInvoiceIsDatedBeforeItsNotes)
{
    // An end date of the 31st lies after the invoice date of the 13th, so the run is refused. err
    // holds only that message, and no invoice is made.
    EXPECT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1", "--hasta-fecha", "31/12/2026"})), AdminCommands::Refused);
    EXPECT_EQ(err, MensajesFacturacion::RangoTrasFactura + u'\n');
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 0);

    // With this parameter set, the same range is taken. Customer 3's note of the 20th stays
    // pending and is named, and the run ends as Failed.
    parametro(QStringLiteral("FactRes_FAlb_FFact"), QStringLiteral("1"));
    EXPECT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1", "--hasta-fecha", "31/12/2026"})), AdminCommands::Failed);
    EXPECT_TRUE(err.contains(QStringLiteral("Cliente 3: Albarán 1/4 de 20/12/2026 quedan pendientes. ") + MensajesFacturacion::PosterioresAFactura))
        << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 2);
    // No invoiced note may be dated after its invoice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F a JOIN Facturas f ON f.Codigo = a.Factura_Codigo AND f.Serie = a.Factura_Serie"
                                   " WHERE a.Fecha > f.Fecha")),
              0);
    // Note 4 is the one pending.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(FacturarCommandTest);

} // namespace
