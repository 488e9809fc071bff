#pragma once

#include "sales/lineas/SelectoresLinea.h"

class DialogService;
class QWidget;

// The line pickers of the sales window, each a modal table over what the core read: Escape or
// "Cancelar" chooses nothing. A choice that does not add up (serials, location units) is told
// through the dialogs and the picker stays open.
class SelectoresVentana : public SelectoresLinea
{
public:
    SelectoresVentana(QWidget *ventana, DialogService &dialogos) : m_ventana(ventana), m_dialogos(dialogos) {}

    std::optional<CualidadesElegidas> Cualidades(const MallaCualidades &malla) override;
    std::optional<LoteDisponible> Lote(int articulo, Currency unidades, const QList<LoteDisponible> &lotes) override;
    std::optional<QStringList> NumerosSerie(const SeleccionSeries &seleccion) override;
    std::optional<QList<UbicacionLinea>> Ubicaciones(int articulo, Currency unidades, const QList<UbicacionDisponible> &ubicaciones,
                                                     const QList<UbicacionLinea> &actuales) override;
    std::optional<LineaFacturada> Devolucion(int articulo, const QList<LineaFacturada> &facturadas) override;
    std::optional<QString> Comentario(const QString &texto) override;
    void ComposicionKit(int articulo, const QList<ComponenteKit> &componentes) override;

private:
    QWidget *m_ventana;
    DialogService &m_dialogos;
};
