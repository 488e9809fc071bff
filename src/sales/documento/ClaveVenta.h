#pragma once

// The key of a stored sales document within its company: year, series, number and kind.
struct ClaveVenta
{
    int ejercicio = 0;
    int serie = 0;
    int codigo = 0;
    int tipoDoc = 0;

    bool operator==(const ClaveVenta &) const = default;
};
