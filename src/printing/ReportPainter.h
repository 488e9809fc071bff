#pragma once

#include "printing/ReportDocument.h"

class QIODevice;
class QPaintDevice;
class QPagedPaintDevice;
class QPainter;

// Paints rendered pages. Every output (PDF file, printer, viewer page) goes through paintPage.
// Texts wrap at their width and are clipped to their rectangle.
class ReportPainter
{
public:
    // Paints one page on a painter whose unit is one twip (the caller scales it).
    static void paintPage(const ReportPage &page, QPainter &painter);
    // Paints one page filling a device, scaled from twips to the device's resolution.
    static void paintPage(const ReportPage &page, QPaintDevice &device);
    // Paints every page on a paged device (a printer, a PDF writer), one device page each.
    static void paintDocument(const ReportDocument &document, QPagedPaintDevice &device);
    // The height in twips of a text wrapped at `width` twips, as paintPage draws it.
    static int textHeight(const QString &text, const ReportFont &font, int width);
    // Writes every page to a PDF file at 1440 dpi (one twip per device unit). Throws ReportError.
    static void writePdf(const ReportDocument &document, const QString &path, const QString &title = {});
    static void writePdf(const ReportDocument &document, QIODevice &device, const QString &title = {});
    // Whether a file is a PDF that writePdf wrote: the only kind of file a command may write over.
    static bool isOwnPdf(const QString &path);
};
