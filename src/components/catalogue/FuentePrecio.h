#pragma once

#include "components/catalogue/PrecioVenta.h"

#include <optional>

// A price that takes the place of the catalogue's for some customers or articles: the prices of
// a chain the customer belongs to, or of a size and colour. The look-up asks its sources in the
// order they were added, after its own rules; the first answer wins.
class FuentePrecio
{
public:
    struct Precio
    {
        Currency precio;
        Currency pvpBase;
        QString convenio;
        int tarifa = 0;
    };

    virtual ~FuentePrecio() = default;
    // Nothing when this source has no price for the query.
    virtual std::optional<Precio> Consultar(const ConsultaPrecio &consulta, const PrecioVenta &catalogo) const = 0;
};
