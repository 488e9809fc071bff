/*
 * Answers the line pickers without a user. returning stores the magnitudes of the coming return,
 * and Devolucion later compares invoiced lines against them. Every other picker but Comentario and
 * ComposicionKit reports through the DialogService that it cannot choose, and each of them
 * declines.
 */
#include "admin/ConsolePickers.h"

#include "platform/services/DialogService.h"

#include <algorithm>

namespace {

Currency magnitude(Currency value)
{
    // The sign is dropped, so a return written with negative quantities compares against invoiced
    // lines written positive: -3 and 3 both give 3.
    return value < Currency() ? -value : value;
}

} // namespace

ConsolePickers::ConsolePickers(DialogService &dialogs) : m_dialogs(dialogs)
{
}

// Devolucion compares against whatever was set last, so this must be called before each return is
// committed.
void ConsolePickers::returning(Currency units, Currency amount)
{
    m_units = magnitude(units);
    m_amount = magnitude(amount);
}

std::optional<LineaFacturada> ConsolePickers::Devolucion(int, const QList<LineaFacturada> &facturadas)
{
    // The list comes newest first.
    const auto covering = std::find_if(facturadas.cbegin(), facturadas.cend(), [this](const LineaFacturada &facturada) {
        // Both must cover: for a return of 2 units worth 30, a line of 5 units worth 20 is passed
        // over.
        return magnitude(facturada.unidades) >= m_units && magnitude(facturada.importe) >= m_amount;
    });
    if (covering != facturadas.cend())
        return *covering;
    return facturadas.isEmpty() ? LineaFacturada{} : facturadas.first();
}

void ConsolePickers::cannotChoose(const QString &what, int article)
{
    // Sent as a Warning, not Critical, so a ConsoleDialogs does not count it in errors().
    m_dialogs.message(QStringLiteral("Sin ventana no se puede elegir %1 del artículo %2.").arg(what).arg(article),
                      QStringLiteral("¡ Atención !"), DialogIcon::Warning);
}

std::optional<CualidadesElegidas> ConsolePickers::Cualidades(const MallaCualidades &malla)
{
    cannotChoose(QStringLiteral("la talla y el color"), malla.articulo);
    return std::nullopt;
}

std::optional<LoteDisponible> ConsolePickers::Lote(int articulo, Currency, const QList<LoteDisponible> &)
{
    cannotChoose(QStringLiteral("el lote"), articulo);
    return std::nullopt;
}

std::optional<QStringList> ConsolePickers::NumerosSerie(const SeleccionSeries &seleccion)
{
    cannotChoose(QStringLiteral("los números de serie"), seleccion.articulo);
    return std::nullopt;
}

std::optional<QList<UbicacionLinea>> ConsolePickers::Ubicaciones(int articulo, Currency, const QList<UbicacionDisponible> &,
                                                                 const QList<UbicacionLinea> &)
{
    cannotChoose(QStringLiteral("las ubicaciones"), articulo);
    return std::nullopt;
}

// Declines without showing any message, unlike the pickers that go through cannotChoose.
std::optional<QString> ConsolePickers::Comentario(const QString &)
{
    return std::nullopt;
}

// Does nothing: no answer is asked for the kit composition.
void ConsolePickers::ComposicionKit(int, const QList<ComponenteKit> &)
{
}
