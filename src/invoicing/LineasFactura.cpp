/*
 * Turns a group of notes into the lines of one batch invoice according to the layout number.
 * Componer builds per-note summary lines, copies under heading lines, or merged article lines,
 * then numbers the result from 1. Ajustes tells which header amounts go with those lines.
 * Referencia gives the heading text that the summary and heading lines share.
 */
#include "invoicing/LineasFactura.h"

namespace {

// A heading line is a comment line whose only content is the note's reference; its amounts stay
// zero.
LineaFactura cabecera(const AlbaranFacturacion &albaran)
{
    LineaFactura linea;
    linea.codArticulo = LineaAlbaranFacturacion::Comentario;
    linea.descripcion = LineasFactura::Referencia(albaran);
    return linea;
}

LineaFactura copia(const LineaAlbaranFacturacion &origen)
{
    // numLinea is left 0 here, and Componer numbers all lines once the list is final.
    return {0, origen.codArticulo, origen.descripcion, origen.bultos, origen.unidades, origen.peso, origen.precio,
            origen.precioG, origen.pDescuento, origen.descuento, origen.impuesto, origen.costo, origen.cualidadX,
            origen.cualidadY};
}

LineaFactura descuento(double porcentaje, Currency importe)
{
    LineaFactura linea;
    linea.codArticulo = LineaFactura::Descuento;
    linea.descripcion = QStringLiteral("DESCUENTO...");
    linea.pDescuento = Currency::fromDouble(porcentaje);
    linea.descuento = importe;
    return linea;
}

QList<LineaFactura> agrupadas(const QList<AlbaranFacturacion> &albaranes)
{
    QList<LineaFactura> lineas;
    for (const AlbaranFacturacion &albaran : albaranes) {
        for (const LineaAlbaranFacturacion &origen : albaran.lineas) {
            LineaFactura nueva = copia(origen);
            // Only lines with a positive article code can merge. Comments and other lines with
            // codes of 0 or below are always appended where they occur.
            if (origen.codArticulo > 0) {
                // precioG is set to the note's price on article lines.
                nueva.precioG = origen.precio;
                // A match needs the same article, price and discount percent. The first such line
                // keeps its place and absorbs the later ones: 3 units of article 7 at 2.00 in one
                // note and 2 in another end as one line of 5 units. Its costo and precioG stay as
                // first written.
                auto igual = std::find_if(lineas.begin(), lineas.end(), [&](const LineaFactura &l) {
                    return l.codArticulo == origen.codArticulo && l.precio == origen.precio && l.pDescuento == origen.pDescuento;
                });
                if (igual != lineas.end()) {
                    igual->bultos += origen.bultos;
                    igual->unidades += origen.unidades;
                    igual->peso += origen.peso;
                    igual->descuento += origen.descuento;
                    continue;
                }
            }
            lineas.append(nueva);
        }
    }
    return lineas;
}

} // namespace

QString LineasFactura::Referencia(const AlbaranFacturacion &albaran)
{
    return QStringLiteral("Albarán %1/%2 de %3").arg(albaran.serie).arg(albaran.codigo).arg(albaran.fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

AjustesCabecera LineasFactura::Ajustes(int tipoImpresion, const QList<AlbaranFacturacion> &albaranes)
{
    AjustesCabecera suma;
    // Layout 0 gives an empty AjustesCabecera, because its lines already carry each note's base.
    if (tipoImpresion != PorAlbaran) {
        for (const AlbaranFacturacion &albaran : albaranes)
            suma += albaran.ajustes;
    }
    return suma;
}

QList<LineaFactura> LineasFactura::Componer(int tipoImpresion, const QList<AlbaranFacturacion> &albaranes)
{
    QList<LineaFactura> lineas;
    switch (tipoImpresion) {
    case PorAlbaran:
        // The note's base, its discounts and expenses taken: the invoice prints its taxes per rate.
        for (const AlbaranFacturacion &albaran : albaranes) {
            LineaFactura linea = cabecera(albaran);
            linea.precio = albaran.importeB;
            lineas.append(linea);
        }
        break;
    case Agrupada:
        lineas = agrupadas(albaranes);
        break;
    // Layouts 1 and 2 come here. So does any other number, which gets heading and copied lines but
    // no discount lines.
    default:
        for (const AlbaranFacturacion &albaran : albaranes) {
            lineas.append(cabecera(albaran));
            for (const LineaAlbaranFacturacion &origen : albaran.lineas)
                lineas.append(copia(origen));
            if (tipoImpresion == Detallada) {
                for (const auto &[porcentaje, importe] : {std::pair{albaran.pDto1, albaran.ajustes.descuento1},
                                                          std::pair{albaran.pDto2, albaran.ajustes.descuento2}}) {
                    // A discount line is added only when its percent is not zero; its amount is
                    // the note's header discount.
                    if (porcentaje != 0)
                        lineas.append(descuento(porcentaje, importe));
                }
            }
        }
        break;
    }
    // Numbering last keeps numLinea consecutive whatever merging removed: three final lines get 1,
    // 2 and 3.
    for (int n = 0; n < lineas.size(); ++n)
        lineas[n].numLinea = n + 1;
    return lineas;
}
