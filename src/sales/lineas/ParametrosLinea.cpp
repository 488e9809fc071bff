/*
 * Reads the entry line's company parameters once into a plain struct. Each value is read by its
 * key through clsEmpresa::Parametro and converted to its field's type.
 */
#include "sales/lineas/ParametrosLinea.h"

#include "components/context/clsEmpresa.h"

ParametrosLinea ParametrosLinea::leer(const clsEmpresa &empresa)
{
    const auto p = [&empresa](const char *clave) { return empresa.Parametro(QString::fromLatin1(clave)); };
    ParametrosLinea v;
    v.noPedirCajas = p("FactExt_NoPedirCajas").toBool();
    v.bloquearDtoLinea = p("FactExt_BloquearDtoLinea").toInt();
    v.maxDtoPLin = p("FactExt_MaxDtoPLin").toCurrency();
    v.facturarSStock = p("Facturar_sStock").toInt();
    v.redondearUndCajas = p("Ventas_RedondearUndCajas").toBool();
    v.mostrarTarifasPvp = p("FactExt_MostrarTarifasPvp").toBool();
    // "Beneficio" is read as a number; any value other than 0 makes the cost shown the last
    // purchase price.
    v.costePUC = p("Beneficio").toInt() != 0;
    v.declaraIgic = p("DeclaraIgic").toBool();
    return v;
}
