/*
 * Implements the receipt's lot, serial-number and quality selectors as modal dialogs parented to
 * the window. Lote runs frmLoteEntrada. NumerosSerie and Cualidades build rows for
 * DialogoSeleccion, mark or prefill them from the current values, and turn an accepted dialog back
 * into values. Every selector answers std::nullopt when its dialog is closed without being
 * accepted, leaving the caller's data as it was.
 */
#include "receipts/ui/SelectoresVentanaEntrada.h"

#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "receipts/ui/frmLoteEntrada.h"
#include "sales/ui/DialogoSeleccion.h"

namespace {

// Units are shown with three decimals, both in the lot dialog's caption and in the qualities grid.
constexpr int decimalesUnidades = 3;
// This is the only column of the serials grid; the typed-entry dialog makes it editable.
constexpr int columnaSerie = 0;
// The third column of the qualities grid, after the X and Y names, is the only one the user types
// into.
constexpr int columnaUnidades = 2;

} // namespace

std::optional<LoteEntrada> SelectoresVentanaEntrada::Lote(int articulo, Currency unidades, const LoteEntrada &actual, bool conCaducidad)
{
    frmLoteEntrada dialogo(m_ventana, m_dialogos,
                           QStringLiteral("Artículo %1, unidades: %2")
                               .arg(articulo)
                               .arg(clsUtilidades::FormatoNumero(QVariant::fromValue(unidades), decimalesUnidades)),
                           actual, conCaducidad);
    // Any result other than Accepted, such as closing the window, answers nothing.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.lote();
}

std::optional<QStringList> SelectoresVentanaEntrada::NumerosSerie(const PeticionSeries &peticion)
{
    const QStringList columnas{QStringLiteral("Número de serie")};
    if (peticion.devolucion) {
        // Goods going back: the serials are picked among those in the warehouse.
        const QStringList series = peticion.actuales + peticion.disponibles;
        QList<QStringList> filas;
        for (const QString &serie : series)
            filas.append({serie});
        DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmNSeriesDevolucion"), QStringLiteral("Números de serie devueltos"),
                                 QStringLiteral("Artículo %1: marque %2 números de serie.").arg(peticion.articulo).arg(peticion.cantidad),
                                 columnas, filas, DialogoSeleccion::Modo::Varias);
        for (int fila = 0; fila < peticion.actuales.size(); ++fila)
            dialogo.marcar(fila, true);
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        QStringList elegidas;
        // Each marked row indexes the same concatenated list the rows were built from, so a row
        // number maps straight back to its serial.
        for (int fila : dialogo.filasMarcadas())
            elegidas << series.at(fila);
        return elegidas;
    }
    // Goods coming in: one serial typed per unit.
    QList<QStringList> filas;
    // One row per unit, prefilled from the current serials. With cantidad 3 and two present
    // serials, the rows are those two plus an empty one, because value() gives an empty string
    // past the end. A cantidad of zero gives no rows.
    for (int fila = 0; fila < peticion.cantidad; ++fila)
        filas.append({peticion.actuales.value(fila)});
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmNSeriesEntrada"), QStringLiteral("Números de serie"),
                             QStringLiteral("Artículo %1: escriba %2 números de serie.").arg(peticion.articulo).arg(peticion.cantidad),
                             columnas, filas, DialogoSeleccion::Modo::UnaFila);
    dialogo.setColumnaEditable(columnaSerie);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList series;
    // The same cantidad rows are read back, trimmed. A blank cell stays in the answer as an empty
    // string.
    for (int fila = 0; fila < peticion.cantidad; ++fila)
        series << dialogo.celda(fila, columnaSerie).trimmed();
    return series;
}

std::optional<QList<CualidadEntrada>> SelectoresVentanaEntrada::Cualidades(const MallaCualidades &malla,
                                                                           const QList<CualidadEntrada> &actuales)
{
    QList<CualidadEntrada> combinaciones;
    QList<QStringList> filas;
    // Every X value is crossed with every Y value in X-major order: 3 sizes by 2 colours give six
    // rows. combinaciones is appended in step with filas, so row i of the dialog reads back into
    // combinaciones[i].
    for (const ValorCualidad &x : malla.valoresX) {
        for (const ValorCualidad &y : malla.valoresY) {
            const auto actual = std::find_if(actuales.begin(), actuales.end(), [&](const CualidadEntrada &c) {
                return c.cualidadX == x.codigo && c.cualidadY == y.codigo;
            });
            // A combination not found among actuales starts at zero units and is shown as an empty
            // cell rather than 0.
            const Currency unidades = actual == actuales.end() ? Currency() : actual->unidades;
            combinaciones.append({x.codigo, y.codigo, unidades, {}});
            filas.append({x.nombre, y.nombre,
                          unidades.isZero() ? QString() : clsUtilidades::FormatoNumero(QVariant::fromValue(unidades), decimalesUnidades)});
        }
    }
    DialogoSeleccion dialogo(m_ventana, QStringLiteral("frmCualidadesEntrada"), QStringLiteral("Tallas y colores"),
                             QStringLiteral("Artículo %1: unidades recibidas de cada combinación.").arg(malla.articulo),
                             {malla.tituloX, malla.tituloY, QStringLiteral("Unidades")}, filas, DialogoSeleccion::Modo::UnaFila);
    dialogo.setColumnaEditable(columnaUnidades);
    // After a bad cell the warning is shown and the same dialog runs again. The loop ends when
    // every cell reads or the user cancels, which answers nothing.
    while (dialogo.exec() == QDialog::Accepted) {
        bool leidas = true;
        // Reading stops at the first cell that is not a number. Cells before it have already been
        // written into combinaciones, but a later accepted pass rewrites every row.
        for (int fila = 0; fila < combinaciones.size() && leidas; ++fila) {
            const QString texto = dialogo.celda(fila, columnaUnidades).trimmed();
            // An empty cell counts as zero units; any other text must read as an exact number
            // through LeerNumeroExacto.
            const std::optional<Currency> unidades = texto.isEmpty() ? Currency() : clsUtilidades::LeerNumeroExacto(texto);
            leidas = unidades.has_value();
            if (leidas)
                combinaciones[fila].unidades = *unidades;
        }
        if (leidas)
            return combinaciones;
        m_dialogos.message(QStringLiteral("Las unidades deben ser un número."), QStringLiteral("¡ Atención !"), DialogIcon::Warning);
    }
    return std::nullopt;
}
