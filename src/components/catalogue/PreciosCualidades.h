#pragma once

#include "components/catalogue/FuentePrecio.h"
#include "platform/database/Connection.h"

class clsEmpresa;

// Size and colour prices: the price of a quality combination in the customer's tariff 1, else in
// its tariff 2, when one is set above 0. Asks the database only when a quality was chosen.
// Price base and agreement text stay the catalogue's.
class PreciosCualidades : public FuentePrecio
{
public:
    PreciosCualidades(Connection conexion, const clsEmpresa &empresa);
    std::optional<Precio> Consultar(const ConsultaPrecio &consulta, const PrecioVenta &catalogo) const override;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
