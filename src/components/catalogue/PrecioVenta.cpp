#include "components/catalogue/PrecioVenta.h"

Currency PrecioVenta::incrementar(Currency precio, Currency incrementoCliente, Currency incrementoDocumento)
{
    return precio + precio * incrementoCliente / 100 + precio * incrementoDocumento / 100;
}

Currency PrecioVenta::precioIncrementado(Currency incrementoDocumento) const
{
    return incrementar(precio, incrementoCliente, incrementoDocumento);
}
