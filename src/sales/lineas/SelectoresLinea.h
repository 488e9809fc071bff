#pragma once

#include "sales/documento/LineaVenta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A value of one quality dimension (a size, a colour).
struct ValorCualidad
{
    int codigo = 0;
    QString nombre;

    bool operator==(const ValorCualidad &) const = default;
};

// The size/colour matrix of an article: the values of its two quality dimensions.
struct MallaCualidades
{
    int articulo = 0;
    QString tituloX;   // the company's names of the dimensions
    QString tituloY;
    QList<ValorCualidad> valoresX;
    QList<ValorCualidad> valoresY;
};

struct CualidadesElegidas
{
    ValorCualidad x;
    ValorCualidad y;

    bool operator==(const CualidadesElegidas &) const = default;
};

// A lot of the stock warehouse with its stock.
struct LoteDisponible
{
    int codLote = 0;
    QString lote;
    QDate caducidad;
    QString tono;
    QString calibre;
    Currency stock;

    bool operator==(const LoteDisponible &) const = default;
};

// What the serial pickers show: the serials that may be chosen, those other lines hold already
// (never offered) and those the line had (chosen to start with).
struct SeleccionSeries
{
    int articulo = 0;
    int cantidad = 0;         // how many serials the line needs
    bool devolucion = false;  // serials coming back: those sold, not those in stock
    QStringList disponibles;
    QStringList elegidas;
};

// A location of the stock warehouse the article is kept in.
struct UbicacionDisponible
{
    std::array<QString, 5> ubic;
    Currency stock;

    bool operator==(const UbicacionDisponible &) const = default;
};

// An invoiced line a return may refer to.
struct LineaFacturada
{
    OrigenDevolucion origen;
    QDate fecha;
    Currency unidades;
    Currency importe;   // the line's amount

    bool operator==(const LineaFacturada &) const = default;
};

// A component of a sales kit.
struct ComponenteKit
{
    int articulo = 0;
    QString descripcion;
    Currency unidades;   // per unit of the kit

    bool operator==(const ComponenteKit &) const = default;
};

// The pickers line entry opens. The windows implement it (sales/ui/SelectoresVentana); tests
// answer from a script. Every picker answers std::nullopt when the user cancels it.
class SelectoresLinea
{
public:
    virtual ~SelectoresLinea() = default;

    virtual std::optional<CualidadesElegidas> Cualidades(const MallaCualidades &malla) = 0;
    // A lot for the quantity (negative for a return).
    virtual std::optional<LoteDisponible> Lote(int articulo, Currency unidades, const QList<LoteDisponible> &lotes) = 0;
    // Exactly seleccion.cantidad serials.
    virtual std::optional<QStringList> NumerosSerie(const SeleccionSeries &seleccion) = 0;
    // Locations whose units add up to the quantity; actuales are the line's when it is changed.
    virtual std::optional<QList<UbicacionLinea>> Ubicaciones(int articulo, Currency unidades,
                                                             const QList<UbicacionDisponible> &ubicaciones,
                                                             const QList<UbicacionLinea> &actuales) = 0;
    // The invoiced line a return refers to.
    virtual std::optional<LineaFacturada> Devolucion(int articulo, const QList<LineaFacturada> &facturadas) = 0;
    // The comment editor: texto is the comment being changed, empty for a new one.
    virtual std::optional<QString> Comentario(const QString &texto) = 0;
    // Shows what a kit is made of.
    virtual void ComposicionKit(int articulo, const QList<ComponenteKit> &componentes) = 0;
};
