/*
 * Turns a cost display mode into column titles, a line's unit figure and the four cells of its
 * row. Titulos_Costos, Cifra and Celdas_Linea pass the mode through Valido first, so the title
 * table and the switch only see 0 to 5.
 */
#include "receipts/costes/ModoCostoEntrada.h"

#include "components/utilities/clsUtilidades.h"

#include <array>

namespace {

constexpr int decimalesImporte = 2;

// The words for the price column, the currency price column and both amount columns of one mode.
struct Palabras
{
    const char16_t *costo;
    const char16_t *costoDivisa;
    const char16_t *importe;
};

// The last mode's currency column says "sImp." where its euro column says "sImp": both as the
// grid has always titled them.
constexpr std::array<Palabras, 6> palabras = {{
    {u"Costo", u"Costo", u"Importe"},
    {u"Costo Neto", u"Costo Neto", u"Importe Neto"},
    {u"Costo Fra.", u"Costo Fra.", u"Importe Fra."},
    {u"Precio Base", u"Precio Base", u"Importe P.Base"},
    {u"Costo Neto sImp.", u"Costo Neto sImp.", u"Importe Neto sImp."},
    {u"Costo Fra. sImp", u"Costo Fra. sImp.", u"Importe Fra. sImp."},
}};

} // namespace

int ModoCostoEntrada::Valido(int modo)
{
    // Example: 6 or -1 reads as 0.
    return modo >= 0 && modo < int(palabras.size()) ? modo : Precio;
}

int ModoCostoEntrada::Siguiente(int modo, bool conCostosSinImp)
{
    const int ultimo = conCostosSinImp ? FacturaSinImp : PrecioBase;
    // Example: without the costs without tax, mode 3 goes to 0 and mode 2 goes to 3; a mode past
    // the last, or a negative one, starts again at 0.
    return modo >= ultimo || modo < 0 ? Precio : modo + 1;
}

ModoCostoEntrada::Titulos ModoCostoEntrada::Titulos_Costos(int modo, bool conDivisa, const QString &simbolo)
{
    const Palabras &p = palabras[Valido(modo)];
    const QString euro = conDivisa ? QStringLiteral(" €") : QString();
    // The currency columns always end in the symbol, whether or not the euro columns get " €".
    const QString divisa = u' ' + simbolo;
    const QString importe = QString::fromUtf16(p.importe);
    return {QString::fromUtf16(p.costo) + euro, QString::fromUtf16(p.costoDivisa) + divisa, importe + euro, importe + divisa};
}

Currency ModoCostoEntrada::Cifra(int modo, const LineaEntrada &linea)
{
    switch (Valido(modo)) {
    case Neto:
        return linea.precioG;
    case Factura:
        return linea.costoFra;
    case PrecioBase:
        return linea.cpBase;
    case NetoSinImp:
        return linea.netoSinImp;
    case FacturaSinImp:
        return linea.costoFraSinImp;
    default:
        return linea.precio;
    }
}

ModoCostoEntrada::Celdas ModoCostoEntrada::Celdas_Linea(int modo, const LineaEntrada &linea, Currency contravalor, int decimales)
{
    const Currency cifra = Cifra(modo, linea);
    const Currency enDivisa = clsUtilidades::Redondear(cifra * contravalor, decimales);
    // Mode 0 shows the stored amount, which already has the line's discount. The other modes round
    // the figure times the units, so 1.2345 by 3 gives 3.70.
    const Currency importe = Valido(modo) == Precio ? linea.importe : clsUtilidades::Redondear(cifra * linea.unidades, decimalesImporte);
    return {cifra, enDivisa, importe, clsUtilidades::Redondear(linea.unidades * enDivisa, decimalesImporte)};
}
