#pragma once

#include "receipts/lineas/SelectoresEntrada.h"

class DialogService;

// The line dialogs of a receipt typed without a window (the command line, the generator). The lot
// of each line is given before the line is confirmed, as its file or its generator says, and is
// answered once: asked again, the line's rules refused it, and the line is cancelled. Nobody is
// there to give serials or qualities, so an article that needs them is refused with a message
// naming the line.
class SelectoresEntradaSinVentana : public SelectoresEntrada
{
public:
    explicit SelectoresEntradaSinVentana(DialogService &dialogos);

    // The line about to be confirmed: its number from 1 and the lot to answer for it.
    void Linea(int numero, const LoteEntrada &lote);

    std::optional<LoteEntrada> Lote(int articulo, Currency unidades, const LoteEntrada &actual, bool conCaducidad) override;
    std::optional<QStringList> NumerosSerie(const PeticionSeries &peticion) override;
    std::optional<QList<CualidadEntrada>> Cualidades(const MallaCualidades &malla, const QList<CualidadEntrada> &actuales) override;

private:
    // Says that the line's article needs what cannot be given without a window.
    void sinVentana(const QString &que, int articulo);

    DialogService &m_dialogos;
    int m_numero = 0;
    std::optional<LoteEntrada> m_lote;   // not yet answered
};
