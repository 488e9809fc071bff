#pragma once

#include "platform/types/Currency.h"

class clsEmpresa;

// What the costing of a receipt takes from the company, read once so that the computation itself
// stays pure: tests give it directly.
struct ParametrosCostes
{
    int decimales = 2;                     // the company's price decimals ("dec")
    bool impuestoDeducible = true;         // the purchase tax is recovered, so it never enters a cost
    bool contabilizaIgicCompras = false;   // "ContabilizaIgicCompras": a non-deductible tax comes inside the amount
    int tipoConvProv = 0;                  // "TipoConvProv": 0 without supplier agreements
    bool mostrarCostoSinImp = false;       // "Compras_GridMostrarCostosinImp": the grid also shows the costs without tax
    bool pvpSiempre = false;               // "Entradas_PvpSiempre": every line proposes its sales prices
    Currency umbralDifCosto;               // "UmbralDifCosto": a cost moving this much proposes them
    bool calcPvpSoloAlmPD = false;         // "Compras_CalcPVPSoloAlmPD": only in the company's own warehouse
    int almacen = 0;                       // the company's own warehouse

    static ParametrosCostes leer(const clsEmpresa &empresa);
};
