#pragma once

#include "platform/types/Currency.h"

class clsEmpresa;

// The company parameters the sales window's entry line reads once, when the window opens.
struct ParametrosLinea
{
    bool noPedirCajas = false;        // "FactExt_NoPedirCajas": the focus skips the boxes
    int bloquearDtoLinea = 0;         // "FactExt_BloquearDtoLinea" (PreciosVenta::Bloqueo...)
    Currency maxDtoPLin;              // "FactExt_MaxDtoPLin": 0 when unset
    int facturarSStock = 0;           // "Facturar_sStock" (ComprobacionStock)
    bool redondearUndCajas = false;   // "Ventas_RedondearUndCajas"
    bool mostrarTarifasPvp = false;   // "FactExt_MostrarTarifasPvp": the tariffs shown while the price is typed
    bool costePUC = false;            // "Beneficio" not 0: the cost shown is the last purchase price
    bool declaraIgic = false;         // "DeclaraIgic"

    static ParametrosLinea leer(const clsEmpresa &empresa);
};
