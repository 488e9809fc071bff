/*
 * Turns a typed figure for boxes, quantity, price or discount into a value or a refusal. It first
 * checks the text is a number in the program's exact format, then applies the field's own limits.
 * The price limit depends on whether the tariff picker has been used and the discount limit on the
 * configured maximum; the object holds both.
 */
#include "sales/lineas/CamposLinea.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/lineas/LimitesLinea.h"
#include "sales/lineas/PreciosVenta.h"

namespace {

using Campo = CamposLinea::Campo;

// The field's caption in the entry line.
QString titulo(Campo campo)
{
    switch (campo) {
    case Campo::Cajas:
        return QStringLiteral("Cajas");
    case Campo::Unidades:
        return QStringLiteral("Cantidad");
    case Campo::Precio:
        return QStringLiteral("Pvp");
    case Campo::Descuento:
        return QStringLiteral("% D.");
    }
    // Reached only for a value outside the enum, which gets an empty caption.
    return {};
}

CamposLinea::Lectura rechazo(const QString &aviso = QString())
{
    return {std::nullopt, aviso};
}

} // namespace

CamposLinea::Lectura CamposLinea::Leer(Campo campo, const QString &texto) const
{
    // Blank or whitespace-only text is read as 0, not refused.
    if (texto.trimmed().isEmpty())
        return {Currency(), {}};
    const std::optional<Currency> valor = clsUtilidades::LeerNumeroExacto(texto);
    // Boxes are counted whole.
    if (campo == Campo::Cajas && (!valor || valor->raw() % Currency::Scale != 0))
        return rechazo(QStringLiteral("«%1» debe ser un número entero.").arg(titulo(campo)));
    // This check comes after the boxes one, so non-numeric text in the boxes field gets the
    // whole-number message instead; "2,5" boxes is also refused as not whole.
    if (!valor)
        return rechazo(QStringLiteral("«%1» debe ser un número, como 12,50.").arg(titulo(campo)));
    switch (campo) {
    case Campo::Cajas:
        if (!LimitesLinea::CajasDentro(*valor))
            return rechazo();
        break;
    case Campo::Unidades:
        if (!LimitesLinea::UnidadesDentro(*valor))
            return rechazo();
        break;
    case Campo::Precio:
        if (!PreciosVenta::PrecioPermitido(*valor, m_tarifasUsadas))
            return rechazo();
        break;
    case Campo::Descuento:
        if (!LimitesLinea::DescuentoDentro(*valor))
            return rechazo(QStringLiteral("El descuento debe estar entre 0 y %1 %.").arg(LimitesLinea::DescuentoMaximo));
        if (!PreciosVenta::DescuentoPermitido(*valor, m_maximoDescuento))
            return rechazo(QStringLiteral("El descuento sobrepasa el límite permitido"));
        break;
    }
    return {valor, {}};
}
