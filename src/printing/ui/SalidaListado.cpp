/*
 * Sends a grid list to one of three places: the modal viewer, a printer without a dialog, or an
 * XLSX or CSV file. Every path first asks CRPrintGrid to prepare its template or rows. It shows
 * any failure from CRPrintGrid, the renderer or the exporter in a critical message. Each path
 * answers false on failure or cancellation.
 */
#include "printing/ui/SalidaListado.h"

#include "platform/services/DialogService.h"
#include "printing/ExportacionRejilla.h"
#include "printing/ReportError.h"
#include "printing/ReportRenderer.h"
#include "printing/ui/ImpresoraInformes.h"
#include "printing/ui/clsView.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace {

// A twip is 1/1440 of an inch.
constexpr int twipsPorPulgada = 1440;

// The busy pointer while a list renders for the printer, put back however the call ends.
struct CursorOcupado
{
    // Restores the cursor in the destructor, so an exception out of the render still puts the
    // pointer back.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
};

}

SalidaListado::SalidaListado(DialogService &dialogos, QDate fechaImpresion, QWidget *padre)
    : m_dialogos(dialogos), m_fecha(fechaImpresion), m_padre(padre)
{
}

PresentacionRejilla SalidaListado::presentacionDe(const QTableView &vista)
{
    PresentacionRejilla presentacion;
    // A view without a model gives no widths and no hidden columns.
    const int columnas = vista.model() ? vista.model()->columnCount() : 0;
    for (int i = 0; i < columnas; ++i) {
        // Pixels become twips at the view's logical dpi, truncating the result. A 100-pixel column
        // at 96 dpi is 100 * 1440 / 96 = 1500 twips.
        presentacion.anchos << vista.columnWidth(i) * twipsPorPulgada / vista.logicalDpiX();
        if (vista.isColumnHidden(i))
            presentacion.ocultas << i;
    }
    return presentacion;
}

bool SalidaListado::Imprimir(CRPrintGrid &listado, int destino, const QString &impresora)
{
    const QString titulo = QStringLiteral("CRPrintGrid:Imprimir");
    // Preparar answers nothing when the list cannot be built, and leaves the reason in
    // ultimoError.
    std::optional<ReportTemplate> informe = listado.Preparar();
    if (!informe) {
        m_dialogos.critical(listado.ultimoError(), titulo);
        return false;
    }
    // The preview gets the template, which the viewer renders itself, plus the list's rows for
    // exporting a sheet. Because it is modal, it answers true once the window is closed.
    if (destino == 0) {
        clsView vista(m_dialogos, m_fecha, m_padre);
        vista.Report = std::move(informe);
        vista.Hoja = listado.Listado();
        vista.Cargar(true, clsView::ZoomHabitual);
        return true;
    }
    ReportDocument documento;
    try {
        // The busy cursor lives inside the try block, so it is restored before any error message
        // appears.
        CursorOcupado ocupado;
        documento = ReportRenderer(m_fecha).render(*informe);
    } catch (const ReportError &error) {
        m_dialogos.critical(error.message(), titulo);
        return false;
    }
    // Prints a single copy, on the default printer when `impresora` is empty.
    return ImpresoraInformes::imprimir(documento, impresora, 1, listado.Titulo, m_dialogos);
}

bool SalidaListado::Exportar(CRPrintGrid &listado)
{
    const std::optional<ListadoRejilla> datos = listado.Listado();
    if (!datos) {
        m_dialogos.critical(listado.ultimoError(), QStringLiteral("CRPrintGrid:Exportar"));
        return false;
    }
    return exportar(*datos, listado.Titulo, m_dialogos);
}

bool SalidaListado::exportar(const ListadoRejilla &datos, const QString &nombre, DialogService &dialogos)
{
    const QString fichero = dialogos.saveFileName(QStringLiteral("Exportar listado"), nombre,
                                                  QStringLiteral("Libro de Excel (*.xlsx);;Valores separados por comas (*.csv)"));
    if (fichero.isEmpty())
        return false;
    ExportacionRejilla exportacion(datos);
    // Any name that does not end in ".csv", whatever its case, is written as XLSX, including a
    // name with no extension.
    const bool hecho = fichero.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? exportacion.guardarCsv(fichero)
                                                                                     : exportacion.guardarXlsx(fichero);
    if (!hecho)
        dialogos.critical(exportacion.ultimoError(), QStringLiteral("CRPrintGrid:Exportar"));
    return hecho;
}
