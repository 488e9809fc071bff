#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <optional>

// The invoice series of a batch run: whether it can be used, its tax class and accounting
// company, and its invoiced amount per fiscal year.
class SerieFactura
{
public:
    struct Datos
    {
        int tipoImpuesto = 1;   // the series' tax class, 1 or 2
        int empresaContable = 0;
    };

    SerieFactura(Connection conexion, int empresa) : m_conexion(std::move(conexion)), m_empresa(empresa) {}

    // Nothing when the series does not exist or is blocked.
    std::optional<Datos> Comprobar(int serie) const;
    // Adds an invoiced amount to the series' year, in one statement under the row's lock.
    void Acumular(int serie, int ejercicio, Currency importe) const;

private:
    Connection m_conexion;
    int m_empresa;
};
