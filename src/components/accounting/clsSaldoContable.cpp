/*
 * Reads a customer's ledger balance from the accounting company's Saldos_Cuentas table and builds
 * the account code for a customer that has none of its own. Saldo stores the failure text for
 * ultimoError and clears it after each successful query.
 */
#include "components/accounting/clsSaldoContable.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"

#include <algorithm>

clsSaldoContable::clsSaldoContable(Connection conexionContable, const clsEmpresa &empresaContable)
    : m_conexion(std::move(conexionContable)), m_empresa(empresaContable)
{
}

QString clsSaldoContable::CuentaCliente(int raizClientes, int cliente) const
{
    const QString raiz = QString::number(raizClientes);
    // The customer number is zero-padded after the root to reach LongitudCuenta. For a length of
    // 9, root 430 and customer 12 give 430000012. A root at least that long gets no padding.
    const int ancho = std::max(LongitudCuenta - int(raiz.size()), 0);
    return raiz + QStringLiteral("%1").arg(cliente, ancho, 10, QLatin1Char('0'));
}

std::optional<SaldoCuenta> clsSaldoContable::Saldo(const QString &cuenta, int ejercicio)
{
    try {
        const QString sql = QStringLiteral("SELECT Saldo, Pendiente FROM %1 WHERE Cod_Empresa = ? AND Ejercicio = ? AND Cuenta = ?")
                                .arg(m_conexion.table(QStringLiteral("Saldos_Cuentas")));
        ResultSet fila = m_conexion.query(sql, {m_empresa.Codigo(), ejercicio, cuenta});
        m_ultimoError.clear();
        // An account with no row for that year gives a default-constructed balance, not an empty
        // result.
        if (!fila.next())
            return SaldoCuenta{};
        return SaldoCuenta{fila.money(QStringLiteral("Saldo")), fila.money(QStringLiteral("Pendiente"))};
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudo leer el saldo de la cuenta %1: %2").arg(cuenta, error.message());
        return std::nullopt;
    }
}
