#pragma once

#include "sales/lineas/SelectoresLinea.h"

class DialogService;

// The line pickers of a command without a screen. Nobody is there to choose, so the invoiced line
// a return refers to is chosen by rule: the newest one whose quantity and amount cover the return;
// when none does, the newest one (or, with nothing invoiced, an empty one), so that the line
// commit's own check refuses the return. Every other picker says it cannot be used and answers as
// cancelled.
class ConsolePickers : public SelectoresLinea
{
public:
    explicit ConsolePickers(DialogService &dialogs);

    // The return about to be committed: its quantity and its line amount.
    void returning(Currency units, Currency amount);

    std::optional<LineaFacturada> Devolucion(int articulo, const QList<LineaFacturada> &facturadas) override;

    std::optional<CualidadesElegidas> Cualidades(const MallaCualidades &malla) override;
    std::optional<LoteDisponible> Lote(int articulo, Currency unidades, const QList<LoteDisponible> &lotes) override;
    std::optional<QStringList> NumerosSerie(const SeleccionSeries &seleccion) override;
    std::optional<QList<UbicacionLinea>> Ubicaciones(int articulo, Currency unidades, const QList<UbicacionDisponible> &ubicaciones,
                                                     const QList<UbicacionLinea> &actuales) override;
    std::optional<QString> Comentario(const QString &texto) override;
    void ComposicionKit(int articulo, const QList<ComponenteKit> &componentes) override;

private:
    // Says that what the window would ask cannot be chosen here.
    void cannotChoose(const QString &what, int article);

    DialogService &m_dialogs;
    Currency m_units;
    Currency m_amount;
};
