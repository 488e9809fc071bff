#pragma once

#include "components/catalogue/PrecioVenta.h"
#include "components/catalogue/clsArticulos.h"
#include "sales/LineaVenta.h"

// The entry line an article starts: what the catalogue keeps of it and its price from the look-up,
// before the clerk types quantity, price and discount.
class LineaArticulo
{
public:
    static LineaVenta Nueva(const Articulo &articulo, const PrecioVenta &precio, Currency incrementoDocumento,
                            int decimales);
    // Blocked for this kind of document: blocked, or blocked for sale unless a quotation of an
    // article that needs no location.
    static bool Bloqueado(const Articulo &articulo, int tipoDoc);
    // "El artículo está bloqueado. No puede continuar." with the article's message when it has one.
    static QString MensajeBloqueo(const Articulo &articulo);
};
