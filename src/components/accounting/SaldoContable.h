#pragma once

#include "platform/types/Currency.h"

#include <QString>

#include <optional>

// What the accounting side owes on a ledger account.
struct SaldoCuenta
{
    Currency saldoEjercicio;   // the account's balance for the year
    Currency pendiente;        // further amounts pending on it
};

// The accounting balance component: what a customer owes on its ledger account, in the accounting
// company it was given.
class SaldoContable
{
public:
    virtual ~SaldoContable() = default;

    // The ledger account of a customer without one of its own, built from the customers' root.
    virtual QString CuentaCliente(int raizClientes, int cliente) const = 0;
    // Empty when the balance could not be read; ultimoError() says why.
    virtual std::optional<SaldoCuenta> Saldo(const QString &cuenta, int ejercicio) = 0;
    virtual QString ultimoError() const = 0;
};
