/*
 * Tests clsSaldoContable. CuentaCliente builds a customer account from a root and a code without
 * touching the database. Saldo reads a year's balance and pending amount for the loaded company
 * from the accounting connection. It gives zeros when the account has no row, and an empty
 * optional with ultimoError when the read fails.
 */
#include "support/TestDatabase.h"
#include "components/accounting/clsSaldoContable.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(clsSaldoContableTest, ACustomersAccountIsTheRootFollowedByItsZeroPaddedCode)
{
    struct Caso { int raiz; int cliente; const char *cuenta; };
    // The root and the zero-padded code fill nine digits: 430 and 7 give 430000007, and 4300 and
    // 12 give 430000012.
    const Caso casos[] = {
        {430, 7, "430000007"},
        {4300, 12, "430000012"},
        {43, 5, "430000005"},
        {430, 1234567, "4301234567"},   // a longer code keeps every digit
    };
    const Clock reloj;
    const clsEmpresa empresa{Connection(), reloj};
    const clsSaldoContable saldos{Connection(), empresa};
    for (const Caso &c : casos)
        EXPECT_EQ(saldos.CuentaCliente(c.raiz, c.cliente), QString::fromLatin1(c.cuenta)) << c.raiz << " " << c.cliente;
}

using clsSaldoContableDbTest = EngineTest;

TEST_P(clsSaldoContableDbTest, TheBalanceOfAnAccountInAYearOfTheAccountingCompany)
{
    db->installSchema();
    db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (9, 'Contabilidad del grupo')"));
    // The accounting connection supplies the real name of Saldos_Cuentas; rows for another year
    // and another company sit beside the one asked for.
    db->accounting.execute(QStringLiteral("INSERT INTO %1 (Cod_Empresa, Ejercicio, Cuenta, Saldo, Pendiente) VALUES "
                                          "(9, 2025, '430000007', 250.5, 30), (9, 2026, '430000007', 999, 0), "
                                          "(1, 2025, '430000007', 777, 0)")
                               .arg(db->accounting.table(QStringLiteral("Saldos_Cuentas"))));
    // The clock is in 2026 while 2025 is asked, so the year argument, not the working date, picks
    // the row.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    {
        clsEmpresa empresaContable(db->main, reloj);
        empresaContable.setCodigo(9);
        ASSERT_TRUE(empresaContable.Cargar()) << empresaContable.ultimoError().toStdString();
        clsSaldoContable saldos(db->accounting, empresaContable);

        const std::optional<SaldoCuenta> saldo = saldos.Saldo(QStringLiteral("430000007"), 2025);
        ASSERT_TRUE(saldo) << saldos.ultimoError().toStdString();
        // 250.5 and 30 come from the 2025 row of company 9, not 999 from 2026 or 777 from company
        // 1.
        EXPECT_EQ(saldo->saldoEjercicio, Currency::fromDouble(250.5));
        EXPECT_EQ(saldo->pendiente, Currency::fromDouble(30));

        const std::optional<SaldoCuenta> sinSaldo = saldos.Saldo(QStringLiteral("430000008"), 2025);
        // An account with no row is a valid answer of zero, not a failure.
        ASSERT_TRUE(sinSaldo);
        EXPECT_EQ(sinSaldo->saldoEjercicio, Currency());
        EXPECT_EQ(sinSaldo->pendiente, Currency());
    }

    const clsEmpresa sinConexion(Connection(), reloj);
    clsSaldoContable fallido(Connection(), sinConexion);
    // With no connection the read fails, and the message names the account.
    EXPECT_FALSE(fallido.Saldo(QStringLiteral("430000007"), 2025));
    EXPECT_TRUE(fallido.ultimoError().startsWith(QStringLiteral("No se pudo leer el saldo de la cuenta 430000007: ")))
        << fallido.ultimoError().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(clsSaldoContableDbTest);

} // namespace
