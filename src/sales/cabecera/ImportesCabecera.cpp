/*
 * Applies the company's header-discount mode to typed discounts, financial expenses and carriage
 * values. The constructor turns the mode number into the kinds offered and the controls enabled.
 * descuento then checks a typed discount against that mode and the percent cap. gastos only
 * reformats the value and picks its kind. Both read the text as a Currency and return it with two
 * decimals.
 */
#include "sales/cabecera/ImportesCabecera.h"

#include "components/utilities/clsUtilidades.h"

namespace {

// One hundred in Currency's raw scaled units; it is the threshold above which a value is taken as
// an amount.
const Currency cien = Currency::fromRaw(100 * Currency::Scale);

QString dosDecimales(Currency valor)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), 2);
}

} // namespace

QString textoTipoImporte(TipoImporte tipo)
{
    return tipo == TipoImporte::Porcentaje ? QStringLiteral("%") : QStringLiteral("€");
}

ImportesCabecera::ImportesCabecera(int modo, Currency maximo)
    : m_dtoCabPermitido(modo), m_maximo(maximo), m_modo(ImportesCabecera::modo(modo))
{
}

ImportesCabecera::Modo ImportesCabecera::modo(int dtoCabPermitido)
{
    // Modes 0 and 1 offer a single kind with the list locked. Mode 2 offers both kinds with the
    // list enabled. Mode 3 and any unknown value disable the amounts.
    switch (dtoCabPermitido) {
    case 0: return {{TipoImporte::Porcentaje}, false, true};
    case 1: return {{TipoImporte::Euros}, false, true};
    case 2: return {{TipoImporte::Porcentaje, TipoImporte::Euros}, true, true};
    default: return {{TipoImporte::Porcentaje}, false, false};
    }
}

ImportesCabecera::Resultado ImportesCabecera::descuento(const QString &texto, TipoImporte tipo) const
{
    // A zero value passes both permission checks below, so clearing a field is accepted in every
    // mode.
    const Currency valor = clsUtilidades::LeerNumero(texto);
    // The window offers only the mode's kinds; a file may bring any, and gets the same answer.
    if (!valor.isZero() && !m_modo.importesHabilitados)
        return {false, QStringLiteral("No se permiten descuentos en cabecera."), QString(), tipo};
    if (!valor.isZero() && !m_modo.tipos.contains(tipo))
        return {false, QStringLiteral("No se permiten descuentos en cabecera en %1.").arg(textoTipoImporte(tipo)), QString(), tipo};
    // The cap applies only in the percent-only mode. For example, with maximo 10, typing 12 is
    // refused, and the message shows the cap with a comma as the decimal mark.
    if (m_dtoCabPermitido == 0 && valor > m_maximo)
        return {false, QStringLiteral("No se permiten descuentos en cabecera mayores al %1%").arg(m_maximo.toString().replace(u'.', u',')),
                QString(), tipo};
    // In mode 2, a value of 100 or more cannot be a percent, so it is switched to euros. For
    // example, 150 typed as % comes back as Euros, while 99,99 keeps the chosen kind.
    if (m_dtoCabPermitido == 2 && valor >= cien)
        tipo = TipoImporte::Euros;
    return {true, {}, dosDecimales(valor), tipo};
}

ImportesCabecera::Resultado ImportesCabecera::gastos(const QString &texto, TipoImporte tipo)
{
    const Currency valor = clsUtilidades::LeerNumero(texto);
    // The switch here needs strictly more than 100, so exactly 100 may stay a percent.
    return {true, {}, dosDecimales(valor), valor > cien ? TipoImporte::Euros : tipo};
}
