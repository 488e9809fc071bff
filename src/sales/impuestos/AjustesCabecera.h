#pragma once

#include "platform/types/Currency.h"

#include <QStringList>
#include <QVariantList>

class ResultSet;

// What a document's header takes from or adds to its lines' sum, as the amounts it came to: the
// two header discounts, the financial expenses and the eco fees (no stored line carries them).
// The stored header keeps them, so that a printed document shows the lines, these and the base
// adding up, and an invoice of several notes carries the sum of theirs.
struct AjustesCabecera
{
    Currency descuento1;
    Currency descuento2;
    Currency gastos;
    Currency ecotasas;

    // The stored header's columns, in the order of Valores.
    static QStringList Columnas();
    static AjustesCabecera Leer(const ResultSet &fila);
    QVariantList Valores() const;

    AjustesCabecera &operator+=(const AjustesCabecera &otro);
    bool operator==(const AjustesCabecera &) const = default;
};
