/*
 * Parses and checks what is typed in a receipt line's box, unit, price and discount fields,
 * returning a Validacion with the value or a message, and figures the line's amount. A field
 * holding only spaces counts as zero; any other text must read whole as a number. Leer combines
 * boxes and loose units into a unit total with the article's units per box, checking bounds on
 * each field and again on the total.
 */
#include "receipts/lineas/CantidadEntrada.h"

#include "components/utilities/clsUtilidades.h"

#include <optional>

namespace {

// Amounts always round to cents, whatever decimals the price uses.
constexpr int decimalesImporte = 2;

// An empty field is nothing typed; anything else must be the whole number.
std::optional<Currency> leer(const QString &texto)
{
    // Only whitespace counts as nothing typed, so it reads as zero rather than as an error.
    if (texto.trimmed().isEmpty())
        return Currency();
    return clsUtilidades::LeerNumeroExacto(texto);
}

CantidadEntrada::Unidades rechazo(const QString &mensaje, bool enCajas = false)
{
    // The rejection carries zero boxes and zero units; enCajas marks the box field as the one at
    // fault.
    return {Validacion::rechazo(mensaje), 0, Currency(), enCajas};
}

} // namespace

CantidadEntrada::Unidades CantidadEntrada::Leer(const QString &cajasTexto, const QString &unidadesTexto, Currency unidadesPorCaja)
{
    const std::optional<Currency> cajas = leer(cajasTexto);
    // Comparing with its rounding refuses fractions such as "2.5" boxes.
    if (!cajas || cajas->round(0) != *cajas)
        return rechazo(QStringLiteral("Las cajas deben ser un número entero."), true);
    // The bounds are symmetric, so negative boxes pass down to -MaxCajas; checking them here lets
    // the int conversion below fit.
    if (*cajas > Currency::fromRaw(qint64(MaxCajas) * Currency::Scale) || *cajas < Currency::fromRaw(-qint64(MaxCajas) * Currency::Scale))
        return rechazo(QStringLiteral("Las cajas no pueden pasar de %1.").arg(MaxCajas), true);
    const std::optional<Currency> sueltas = leer(unidadesTexto);
    if (!sueltas)
        return rechazo(QStringLiteral("Las unidades deben ser un número."));
    const Currency maxUnidades = Currency::fromRaw(qint64(MaxUnidades) * Currency::Scale);
    if (*sueltas > maxUnidades || *sueltas < -maxUnidades)
        return rechazo(QStringLiteral("Las unidades no pueden pasar de %1.").arg(MaxUnidades));
    // Exact, because the boxes were already checked to be whole.
    const int enCajas = int(cajas->raw() / Currency::Scale);
    // With no units per box (zero or negative) or no boxes, the loose units are the total as
    // typed: 0 boxes and 7 units give 7.
    if (unidadesPorCaja <= Currency() || enCajas == 0)
        return {Validacion::correcta(), enCajas, *sueltas};
    // Only for positive boxes: with 12 per box, 2 boxes and 12 loose units are refused.
    if (enCajas > 0 && *sueltas >= unidadesPorCaja)
        return rechazo(QStringLiteral("Las unidades sueltas deben ser menos que las de una caja (%1).").arg(unidadesPorCaja.toString()));
    // With 12 per box, 2 boxes and 5 loose units give 29.
    const Currency total = unidadesPorCaja * enCajas + *sueltas;
    // Checked again because two parts each within bounds can exceed them together.
    if (total > maxUnidades || total < -maxUnidades)
        return rechazo(QStringLiteral("Las unidades no pueden pasar de %1.").arg(MaxUnidades));
    return {Validacion::correcta(), enCajas, total};
}

CantidadEntrada::Valor CantidadEntrada::Precio(const QString &texto, bool grande)
{
    const std::optional<Currency> precio = leer(texto);
    if (!precio)
        return {Validacion::rechazo(QStringLiteral("El precio debe ser un número."))};
    // Zero is accepted; only negative prices are refused.
    if (*precio < Currency())
        return {Validacion::rechazo(QStringLiteral("El precio no puede ser negativo."))};
    // The ordinary cap applies unless grande is set; the MaxPrecioGrande check below applies
    // either way.
    if (!grande && *precio > Currency::fromRaw(qint64(MaxPrecio) * Currency::Scale))
        return {Validacion::rechazo(QStringLiteral("El precio no puede pasar de %1. Pulse G en el precio para admitir uno mayor.").arg(MaxPrecio))};
    if (*precio > Currency::fromRaw(qint64(MaxPrecioGrande) * Currency::Scale))
        return {Validacion::rechazo(QStringLiteral("El precio no puede pasar de %1.").arg(MaxPrecioGrande))};
    return {Validacion::correcta(), *precio};
}

CantidadEntrada::Valor CantidadEntrada::Descuento(const QString &texto)
{
    const std::optional<Currency> descuento = leer(texto);
    if (!descuento)
        return {Validacion::rechazo(QStringLiteral("El descuento debe ser un número."))};
    // Both ends are accepted: 0 and 100 are valid discounts.
    if (*descuento < Currency() || *descuento > Currency::fromRaw(100 * Currency::Scale))
        return {Validacion::rechazo(QStringLiteral("El descuento debe estar entre 0 y 100."))};
    return {Validacion::correcta(), *descuento};
}

Currency CantidadEntrada::PrecioEuros(Currency precioTecleado, Currency contravalor, int decimales)
{
    // The typed price divided by the exchange value, rounded to the given decimals.
    return (precioTecleado / contravalor).round(decimales);
}

Currency CantidadEntrada::Importe(Currency unidades, Currency precioTecleado, Currency descuento, Currency contravalor, int decimales)
{
    const Currency euros = PrecioEuros(precioTecleado, contravalor, decimales);
    // As the stored line is figured: the discount in cents first, then the amount.
    const Currency bruto = unidades * (euros * contravalor).round(decimales);
    // The discount is rounded to cents before it is taken off, then the result is rounded to cents
    // again.
    return (bruto - bruto.percent(descuento).round(decimalesImporte)).round(decimalesImporte);
}
