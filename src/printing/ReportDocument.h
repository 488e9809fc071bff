#pragma once

#include "printing/ReportObject.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// What is drawn on a page, placed in twips from the page's top-left corner.
struct PageItem
{
    enum class Kind { Text, Line, Box, Picture };

    Kind kind = Kind::Text;
    QRect rect;
    QString text;                // Text: what is printed; Picture: the file it came from
    ReportFont font;
    ReportAlignment alignment = ReportAlignment::Left;
    int penWidth = 15;
    QImage image;                // Picture
};

struct ReportPage
{
    QSize size;                  // twips
    QVector<PageItem> items;
};

// The rendered report: a plain list of pages, painted later to PDF, a printer or the viewer.
class ReportDocument
{
public:
    QVector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Pages `first` to `last`, counted from 1 and kept within the document; 0 and 0 for all.
    ReportDocument pageRange(int first, int last) const;
    // One line per page and per item, the form the golden tests compare:
    //   page 1 11906x16838
    //   text 567,567 3000x300 left DejaVu Sans 8 b "Listado"
    QString dump() const;
};
