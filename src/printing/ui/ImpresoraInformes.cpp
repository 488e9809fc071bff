/*
 * Prints rendered pages on a system printer. The instance imprimir finds the printer, sets up a
 * QPrinter and paints the pages, answering any failure as text. The static overload shows that
 * text to the user in a message. imprimirConDialogo first lets the user choose the printer, pages
 * and copies, then prints only that page range.
 */
#include "printing/ui/ImpresoraInformes.h"

#include "platform/services/DialogService.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"

#include <QPrinter>
#include <QPrinterInfo>

QString ImpresoraInformes::imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo)
{
    const QPrinterInfo destino = impresora.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(impresora);
    if (destino.isNull()) {
        return impresora.isEmpty()
            ? QStringLiteral("No hay ninguna impresora instalada en este equipo. Instale una impresora o exporte el informe a PDF.")
            : QStringLiteral("No se encuentra la impresora \"%1\". Elija otra impresora o exporte el informe a PDF.").arg(impresora);
    }
    // An empty document or a copy count of zero or less prints nothing and counts as done. This
    // check comes only after the printer is known to exist.
    if (documento.pageCount() == 0 || copias <= 0)
        return {};

    QPrinter printer(destino, QPrinter::HighResolution);
    printer.setDocName(titulo);
    printer.setCopyCount(copias);
    const QSize tamano = documento.pages.first().size;
    // The orientation follows the first page only. A page 15000 wide and 10000 high prints in
    // landscape.
    printer.setPageOrientation(tamano.width() > tamano.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    try {
        ReportPainter::paintDocument(documento, printer);
    } catch (const ReportError &error) {
        // A render failure comes back as the answer rather than as an exception.
        return error.message();
    }
    return {};
}

bool ImpresoraInformes::imprimir(const ReportDocument &documento, const QString &impresora, int copias,
                                 const QString &titulo, DialogService &dialogos)
{
    // The call is made on a temporary because the instance holds no state.
    const QString error = ImpresoraInformes().imprimir(documento, impresora, copias, titulo);
    if (!error.isEmpty())
        dialogos.message(error, QStringLiteral("ImpresoraInformes:imprimir"), DialogIcon::Warning);
    return error.isEmpty();
}

bool ImpresoraInformes::imprimirConDialogo(const ReportDocument &documento, const PrintJob &propuesta, const QString &titulo,
                                           DialogService &dialogos)
{
    const std::optional<PrintJob> trabajo = dialogos.printDialog(propuesta, documento.pageCount());
    // A cancelled dialog answers false without printing. Otherwise only the chosen pages,
    // firstPage to lastPage, are passed on.
    return trabajo
        && imprimir(documento.pageRange(trabajo->firstPage, trabajo->lastPage), trabajo->printer, trabajo->copies, titulo, dialogos);
}
