/*
 * Adapts the SelectoresEntrada interface to the receipt window. It keeps the window as the parent
 * for its dialogs and a DialogService for its warnings, and overrides the lot, serial and
 * qualities selectors with screen dialogs.
 */
#pragma once

#include "receipts/lineas/SelectoresEntrada.h"

class DialogService;
class QWidget;

// The receipt window's lot and serial dialogs.
class SelectoresVentanaEntrada : public SelectoresEntrada
{
public:
    SelectoresVentanaEntrada(QWidget *ventana, DialogService &dialogos) : m_ventana(ventana), m_dialogos(dialogos) {}

    std::optional<LoteEntrada> Lote(int articulo, Currency unidades, const LoteEntrada &actual, bool conCaducidad) override;
    std::optional<QStringList> NumerosSerie(const PeticionSeries &peticion) override;
    std::optional<QList<CualidadEntrada>> Cualidades(const MallaCualidades &malla, const QList<CualidadEntrada> &actuales) override;

private:
    QWidget *m_ventana;
    DialogService &m_dialogos;
};
