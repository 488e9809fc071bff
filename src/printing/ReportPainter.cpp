/*
 * Turns a rendered ReportDocument into painted output. Every path ends in the painter-level
 * paintPage, which draws items in twips, while its callers set the scale. paintPage on a plain
 * device fits a single page to it, and paintDocument walks a paged device one page at a time,
 * giving each page its own size. writePdf sets a PDF writer to 1440 dpi, runs paintDocument, and
 * turns a ReportError into one that names the output. textHeight measures with the same font and
 * flags that drawing uses, and isOwnPdf recognises files carrying the creator entry written here.
 */
#include "printing/ReportPainter.h"

#include "printing/ReportError.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

// A point is 20 twips and an inch is 1440 twips, so an A4 width of 11906 twips is about 595
// points.
constexpr double TwipsPerPoint = 20.0;
constexpr int TwipsPerInch = 1440;

Qt::Alignment qtAlignment(ReportAlignment alignment)
{
    switch (alignment) {
    case ReportAlignment::Center: return Qt::AlignHCenter;
    case ReportAlignment::Right: return Qt::AlignRight;
    case ReportAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

QFont qtFont(const ReportFont &font)
{
    QFont qt(font.family);
    // Pixel size is in painter units, twips here, so text scales with the page.
    qt.setPixelSize(font.pointSize * int(TwipsPerPoint));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

// Drawing and textHeight share these flags, so the height measured for a growing field is the
// height that is actually drawn.
constexpr int TextFlags = Qt::AlignTop | Qt::TextWordWrap;

const QString Creator = QStringLiteral("Zelvorin");

// The creator as the PDF writer stores it: a text string in UTF-16 with its byte order mark.
QByteArray creatorEntry()
{
    QByteArray entry("/Creator (\xfe\xff");
    // Each character is written as its high byte and then its low byte, after the byte order mark.
    for (const QChar c : Creator)
        entry.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return entry + ')';
}

void writeTo(QPdfWriter &writer, const ReportDocument &document, const QString &title, const QString &name)
{
    // With 1440 device units per inch, one unit is one twip, so the scale paintDocument takes from
    // the logical dpi comes to one.
    writer.setResolution(TwipsPerInch);
    writer.setTitle(title);
    writer.setCreator(Creator);
    // Only a ReportError is rewrapped, so that the message names the file; any other exception
    // passes through unchanged.
    try {
        ReportPainter::paintDocument(document, writer);
    } catch (const ReportError &) {
        throw ReportError(QStringLiteral("No se puede escribir el PDF «%1».").arg(name));
    }
}

QPageLayout pageLayout(const ReportPage &page)
{
    // The page size is converted from twips to points, so 11906x16838 becomes about 595x842. Pages
    // are always portrait with no margins, because item positions already include the report
    // margins.
    const QPageSize size(QSizeF(page.size.width() / TwipsPerPoint, page.size.height() / TwipsPerPoint), QPageSize::Point);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF());
}

}

void ReportPainter::paintPage(const ReportPage &page, QPainter &painter)
{
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setFont(qtFont(item.font));
            painter.setPen(Qt::black);
            // The text is wrapped at the rectangle's width and aligned to its top, with the
            // object's horizontal alignment.
            painter.drawText(item.rect, int(qtAlignment(item.alignment)) | TextFlags, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.penWidth));
            // The line runs from (x, y) to (x + width, y + height), so a zero height gives a
            // horizontal line.
            painter.drawLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), item.rect.height()));
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.penWidth));
            painter.setBrush(Qt::NoBrush);
            // The box is drawn with no fill and is built from x, y, width and height, so its
            // outline spans the full width and height in twips.
            painter.drawRect(QRectF(item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()));
            break;
        case PageItem::Kind::Picture:
            // The image is stretched to fill the item's rectangle.
            painter.drawImage(QRectF(item.rect), item.image);
            break;
        }
    }
}

int ReportPainter::textHeight(const QString &text, const ReportFont &font, int width)
{
    const QFontMetricsF metrics(qtFont(font));
    // A practically unlimited height is used so that only the width constrains wrapping; the
    // result is rounded up to whole twips.
    return int(std::ceil(metrics.boundingRect(QRectF(0, 0, width, 1e9), TextFlags, text).height()));
}

void ReportPainter::paintPage(const ReportPage &page, QPaintDevice &device)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the page's proportions. For a device of 800x1000 and an A4 page of
    // 11906x16838, the ratios are 0.067 and 0.059, so the scale is 0.059.
    const double scale = std::min(double(device.width()) / page.size.width(), double(device.height()) / page.size.height());
    painter.scale(scale, scale);
    // The page area is filled with white whatever the device held before.
    painter.fillRect(QRect(QPoint(), page.size), Qt::white);
    paintPage(page, painter);
}

void ReportPainter::paintDocument(const ReportDocument &document, QPagedPaintDevice &device)
{
    // An empty document paints nothing and never begins a painter.
    if (document.pages.isEmpty())
        return;
    // The first page's layout is set before begin, since begin opens the first page.
    device.setPageLayout(pageLayout(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se puede empezar a imprimir el informe."));
    const double scale = double(device.logicalDpiX()) / TwipsPerInch;
    for (int index = 0; index < document.pages.size(); ++index) {
        const ReportPage &page = document.pages[index];
        if (index > 0) {
            // The layout is changed before newPage, so the new page takes this page's size.
            device.setPageLayout(pageLayout(page));
            device.newPage();
        }
        // The transform is reset on each page, so the scale is applied once per page and does not
        // compound.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(page, painter);
    }
    painter.end();
}

void ReportPainter::writePdf(const ReportDocument &document, const QString &path, const QString &title)
{
    QPdfWriter writer(path);
    writeTo(writer, document, title, path);
}

void ReportPainter::writePdf(const ReportDocument &document, QIODevice &device, const QString &title)
{
    QPdfWriter writer(&device);
    // With no file path, the title stands in for the name in the error message.
    writeTo(writer, document, title, title);
}

bool ReportPainter::isOwnPdf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is treated as not owned, so it is not written over.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    // The whole file is read; both the PDF header and the creator entry written by writePdf must
    // be present.
    return content.startsWith("%PDF-") && content.contains(creatorEntry());
}
