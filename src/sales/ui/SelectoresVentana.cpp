/*
 * Builds each line picker of the sales window as a DialogoSeleccion table. Every method turns the
 * list it is given into rows of strings in the same order as that list, so the row index the
 * dialog hands back picks the entry at the same position. The single-row pickers go through
 * elegida, which turns a cancel or a missing row into no choice. Serial numbers and locations loop
 * on exec, warning through DialogService and showing the same dialog again until the ticks or
 * units add up or the clerk cancels. The comment goes to frmComentario, and the kit composition is
 * only shown, never chosen from.
 */
#include "sales/ui/SelectoresVentana.h"

#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "sales/ui/DialogoSeleccion.h"
#include "sales/ui/frmComentario.h"

namespace {

// Title of the warning boxes shown when a multi-row choice does not add up.
const QString Atencion = QStringLiteral("¡ Atención !");

// Units and stock use 3 decimals here, and the amount of a returned line uses 2.
QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

// A lot whose expiry equals LineaVenta::sinCaducidad() gets a blank cell instead of that date.
QString fecha(const QDate &dia)
{
    return dia == LineaVenta::sinCaducidad() ? QString() : clsUtilidades::FormatoFecha(dia);
}

// Only the non-empty parts are joined, so blanks leave no doubled hyphens: {"A", "", "3", "", ""}
// gives "A-3".
QString ubicacion(const std::array<QString, 5> &ubic)
{
    QStringList partes;
    for (const QString &parte : ubic)
        if (!parte.isEmpty())
            partes << parte;
    return partes.join(u'-');
}

// The row the dialog was accepted on; none when it was cancelled or had no rows.
std::optional<int> elegida(DialogoSeleccion &dialogo)
{
    // A row below zero covers an accept with no current row, so it is treated like a cancel.
    if (dialogo.exec() != QDialog::Accepted || dialogo.filaElegida() < 0)
        return std::nullopt;
    return dialogo.filaElegida();
}

}

std::optional<CualidadesElegidas> SelectoresVentana::Cualidades(const MallaCualidades &malla)
{
    // combinaciones and filas are filled in step, so row i is combination i. X is the outer loop:
    // with 2 X values and 3 Y values, row 4 is the second X with the second Y (4 = 1·3 + 1).
    QList<CualidadesElegidas> combinaciones;
    QList<QStringList> filas;
    for (const ValorCualidad &x : malla.valoresX) {
        for (const ValorCualidad &y : malla.valoresY) {
            combinaciones.append({x, y});
            filas.append({x.nombre, y.nombre});
        }
    }
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmMallaCualidades"), QStringLiteral("Tallas y colores"),
                             QStringLiteral("Artículo %1").arg(malla.articulo), {malla.tituloX, malla.tituloY}, filas,
                             DialogoSeleccion::Modo::UnaFila);
    const std::optional<int> fila = elegida(dialogo);
    // fila indexes filas, which matches combinaciones one to one.
    return fila ? std::optional(combinaciones.at(*fila)) : std::nullopt;
}

std::optional<LoteDisponible> SelectoresVentana::Lote(int articulo, Currency unidades, const QList<LoteDisponible> &lotes)
{
    QList<QStringList> filas;
    // The columns are lot, expiry (blank when it has none), tone, caliber, and stock to 3
    // decimals.
    for (const LoteDisponible &lote : lotes)
        filas.append({lote.lote, fecha(lote.caducidad), lote.tono, lote.calibre, numero(lote.stock, 3)});
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmLotes"), QStringLiteral("Lotes"),
                             QStringLiteral("Artículo %1, unidades: %2").arg(articulo).arg(numero(unidades, 3)),
                             {QStringLiteral("Lote"), QStringLiteral("Caducidad"), QStringLiteral("Tono"), QStringLiteral("Calibre"),
                              QStringLiteral("Stock")},
                             filas, DialogoSeleccion::Modo::UnaFila);
    const std::optional<int> fila = elegida(dialogo);
    // The rows follow the order of lotes, so the chosen row indexes lotes directly.
    return fila ? std::optional(lotes.at(*fila)) : std::nullopt;
}

std::optional<QStringList> SelectoresVentana::NumerosSerie(const SeleccionSeries &seleccion)
{
    // The serials already chosen come first, so rows 0 to elegidas.size()-1 are those and are
    // ticked below. The rows the dialog reports index this combined list.
    const QStringList series = seleccion.elegidas + seleccion.disponibles;
    QList<QStringList> filas;
    for (const QString &serie : series)
        filas.append({serie});
    DialogoSeleccion dialogo(m_ventana, seleccion.devolucion ? QStringLiteral("frmNSeriesDevolucion") : QStringLiteral("frmNSeriesVenta"),
                             seleccion.devolucion ? QStringLiteral("Números de serie devueltos") : QStringLiteral("Números de serie"),
                             QStringLiteral("Artículo %1: marque %2 números de serie.").arg(seleccion.articulo).arg(seleccion.cantidad),
                             {QStringLiteral("Número de serie")}, filas, DialogoSeleccion::Modo::Varias);
    for (int fila = 0; fila < seleccion.elegidas.size(); ++fila)
        dialogo.marcar(fila, true);
    // An accept with the wrong count warns and shows the same dialog again. Only cancelling ends
    // with no choice: with cantidad 2 and three rows ticked, the clerk is warned and the picker
    // reopens.
    while (dialogo.exec() == QDialog::Accepted) {
        const QList<int> marcadas = dialogo.filasMarcadas();
        // The count must be exact, neither fewer nor more.
        if (marcadas.size() == seleccion.cantidad) {
            QStringList elegidas;
            for (int fila : marcadas)
                elegidas << series.at(fila);
            return elegidas;
        }
        m_dialogos.message(QStringLiteral("Debe marcar %1 números de serie.").arg(seleccion.cantidad), Atencion, DialogIcon::Warning);
    }
    return std::nullopt;
}

std::optional<QList<UbicacionLinea>> SelectoresVentana::Ubicaciones(int articulo, Currency unidades,
                                                                    const QList<UbicacionDisponible> &ubicaciones,
                                                                    const QList<UbicacionLinea> &actuales)
{
    QList<QStringList> filas;
    for (const UbicacionDisponible &disponible : ubicaciones) {
        // Sums what this line already puts on that location, since actuales may list one location
        // more than once. A zero sum shows a blank cell.
        Currency puestas;
        for (const UbicacionLinea &actual : actuales)
            if (actual.ubic == disponible.ubic)
                puestas += actual.unidades;
        filas.append({ubicacion(disponible.ubic), numero(disponible.stock, 3), puestas.isZero() ? QString() : numero(puestas, 3)});
    }
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmUbicaciones"), QStringLiteral("Ubicaciones"),
                             QStringLiteral("Artículo %1: reparta %2 unidades.").arg(articulo).arg(numero(unidades, 3)),
                             {QStringLiteral("Ubicación"), QStringLiteral("Stock"), QStringLiteral("Unidades")}, filas,
                             DialogoSeleccion::Modo::UnaFila);
    // Column 2 (Unidades) is where the clerk types the share of the line's units for each
    // location.
    dialogo.setColumnaEditable(2);
    while (dialogo.exec() == QDialog::Accepted) {
        QList<UbicacionLinea> elegidas;
        Currency suma;
        // Every row is read again on each accept. Rows whose units read as zero are left out of
        // the result and the sum.
        for (int fila = 0; fila < ubicaciones.size(); ++fila) {
            const Currency puestas = clsUtilidades::LeerNumero(dialogo.celda(fila, 2));
            if (!puestas.isZero()) {
                elegidas.append({ubicaciones.at(fila).ubic, puestas});
                suma += puestas;
            }
        }
        // The shares must add up to the line's units exactly. For 5 units, 2 and 3 pass; 2 and 2
        // warn and reopen the dialog.
        if (suma == unidades)
            return elegidas;
        m_dialogos.message(QStringLiteral("Las unidades repartidas (%1) no son las de la línea (%2).").arg(numero(suma, 3), numero(unidades, 3)),
                           Atencion, DialogIcon::Warning);
    }
    return std::nullopt;
}

std::optional<LineaFacturada> SelectoresVentana::Devolucion(int articulo, const QList<LineaFacturada> &facturadas)
{
    QList<QStringList> filas;
    for (const LineaFacturada &f : facturadas)
        filas.append({QStringLiteral("%1/%2/%3").arg(f.origen.ejercicio).arg(f.origen.serie).arg(f.origen.codigo),
                      QString::number(f.origen.numLinea), clsUtilidades::FormatoFecha(f.fecha), numero(f.unidades, 3), numero(f.importe, 2)});
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmComprobarDevolucion"), QStringLiteral("Comprobación de devoluciones"),
                             QStringLiteral("Elija la línea vendida del artículo %1 que se devuelve.").arg(articulo),
                             {QStringLiteral("Documento"), QStringLiteral("Línea"), QStringLiteral("Fecha"), QStringLiteral("Unidades"),
                              QStringLiteral("Importe")},
                             filas, DialogoSeleccion::Modo::UnaFila);
    const std::optional<int> fila = elegida(dialogo);
    // The rows follow the order of facturadas, so the chosen row indexes it directly.
    return fila ? std::optional(facturadas.at(*fila)) : std::nullopt;
}

std::optional<QString> SelectoresVentana::Comentario(const QString &texto)
{
    frmComentario editor(m_ventana, texto);
    // A cancel returns no value, so the caller can tell "leave as it was" from a text the clerk
    // emptied.
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.texto();
}

void SelectoresVentana::ComposicionKit(int articulo, const QList<ComponenteKit> &componentes)
{
    QList<QStringList> filas;
    for (const ComponenteKit &c : componentes)
        filas.append({QString::number(c.articulo), c.descripcion, numero(c.unidades, 3)});
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmComposicionKit"), QStringLiteral("Composición del kit"),
                             QStringLiteral("Kit %1").arg(articulo),
                             {QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral("Unidades")}, filas,
                             DialogoSeleccion::Modo::SoloVer);
    // The exec result is ignored because SoloVer offers nothing to choose.
    dialogo.exec();
}
