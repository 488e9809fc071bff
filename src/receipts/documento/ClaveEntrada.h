#pragma once

// What every row of a receipt is keyed by: the company, the calendar year of the receipt's date,
// the warehouse it comes into and its code (0 until its first line is saved).
struct ClaveEntrada
{
    int empresa = 0;
    int ejercicio = 0;
    int almacen = 0;
    int codigo = 0;

    bool operator==(const ClaveEntrada &) const = default;
};
