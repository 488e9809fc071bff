/*
 * Answers the line dialogs when no user is there: the lot set by Linea is handed out once, and any
 * serial or quality request shows a warning naming the line and is cancelled.
 */
#include "receipts/lineas/SelectoresEntradaSinVentana.h"

#include "platform/services/DialogService.h"

#include <utility>

SelectoresEntradaSinVentana::SelectoresEntradaSinVentana(DialogService &dialogos) : m_dialogos(dialogos)
{
}

// To be called before each line is confirmed; it replaces any lot still unanswered.
void SelectoresEntradaSinVentana::Linea(int numero, const LoteEntrada &lote)
{
    m_numero = numero;
    m_lote = lote;
}

std::optional<LoteEntrada> SelectoresEntradaSinVentana::Lote(int, Currency, const LoteEntrada &, bool)
{
    // exchange hands out the lot and leaves none, so asking again for the same line gets nullopt
    // and the line is cancelled; without a Linea call the first ask already cancels.
    return std::exchange(m_lote, std::nullopt);
}

std::optional<QStringList> SelectoresEntradaSinVentana::NumerosSerie(const PeticionSeries &peticion)
{
    sinVentana(QStringLiteral("números de serie"), peticion.articulo);
    return std::nullopt;
}

std::optional<QList<CualidadEntrada>> SelectoresEntradaSinVentana::Cualidades(const MallaCualidades &malla, const QList<CualidadEntrada> &)
{
    sinVentana(QStringLiteral("las unidades de cada talla y color"), malla.articulo);
    return std::nullopt;
}

void SelectoresEntradaSinVentana::sinVentana(const QString &que, int articulo)
{
    // m_numero is the last number given to Linea, 0 if it was never called.
    m_dialogos.message(QStringLiteral("La línea %1: el artículo %2 necesita %3, que sin ventana no se pueden indicar.")
                           .arg(m_numero)
                           .arg(articulo)
                           .arg(que),
                       QStringLiteral("¡ Atención !"), DialogIcon::Warning);
}
