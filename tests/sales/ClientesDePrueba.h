#pragma once

#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"
#include "sales/cabecera/ClienteVenta.h"
#include "components/accounting/SaldoContable.h"
#include "sales/cabecera/SelectorDireccionEntrega.h"

#include <memory>

// The accounting balance as the test sets it, with the accounts and years it was asked for.
class SaldosDePrueba : public SaldoContable
{
public:
    QString CuentaCliente(int raizClientes, int cliente) const override
    {
        return QStringLiteral("%1%2").arg(raizClientes).arg(cliente, 6, 10, QLatin1Char('0'));
    }
    std::optional<SaldoCuenta> Saldo(const QString &cuenta, int ejercicio) override
    {
        consultas.append({cuenta, ejercicio});
        return saldo;
    }
    QString ultimoError() const override { return QStringLiteral("No responde el servidor de contabilidad."); }

    std::optional<SaldoCuenta> saldo = SaldoCuenta{};   // empty: the read fails
    QList<std::pair<QString, int>> consultas;
};

// A clerk at the delivery-address picker: picks the address at a position, or none.
class SelectorDePrueba : public SelectorDireccionEntrega
{
public:
    std::optional<DireccionCliente> Elegir(const Cliente &, const QList<DireccionCliente> &direcciones) override
    {
        ++veces;
        if (!eleccion)
            return std::nullopt;
        return direcciones.at(*eleccion);
    }

    std::optional<int> eleccion;
    int veces = 0;
};

// The customers of tests/data/sales/clientes.json in company 1, on each engine, and the customer
// rules of a sales window over them, on 13/12/2026.
class ClientesTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of a kind dated today.
    static DocumentoCliente documento(int tipoDoc);
    void parametro(const QString &clave, const QVariant &valor) { empresa->setParametro(clave, valor); }
    void integracionContable();

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    SaldosDePrueba saldos;
    SelectorDePrueba selector;
    Sesion sesion;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<ClienteVenta> clientes;
};
