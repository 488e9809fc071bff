#pragma once

#include "invoicing/AlbaranFacturacion.h"

#include <QList>

#include <map>

// The figures of delivery notes as an invoice takes them over.
class CalculoAlbaran
{
public:
    struct Importes
    {
        Currency base;
        Currency cuota;

        bool operator==(const Importes &) const = default;
    };
    using PorTipo = std::map<int, Importes>;   // tax type -> base and quota

    struct Tipo
    {
        int tipo = 0;
        Currency base;
        Currency cuota;

        bool operator==(const Tipo &) const = default;
    };

    struct Resultado
    {
        Currency base;       // the lines after every discount: the header's apply per tax type
        Currency impuesto;   // the note's quotas; 0 unless taxes are charged

        bool operator==(const Resultado &) const = default;
    };

    // Works out the note's line amounts, levy attachments and header discounts as percents, and
    // adds its stored taxes per rate to acumulado. tratamiento: RegimenImpuesto's regimes.
    static Resultado Calcular_Albaran(AlbaranFacturacion &albaran, int tratamiento, PorTipo &acumulado);

    // The tax rows an invoice writes from what its notes added up. With taxes charged each type
    // keeps its base and quota; exempt and export invoices carry every base on type 0 without a
    // quota, as a directly typed invoice does. Types without a base are left out.
    static QList<Tipo> ImpuestosEscritos(const PorTipo &acumulado, int tratamiento);
};
