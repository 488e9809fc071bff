/*
 * Adds both increments on the original price: e.g. 100 with customer 10 and document 5 gives 115,
 * not 115.5.
 */
#include "components/catalogue/PrecioVenta.h"

Currency PrecioVenta::incrementar(Currency precio, Currency incrementoCliente, Currency incrementoDocumento)
{
    return precio + precio.percent(incrementoCliente) + precio.percent(incrementoDocumento);
}

Currency PrecioVenta::precioIncrementado(Currency incrementoDocumento) const
{
    return incrementar(precio, incrementoCliente, incrementoDocumento);
}
