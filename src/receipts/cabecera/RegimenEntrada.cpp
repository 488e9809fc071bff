/*
 * Maps the supplier's and the warehouse's tax sides to a regime, and a regime to its information
 * line.
 */
#include "receipts/cabecera/RegimenEntrada.h"

int RegimenEntrada::Determinar(bool declaraIgic, bool proveedorIva, bool almacenIva)
{
    const int propio = declaraIgic ? ConImpuesto : Exenta;
    // Sides that differ give Importacion whatever declaraIgic is.
    return proveedorIva == almacenIva ? propio : Importacion;
}

QString RegimenEntrada::Texto(int regimen, bool almacenIva)
{
    switch (regimen) {
    case ConImpuesto:
        return almacenIva ? QStringLiteral("- Impuesto a aplicar: IVA -") : QStringLiteral("- Impuesto a aplicar: IGIC -");
    case Importacion:
        return QStringLiteral("- No se aplican Impuestos (IMPORTACIÓN) -");
    // Exenta and any unknown code share the no-tax line.
    default:
        return QStringLiteral("- No se aplican Impuestos -");
    }
}
