#include "receipts/cabecera/GastosCabeceraEntrada.h"

namespace {

// Above this a percentage is read as an amount typed with the wrong type.
constexpr Currency mayorPorcentajeTecleado = Currency::fromRaw(99 * Currency::Scale);
constexpr Currency todo = Currency::fromRaw(100 * Currency::Scale);

} // namespace

GastosCabeceraEntrada::Oferta GastosCabeceraEntrada::Ofrecer(int permitido, bool porUnidades, bool divisaExtranjera)
{
    if (permitido == Desactivado || divisaExtranjera)
        return {.campo = false, .tipoLibre = false, .tipo = Importe, .aCero = true};
    // Prorated by units, a percentage of the header has nothing to spread over: amounts only.
    if (porUnidades)
        return {.campo = true, .tipoLibre = false, .tipo = Importe};
    if (permitido == TipoLibre)
        return {.campo = true, .tipoLibre = true};
    return {.campo = true, .tipoLibre = false, .tipo = permitido == Porcentaje ? Porcentaje : Importe};
}

GastosCabeceraEntrada::Valor GastosCabeceraEntrada::Descuento(Currency valor, int tipo, const Oferta &oferta)
{
    const int tipoUsado = oferta.tipoLibre ? tipo : oferta.tipo;
    if (valor < Currency())
        return {Validacion::rechazo(QStringLiteral("El descuento no puede ser negativo.")), tipoUsado};
    if (tipoUsado != Porcentaje || valor <= mayorPorcentajeTecleado)
        return {Validacion::correcta(), tipoUsado};
    if (oferta.tipoLibre)
        return {Validacion::correcta(), Importe};
    if (valor > todo)
        return {Validacion::rechazo(QStringLiteral("El descuento no puede ser superior al 100 %.")), Porcentaje};
    return {Validacion::correcta(), Porcentaje};
}
