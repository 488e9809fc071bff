#pragma once

#include "components/accounting/SaldoContable.h"
#include "platform/database/Connection.h"

class clsEmpresa;

// The balances of ledger accounts as the accounting data hold them per year, in the accounting
// company of the context given.
class clsSaldoContable : public SaldoContable
{
public:
    // Digits of a ledger account: the customers' root followed by the customer code.
    static constexpr int LongitudCuenta = 9;

    clsSaldoContable(Connection conexionContable, const clsEmpresa &empresaContable);

    // The root, then the code zero-padded to the account's length; a longer code keeps all its digits.
    QString CuentaCliente(int raizClientes, int cliente) const override;
    // An account without a balance that year owes nothing.
    std::optional<SaldoCuenta> Saldo(const QString &cuenta, int ejercicio) override;
    QString ultimoError() const override { return m_ultimoError; }

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    QString m_ultimoError;
};
