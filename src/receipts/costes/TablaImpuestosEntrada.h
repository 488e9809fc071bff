#pragma once

#include "platform/types/Currency.h"

#include <QHash>
#include <QMap>

// The receipt's taxes: base and quota per tax type, rebuilt from the lines on every recompute
// (never reduced line by line, so it cannot drift from the lines it sums).
class TablaImpuestosEntrada
{
public:
    struct Impuesto
    {
        Currency base;
        Currency cuota;

        bool operator==(const Impuesto &) const = default;
    };

    void Sumar(int tipo, Currency base, Currency cuota);
    // A deductible tax is owed on each type's whole base, rounded once: the lines' rounded quotas
    // would add up to a few cents more or less.
    void Recalcular_Cuotas(const QHash<int, Currency> &porcentajes);

    // The types that have lines, ascending.
    const QMap<int, Impuesto> &Tipos() const { return m_tipos; }

    bool operator==(const TablaImpuestosEntrada &) const = default;

private:
    QMap<int, Impuesto> m_tipos;
};
