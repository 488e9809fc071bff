#pragma once

#include "invoicing/AlbaranFacturacion.h"
#include "sales/documento/LineaVenta.h"

#include <QList>

// A line a batch invoice writes.
struct LineaFactura
{
    static constexpr int Descuento = LineaVenta::DescuentoCabecera;   // a note's header discount: percent and amount

    int numLinea = 0;
    int codArticulo = 0;
    QString descripcion;
    int bultos = 0;
    Currency unidades;
    Currency peso;
    Currency precio;
    Currency precioG;
    Currency pDescuento;
    Currency descuento;
    int impuesto = 0;
    Currency costo;
    int cualidadX = 0;
    int cualidadY = 0;

    bool operator==(const LineaFactura &) const = default;
};

// The lines of a batch invoice by the customer's invoice layout (Tipo_Impresion):
//   0 one line per note with its reference and its base (Precio), so that they add up to the
//     invoice's base;
//   1 per note a heading line, its lines and a line for each header discount with its percent
//     and amount (Descuento);
//   2 (one invoice per note) a heading line and the note's lines;
//   3 the notes' article lines merged by article, price and discount; comment and levy lines
//     are never merged, so that each keeps its place and amount.
// The notes have been through CalculoAlbaran, which turns their discounts into percents.
class LineasFactura
{
public:
    static constexpr int PorAlbaran = 0;
    static constexpr int Detallada = 1;
    static constexpr int UnaPorAlbaran = 2;
    static constexpr int Agrupada = 3;

    static QList<LineaFactura> Componer(int tipoImpresion, const QList<AlbaranFacturacion> &albaranes);
    // What the invoice's header carries beside those lines: nothing on layout 0, whose lines hold
    // each note's base; on the others the notes' discounts, expenses and eco fees added up.
    static AjustesCabecera Ajustes(int tipoImpresion, const QList<AlbaranFacturacion> &albaranes);

    // The heading text of a note on its invoice.
    static QString Referencia(const AlbaranFacturacion &albaran);
};
