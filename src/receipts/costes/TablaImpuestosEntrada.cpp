/*
 * Adds each line's base and quota to its tax type, and can redo the quotas from the summed bases.
 */
#include "receipts/costes/TablaImpuestosEntrada.h"

#include "components/utilities/clsUtilidades.h"

namespace {

constexpr int decimalesCuota = 2;

} // namespace

void TablaImpuestosEntrada::Sumar(int tipo, Currency base, Currency cuota)
{
    // A type not seen before starts from a default-constructed entry.
    Impuesto &impuesto = m_tipos[tipo];
    impuesto.base += base;
    impuesto.cuota += cuota;
}

void TablaImpuestosEntrada::Recalcular_Cuotas(const QHash<int, Currency> &porcentajes)
{
    for (auto it = m_tipos.begin(); it != m_tipos.end(); ++it)
        it->cuota = clsUtilidades::Redondear(it->base.percent(porcentajes.value(it.key())), decimalesCuota);
}
