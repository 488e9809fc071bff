#include "invoicing/LineasFactura.h"

#include "sales/RegimenImpuesto.h"

namespace {

LineaFactura cabecera(const AlbaranFacturacion &albaran)
{
    LineaFactura linea;
    linea.codArticulo = LineaAlbaranFacturacion::Comentario;
    linea.descripcion = LineasFactura::Referencia(albaran);
    return linea;
}

LineaFactura copia(const LineaAlbaranFacturacion &origen)
{
    return {0, origen.codArticulo, origen.descripcion, origen.bultos, origen.unidades, origen.peso, origen.precio,
            origen.precioG, origen.pDescuento, origen.descuento, origen.impuesto, origen.costo, origen.cualidadX,
            origen.cualidadY};
}

LineaFactura descuento(double porcentaje)
{
    LineaFactura linea;
    linea.codArticulo = LineaFactura::Descuento;
    linea.descripcion = QStringLiteral("DESCUENTO...");
    linea.pDescuento = Currency::fromDouble(porcentaje);
    return linea;
}

QList<LineaFactura> agrupadas(const QList<AlbaranFacturacion> &albaranes)
{
    QList<LineaFactura> lineas;
    for (const AlbaranFacturacion &albaran : albaranes) {
        for (const LineaAlbaranFacturacion &origen : albaran.lineas) {
            LineaFactura nueva = copia(origen);
            if (origen.codArticulo > 0) {
                nueva.precioG = origen.precio;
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

QList<LineaFactura> LineasFactura::Componer(int tipoImpresion, const QList<AlbaranFacturacion> &albaranes, int tratamiento)
{
    QList<LineaFactura> lineas;
    switch (tipoImpresion) {
    case PorAlbaran:
        for (const AlbaranFacturacion &albaran : albaranes) {
            LineaFactura linea = cabecera(albaran);
            linea.precio = tratamiento == RegimenImpuesto::ConImpuesto ? albaran.total : albaran.total - albaran.impuestos;
            lineas.append(linea);
        }
        break;
    case Agrupada:
        lineas = agrupadas(albaranes);
        break;
    default:
        for (const AlbaranFacturacion &albaran : albaranes) {
            lineas.append(cabecera(albaran));
            for (const LineaAlbaranFacturacion &origen : albaran.lineas)
                lineas.append(copia(origen));
            if (tipoImpresion == Detallada) {
                for (double porcentaje : {albaran.pDto1, albaran.pDto2}) {
                    if (porcentaje != 0)
                        lineas.append(descuento(porcentaje));
                }
            }
        }
        break;
    }
    for (int n = 0; n < lineas.size(); ++n)
        lineas[n].numLinea = n + 1;
    return lineas;
}
