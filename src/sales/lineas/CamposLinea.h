#pragma once

#include "platform/types/Currency.h"

#include <QString>

#include <optional>

// The figures of a line as the clerk types them (boxes, quantity, price and discount), read and
// checked by the same rules wherever they are typed: the entry line's fields and a cell of the
// grid. A text that is not a number is refused with a message, never read as 0.
class CamposLinea
{
public:
    enum class Campo { Cajas, Unidades, Precio, Descuento };

    // What a typed text gives: the figure, or nothing when it is refused. A refusal is told when
    // aviso holds why; the limits of boxes, quantity and price refuse without a message.
    struct Lectura
    {
        std::optional<Currency> valor;
        QString aviso;
    };

    // maximoDescuento: "FactExt_MaxDtoPLin" (0 when unset: no discount may be typed).
    explicit CamposLinea(Currency maximoDescuento) : m_maximoDescuento(maximoDescuento) {}

    // Once the tariff picker has been used, prices up to its higher limit may be typed.
    void usarTarifas() { m_tarifasUsadas = true; }

    // An empty field is 0.
    Lectura Leer(Campo campo, const QString &texto) const;

private:
    Currency m_maximoDescuento;
    bool m_tarifasUsadas = false;
};
