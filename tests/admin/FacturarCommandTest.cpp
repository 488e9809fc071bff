#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "support/TestDatabase.h"
#include "platform/services/ManualClock.h"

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
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Demo', 1, 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2026, 0), (1, 2025, 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'A')"));
        for (int cliente : {1, 2, 3})
            db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Tipo_Impresion) VALUES (1, ?, 'D''Angelo', 1)"), {cliente});
        // Two notes of customer 1, one each of 2 and 3 (dated later), 100 at 7 % each.
        int codigo = 0;
        for (auto [cliente, dia] : {std::pair{1, 1}, {1, 2}, {2, 3}, {3, 20}}) {
            const QVariantList clave{++codigo, QDate(2026, 12, dia), cliente};
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Fecha, Cliente, ImporteB, Impuestos, Total,"
                                            " ImpuestosTipoOperacion) VALUES (1, 2026, 1, ?, 2, ?, ?, 100, 7, 107, 2)"),
                             clave);
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Num_Linea, Cod_Articulo, Unidades, Precio, Impuesto)"
                                            " VALUES (1, 2026, 1, ?, 2, 1, 5, 10, 10, 2)"),
                             {codigo});
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Impuestos (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Tipo, Base, Importe)"
                                            " VALUES (1, 2026, 1, ?, 2, 2, 100, 7)"),
                             {codigo});
        }
    }

    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    QStringList facturar(const QStringList &options) const
    {
        return QStringList{QStringLiteral("facturar"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                           db->accountingSettings().toTarget()}
               + options;
    }
    int count(const QString &sql) const { return db->main.scalar(sql).toInt(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(FacturarCommandTest, CountsThenInvoicesUpToTheDateAndARerunFindsNothing)
{
    ASSERT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1", "--contar"})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Clientes: 2  Albaranes: 3\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 0);

    ASSERT_EQ(run(facturar({"--fecha", "2026-12-13", "--serie", "1", "--desde-cliente", "1", "--hasta-cliente", "2"})), AdminCommands::Ok)
        << err.toStdString();
    const QStringList lineas = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3) << out.toStdString();
    EXPECT_EQ(lineas[0], QStringLiteral("Factura 2026/1/1  cliente 1  albaranes 2  total 214,00"));
    EXPECT_EQ(lineas[1], QStringLiteral("Factura 2026/1/2  cliente 2  albaranes 1  total 107,00"));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("Facturas: 2  Albaranes: 3  Importe: 321,00  Segundos: "))) << lineas[2].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")), 1);   // dated after the 13th

    ASSERT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1"})), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("No se han encontrado albaranes para facturar en los intervalos especificados\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 2);
}

// A note the run leaves pending is named and the run fails: here one stored exempt while the
// series charges tax.
TEST_P(FacturarCommandTest, ANoteLeftPendingIsNamedAndTheRunFails)
{
    db->main.execute(QStringLiteral("UPDATE Albaranes_F SET ImpuestosTipoOperacion = 1 WHERE Codigo = 2"));
    EXPECT_EQ(run(facturar({"--fecha", "13/12/2026", "--serie", "1"})), AdminCommands::Failed);
    EXPECT_TRUE(out.contains(QStringLiteral("Factura 2026/1/1  cliente 1  albaranes 1  total 107,00"))) << out.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Albarán 1/2 de 02/12/2026"))) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo = 0")), 2);
}

TEST_P(FacturarCommandTest, RefusesBadOptionsAndClosedYearsBeforeWritingAnything)
{
    const QList<std::pair<QStringList, QString>> casos{
        {{"--fecha", "32/12/2026", "--serie", "1"}, "--fecha debe ser una fecha"},
        {{"--fecha", "13/12/2026"}, "--serie"},
        {{"--fecha", "13/12/2026", "--serie", "x"}, "--serie debe ser un número"},
        {{"--fecha", "13/12/2026", "--serie", "9"}, "El número de serie especificado no es válido"},
        {{"--fecha", "13/12/2025", "--serie", "1"}, "El ejercicio 2025 está cerrado."},
        {{"--fecha", "13/12/2024", "--serie", "1"}, "El ejercicio 2024 no esta abierto."},
    };
    for (const auto &[opciones, mensaje] : casos) {
        SCOPED_TRACE(opciones.join(' ').toStdString());
        EXPECT_EQ(run(facturar(opciones)), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(mensaje)) << err.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facturas")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F WHERE Factura_Codigo <> 0")), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(FacturarCommandTest);

} // namespace
