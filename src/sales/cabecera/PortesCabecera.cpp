/*
 * Computes the state of the carriage fields for two user actions: choosing paid or due carriage,
 * and ticking or unticking the transport box. Ticking the box takes the default percent and the
 * carrier from company parameters.
 */
#include "sales/cabecera/PortesCabecera.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"

PortesCabecera::Estado PortesCabecera::alElegir(int portes, const QString &valor, TipoImporte tipo)
{
    // Paid carriage zeroes and locks the value but keeps the kind. Any other index is treated as
    // due and keeps the typed value.
    if (portes == Pagados)
        return {Pagados, QStringLiteral("0,00"), tipo, false, -1};
    return {Debidos, valor, tipo, true, -1};
}

PortesCabecera::Estado PortesCabecera::conTransporte(bool marcado, const clsEmpresa &empresa)
{
    // Unticking resets to paid carriage in euros with carrier 0, so the carrier choice is changed
    // rather than left as it is.
    if (!marcado)
        return {Pagados, QStringLiteral("0,00"), TipoImporte::Euros, false, 0};
    // The default carriage percent is read as a Currency and shown with two decimals, as a
    // percent.
    const QVariant porcentaje = QVariant::fromValue(empresa.Parametro(QStringLiteral("AlbPorcPorteDefecto")).toCurrency());
    return {Debidos, clsUtilidades::FormatoNumero(porcentaje, 2), TipoImporte::Porcentaje, true,
            empresa.Parametro(QStringLiteral("FactExt_TranspDF")).toInt()};
}
