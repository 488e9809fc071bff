#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <optional>

class DialogService;
class clsEmpresa;

// Whether the quantity of the entry line may be sold against the stock of the stock warehouse,
// by the company parameter "Facturar_sStock".
class ComprobacionStock
{
public:
    // Values of "Facturar_sStock".
    static constexpr int Rechazar = 0;   // warn and refuse the quantity
    static constexpr int Permitir = 1;   // say nothing
    static constexpr int Avisar = 2;     // warn and take the quantity

    enum class Resultado { Permitido, Avisado, Rechazado };

    struct Linea
    {
        Currency unidades;
        // The quantity the stored line had, given back when a stored line is changed; 0 otherwise.
        Currency retenidas;
        bool esKit = false;
        bool controlaStock = true;   // the article keeps stock
    };

    // A quotation, a pro-forma or an extraordinary invoice never checks stock, nor an invoice or a
    // billable delivery note whose operation is not the plain sale.
    static bool DocumentoControlaStock(int tipoDoc, int operacion);

    // Checks the line against the available stock; a shortage is told through the dialogs.
    static Resultado Comprobar(const Linea &linea, Currency disponible, bool documentoControla, int modo,
                               DialogService &dialogos);

    // The current stock of the article in the warehouse; 0 when it has no row there. Nothing when
    // the read failed, with error saying why.
    static std::optional<Currency> Disponible(const Connection &conexion, const clsEmpresa &empresa, int almacen,
                                              int articulo, QString &error);
};
