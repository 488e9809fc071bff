#include "sales/impresion/VencimientosFactura.h"

#include <algorithm>
#include <cstdlib>

namespace {

// amount / parts rounded to cents in one step, halves away from zero as every rounding of the
// program: dividing first to four decimals and then rounding to two could round twice.
Currency plazo(Currency importe, int partes)
{
    const qint64 centimos = Currency::Scale / 100;
    const qint64 divisor = static_cast<qint64>(partes) * centimos;
    qint64 cociente = importe.raw() / divisor;
    const qint64 resto = importe.raw() % divisor;
    if (2 * std::llabs(resto) >= divisor)
        cociente += importe.raw() < 0 ? -1 : 1;
    return Currency::fromRaw(cociente * centimos);
}

// Day dia of the month of fecha, or its last day when the month is shorter.
QDate diaDelMes(const QDate &fecha, int dia)
{
    return QDate(fecha.year(), fecha.month(), std::min(dia, fecha.daysInMonth()));
}

}

QDate VencimientosFactura::Ajustar_Dia_Pago(const QDate &fecha, int dia1, int dia2)
{
    QList<int> dias;
    for (int dia : {dia1, dia2})
        if (dia > 0)
            dias << std::min(dia, 31);
    if (dias.isEmpty() || !fecha.isValid())
        return fecha;
    std::sort(dias.begin(), dias.end());

    for (int dia : dias)
        if (fecha.day() <= dia)
            return diaDelMes(fecha, dia);
    return diaDelMes(QDate(fecha.year(), fecha.month(), 1).addMonths(1), dias.first());
}

QList<VencimientosFactura::Vencimiento> VencimientosFactura::Calcular_Vencimientos(Currency importe, const QDate &fecha,
                                                                                  const PlazosFormaPago &plazos, int diaPago1,
                                                                                  int diaPago2)
{
    if (!plazos.tienePlazos())
        return {{fecha, importe, plazos.tipoDoc}};

    const Currency cuota = plazo(importe, plazos.nroVtos);
    QList<Vencimiento> vencimientos;
    vencimientos.reserve(plazos.nroVtos);
    Currency repartido;
    for (int i = 0; i < plazos.nroVtos; ++i) {
        const bool ultimo = i == plazos.nroVtos - 1;
        const QDate vence = fecha.addDays(plazos.primerVto + static_cast<qint64>(i) * plazos.restoVtos);
        vencimientos.append({Ajustar_Dia_Pago(vence, diaPago1, diaPago2), ultimo ? importe - repartido : cuota, plazos.tipoDoc});
        repartido += cuota;
    }
    return vencimientos;
}
