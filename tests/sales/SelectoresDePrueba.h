/*
 * Scripted line pickers for the sales tests. Each picker override appends what it was offered to a
 * public list, then returns the next answer from its own public queue, or nullopt once that queue
 * is empty, which the caller takes as a cancel. Tests fill the queues before typing a line and
 * inspect the lists afterwards. ComposicionKit records nothing and returns nothing.
 */
#pragma once

#include "sales/lineas/SelectoresLinea.h"

#include <QQueue>

// The clerk at the line pickers: each picker takes the next answer queued for it (none queued:
// cancelled) and records what it was shown.
class SelectoresDePrueba : public SelectoresLinea
{
public:
    std::optional<CualidadesElegidas> Cualidades(const MallaCualidades &malla) override
    {
        mallas << malla;
        return siguiente(cualidades);
    }
    std::optional<LoteDisponible> Lote(int, Currency unidades, const QList<LoteDisponible> &disponibles) override
    {
        lotesMostrados << disponibles;
        // The signed quantity is kept alongside the offered lots, so tests can check that a return
        // asks for a negative amount.
        unidadesLote << unidades;
        return siguiente(lotes);
    }
    std::optional<QStringList> NumerosSerie(const SeleccionSeries &seleccion) override
    {
        seriesMostradas << seleccion;
        return siguiente(series);
    }
    std::optional<QList<UbicacionLinea>> Ubicaciones(int, Currency, const QList<UbicacionDisponible> &disponibles,
                                                     const QList<UbicacionLinea> &) override
    {
        ubicacionesMostradas << disponibles;
        return siguiente(ubicaciones);
    }
    std::optional<LineaFacturada> Devolucion(int, const QList<LineaFacturada> &facturadas) override
    {
        facturadasMostradas << facturadas;
        return siguiente(devoluciones);
    }
    std::optional<QString> Comentario(const QString &texto) override
    {
        comentariosMostrados << texto;
        return siguiente(comentarios);
    }
    void ComposicionKit(int, const QList<ComponenteKit> &) override {}

    // Answers are taken front first. A queued nullopt cancels just that call and leaves the later
    // answers in place.
    QQueue<std::optional<CualidadesElegidas>> cualidades;
    QQueue<std::optional<LoteDisponible>> lotes;
    QQueue<std::optional<QStringList>> series;
    QQueue<std::optional<QList<UbicacionLinea>>> ubicaciones;
    QQueue<std::optional<LineaFacturada>> devoluciones;
    QQueue<std::optional<QString>> comentarios;

    // One entry is appended per call, so the size of each list counts how often its picker was
    // shown.
    QList<MallaCualidades> mallas;
    QList<QList<LoteDisponible>> lotesMostrados;
    QList<Currency> unidadesLote;
    QList<SeleccionSeries> seriesMostradas;
    QList<QList<UbicacionDisponible>> ubicacionesMostradas;
    QList<QList<LineaFacturada>> facturadasMostradas;
    QStringList comentariosMostrados;

private:
    template <typename T>
    static std::optional<T> siguiente(QQueue<std::optional<T>> &cola)
    {
        // An empty queue gives nullopt, exactly as a cancelled picker does.
        return cola.isEmpty() ? std::nullopt : cola.dequeue();
    }
};
