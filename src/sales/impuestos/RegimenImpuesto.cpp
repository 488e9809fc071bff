/*
 * Static rules for a sales document's tax regime: the regime from the company, the series, the
 * customer and the warehouse; the texts that name it; and the option lists the window fills its
 * pickers from, where each entry's valor is what gets stored. Detalles and Tipos list what can be
 * chosen once a regime or a set of rates is known. Tipo_Impuesto_Porcentaje reads a rate through
 * the company at its working date.
 */
#include "sales/impuestos/RegimenImpuesto.h"

#include "components/context/clsEmpresa.h"

int RegimenImpuesto::Calcular_Regimen_Impuesto(bool declaraIgic, int claseSerie, bool clienteZonaIva,
                                                int impuestoAlmacen)
{
    // When the company declares IGIC, class 2 exempts whatever the customer and the warehouse are.
    if (declaraIgic && claseSerie == 2)
        return Exenta;
    // Otherwise the base is taxed when the company declares IGIC or the series is class 1, and
    // exempt in any other case.
    const int base = declaraIgic || claseSerie == 1 ? ConImpuesto : Exenta;
    const bool almacenIva = impuestoAlmacen != AlmacenIgic;
    // A customer whose tax-area flag does not match the warehouse's system turns either base into
    // an export. For example, an IGIC warehouse (0) with a customer flagged for IVA gives
    // Exportacion, while both on IVA keeps the base.
    return clienteZonaIva == almacenIva ? base : Exportacion;
}

QString RegimenImpuesto::NombreImpuesto(int impuestoAlmacen)
{
    return impuestoAlmacen == AlmacenIgic ? QStringLiteral("IGIC") : QStringLiteral("IVA");
}

QString RegimenImpuesto::Descripcion(int regimen)
{
    switch (regimen) {
    case ConImpuesto:
        return QStringLiteral("con impuestos");
    case Exportacion:
        return QStringLiteral("como exportación");
    // Any value other than the two above, not only Exenta, reads as exempt; Etiqueta treats
    // unknown values the same way.
    default:
        return QStringLiteral("exenta");
    }
}

QString RegimenImpuesto::Etiqueta(int regimen, int impuestoAlmacen, bool manual)
{
    QString etiqueta;
    switch (regimen) {
    case ConImpuesto:
        etiqueta = QStringLiteral("- Impuesto a aplicar: %1 -").arg(NombreImpuesto(impuestoAlmacen));
        break;
    case Exportacion:
        etiqueta = QStringLiteral("- No se aplican Impuestos (EXPORTACIÓN) -");
        break;
    default:
        etiqueta = QStringLiteral("- No se aplican Impuestos -");
        break;
    }
    // The suffix is added only when the caller says the choice was made by hand.
    return manual ? etiqueta + QStringLiteral(" (MANUAL)") : etiqueta;
}

QList<RegimenImpuesto::Opcion> RegimenImpuesto::Regimenes(int impuestoAlmacen)
{
    return {{QStringLiteral("Exenta"), Exenta},
            {NombreImpuesto(impuestoAlmacen), ConImpuesto},
            {QStringLiteral("Exportación"), Exportacion}};
}

QList<RegimenImpuesto::Opcion> RegimenImpuesto::Detalles(int regimen, bool impuestoDeducible)
{
    // Each branch returns at least one entry, which callers rely on when they take constFirst.
    switch (regimen) {
    case Exenta:
        // Without deductible tax, an exemption has a single cause, stored as 0.
        if (!impuestoDeducible)
            return {{QStringLiteral("Comerciante Minorista"), 0}};
        return {{QStringLiteral("E1 - Exenta por el Art. 50 Ley 4/2012"), 1},
                {QStringLiteral("E2 - Exenta por el Art. 11 Ley 20/1991"), 2},
                {QStringLiteral("E3 - Exenta por el Art. 12 Ley 20/1991"), 3},
                {QStringLiteral("E4 - Exenta por Art. 13 Ley 20/1991"), 4},
                {QStringLiteral("E5 - Exenta por el Art. 25 Ley 19/1994"), 5},
                {QStringLiteral("E6- Exenta por el Art. 47 Ley 19/1994"), 6},
                {QStringLiteral("E7 - Exenta por el Art. 110 Ley 4/2012"), 7},
                {QStringLiteral("E8 - Exenta Otros"), 8}};
    case ConImpuesto:
        return {{QStringLiteral("Sin Inversión Sujeto Pasivo"), 0},
                {QStringLiteral("Con Inversión Sujeto Pasivo"), 1},
                {QStringLiteral("Sin y Con Inversión Sujeto Pasivo"), 2}};
    default:
        return {{QStringLiteral("---"), 0}};
    }
}

QList<RegimenImpuesto::Opcion> RegimenImpuesto::Tipos(const Porcentaje &porcentaje)
{
    // The two fixed entries come first. After them a type appears only when its rate is above 0,
    // so list positions do not match type numbers and callers must go by valor.
    QList<Opcion> tipos{{QStringLiteral("Estipulado"), TipoEstipulado}, {QStringLiteral("0 %"), 0}};
    for (int tipo = 1; tipo <= TiposImpuesto; ++tipo) {
        const Currency tasa = porcentaje(tipo);
        if (tasa > Currency())
            tipos.append({TextoPorcentaje(tasa), tipo});
    }
    return tipos;
}

QString RegimenImpuesto::TextoPorcentaje(Currency tasa)
{
    // The decimal point becomes a comma, as the lists show rates.
    return tasa.toString().replace(u'.', u',') + QStringLiteral(" %");
}

Currency RegimenImpuesto::Tipo_Impuesto_Porcentaje(const clsEmpresa &empresa, int impuestoAlmacen, int tipo)
{
    // By the warehouse's own tax system, whichever is the company's.
    return empresa.PorcentajeImpuestoEn(Sistema(impuestoAlmacen), tipo, empresa.FechaTrabajo());
}
