/*
 * Reads the costing settings from the company once. Decimals, tax deductibility and the company's
 * own warehouse come from the company's accessors; the rest come from its named parameters.
 */
#include "receipts/costes/ParametrosCostes.h"

#include "components/context/clsEmpresa.h"

ParametrosCostes ParametrosCostes::leer(const clsEmpresa &empresa)
{
    // Each key is Latin-1 text turned into the parameter's name.
    const auto p = [&empresa](const char *clave) { return empresa.Parametro(QString::fromLatin1(clave)); };
    ParametrosCostes v;
    v.decimales = empresa.Decimales();
    v.impuestoDeducible = empresa.ImpuestoDeducible();
    v.contabilizaIgicCompras = p("ContabilizaIgicCompras").toBool();
    v.tipoConvProv = p("TipoConvProv").toInt();
    v.mostrarCostoSinImp = p("Compras_GridMostrarCostosinImp").toBool();
    v.pvpSiempre = p("Entradas_PvpSiempre").toBool();
    v.umbralDifCosto = p("UmbralDifCosto").toCurrency();
    v.calcPvpSoloAlmPD = p("Compras_CalcPVPSoloAlmPD").toBool();
    v.almacen = empresa.Almacen();
    return v;
}
