#include "invoicing/CalculoAlbaran.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/RegimenImpuesto.h"

#include <cmath>

namespace {

Currency centimos(Currency importe) { return clsUtilidades::Redondear(importe, 2); }

// A discount given as an amount becomes the percent it takes off the lines' sum.
double porcentaje(Currency dto, int clase, Currency suma)
{
    if (clase == 1 && !dto.isZero() && !suma.isZero())
        return std::round(100.0 * dto.toDouble() / suma.toDouble() * 1e5) / 1e5;
    return dto.toDouble();
}

Currency rebajar(Currency importe, double porcentaje)
{
    return porcentaje == 0 ? importe : importe - importe * porcentaje / 100.0;
}

} // namespace

CalculoAlbaran::Resultado CalculoAlbaran::Calcular_Albaran(AlbaranFacturacion &albaran, int tratamiento, PorTipo &acumulado)
{
    Currency suma;
    LineaAlbaranFacturacion *articulo = nullptr;
    for (LineaAlbaranFacturacion &linea : albaran.lineas) {
        const Currency bruto = linea.unidades * linea.precio;
        linea.importe = centimos(bruto - bruto * linea.pDescuento / 100);
        linea.neto = Currency();
        suma += linea.importe;
        if (linea.codArticulo > 0)
            articulo = &linea;
        else if (articulo && linea.codArticulo == LineaAlbaranFacturacion::Tasa1)
            articulo->tasa1 = linea.precioG;
        else if (articulo && linea.codArticulo == LineaAlbaranFacturacion::Tasa2)
            articulo->tasa2 = linea.precioG;
    }
    albaran.pDto1 = porcentaje(albaran.dto1, albaran.tDto1, suma);
    albaran.pDto2 = porcentaje(albaran.dto2, albaran.tDto2, suma);

    Resultado resultado;
    for (LineaAlbaranFacturacion &linea : albaran.lineas) {
        if (linea.codArticulo == LineaAlbaranFacturacion::Comentario)
            continue;
        Currency neto = linea.unidades * linea.precio;
        // Levies take no discount.
        if (!linea.esTasa())
            neto = rebajar(rebajar(rebajar(neto, linea.pDescuento.toDouble()), albaran.pDto1), albaran.pDto2);
        linea.neto = centimos(neto);
        resultado.base += linea.neto;
    }

    for (const ImpuestoAlbaran &tipo : albaran.tipos) {
        acumulado[tipo.tipo].base += tipo.base;
        acumulado[tipo.tipo].cuota += tipo.importe;
        resultado.impuesto += tipo.importe;
    }
    if (tratamiento != RegimenImpuesto::ConImpuesto)
        resultado.impuesto = Currency();
    return resultado;
}

QList<CalculoAlbaran::Tipo> CalculoAlbaran::ImpuestosEscritos(const PorTipo &acumulado, int tratamiento)
{
    QList<Tipo> escritos;
    if (tratamiento == RegimenImpuesto::ConImpuesto) {
        for (const auto &[tipo, importes] : acumulado) {
            if (!importes.base.isZero())
                escritos.append({tipo, importes.base, importes.cuota});
        }
        return escritos;
    }
    Currency base;
    for (const auto &[tipo, importes] : acumulado)
        base += importes.base;
    if (!base.isZero())
        escritos.append({0, base, Currency()});
    return escritos;
}
