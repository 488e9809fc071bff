#pragma once

#include "components/catalogue/PrecioVenta.h"
#include "sales/documento/DocumentoVenta.h"

#include <QString>

#include <functional>
#include <optional>

// How a sales line is priced, discounted and valued. The entry line, the line commit and the
// price refresh all go through these functions, so a refreshed line holds exactly what typing it
// again would give. Every rounding is clsUtilidades::Redondear.
class PreciosVenta
{
public:
    // A typed price above this is refused; once the tariff picker has been used, above the second.
    static constexpr int PrecioMaximo = 9999;
    static constexpr int PrecioMaximoTarifas = 99999999;

    // Modes of "FactExt_BloquearDtoLinea": when the line discount field is locked.
    static constexpr int BloqueoSoloNeto = 0;        // when the look-up marks a net price
    static constexpr int BloqueoSiempre = 1;
    static constexpr int BloqueoConDescuento = 2;    // when the look-up gives any discount

    // Modes of "FactExt_PvpvsCosto": what a net price below cost does.
    enum class ControlCosto { Aceptar, Avisar, Detener };

    // The discount field a line starts with, after the article or its quantity is entered.
    struct DescuentoInicial
    {
        Currency porcentaje;
        bool bloqueado = false;

        bool operator==(const DescuentoInicial &) const = default;
    };

    // The look-up answer for a line; nothing when the article is not found or the read failed,
    // with error saying why (empty for a missing article).
    using Consulta = std::function<std::optional<PrecioVenta>(const ConsultaPrecio &, QString &error)>;

    // Amount of a line: quantity x price less its discount, rounded to cents once. The discount is
    // taken with four decimals, so 3 x 9.99 at 10 % is 29.97 - 2.997 = 26.97.
    static Currency Calcular_Importe(Currency unidades, Currency precio, Currency descuento);
    // The line's discount amount, rounded to cents on its own: 3 x 9.99 at 10 % is 3.00. Like the
    // amount, it takes no discount of 0 or below.
    static Currency ImporteDescuento(Currency unidades, Currency precio, Currency descuento);
    // The eco fees of the quantity, rounded to cents.
    static Currency Ecotasas(const LineaVenta &linea);

    // The price a line gets from the look-up: the increments added on the price, rounded to the
    // price decimals.
    static Currency PrecioEntrada(const PrecioVenta &consulta, Currency incrementoDocumento, int decimales);
    static DescuentoInicial Descuento(const PrecioVenta &consulta, int modoBloqueo,
                                      std::optional<Currency> maximoDecorador);
    // A typed discount against "FactExt_MaxDtoPLin" (0 when unset).
    static bool DescuentoPermitido(Currency descuento, Currency maximo);
    static bool PrecioPermitido(Currency precio, bool tarifasUsadas);
    // A cost above the price net of its discount, by the mode of "FactExt_PvpvsCosto".
    static ControlCosto PrecioContraCosto(Currency precio, Currency descuento, Currency costo, int modo);

    // The cost label: "PMED: " or, with costePUC, "PUC: ", the cost, and the markup on cost and the
    // margin on sale when both figures are above 0 and each is not 0.
    static QString Texto_Margen(Currency costo, Currency precio, bool costePUC, int decimalesCosto);

    // Discount amount and line amount (with its eco fees) from quantity, price and discount.
    static void Valorar(LineaVenta &linea);
    // The price figures of the look-up into the line, then Valorar; the line's discount stays.
    static void Preciar(LineaVenta &linea, const PrecioVenta &consulta, Currency incrementoDocumento, int decimales);

    // Prices every article line again as entry would, keeping each line's discount, and rebuilds
    // the totals. Each line's own qualities are asked for; base gives customer, date, tariff and
    // warehouse. On an error the document is left as it was and the message is returned.
    static std::optional<QString> Refrescar_Precios(DocumentoVenta &documento, const Consulta &consultar,
                                                    const ConsultaPrecio &base, Currency incrementoDocumento,
                                                    int decimales);
};
