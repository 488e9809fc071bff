/*
 * Turns a ReportDocument into the plain text that golden tests compare, and cuts page ranges out
 * of it. dump writes a numbered line for each page, then one indented line for each item, built by
 * itemLine from the item's rectangle, its kind-specific fields and its quoted text. pageRange
 * copies the chosen pages into a new document.
 */
#include "printing/ReportDocument.h"

namespace {

QString quoted(QString text)
{
    // Backslashes are doubled first, so the backslashes added for quotes and newlines are not
    // doubled again: a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString alignmentName(ReportAlignment alignment)
{
    switch (alignment) {
    case ReportAlignment::Left: return QStringLiteral("left");
    case ReportAlignment::Center: return QStringLiteral("center");
    case ReportAlignment::Right: return QStringLiteral("right");
    }
    return {};
}

QString fontText(const ReportFont &font)
{
    // Bold and italic add " b" and " i", so a bold 8-point DejaVu Sans reads "DejaVu Sans 8 b".
    return QStringLiteral("%1 %2%3%4").arg(font.family).arg(font.pointSize)
        .arg(font.bold ? QStringLiteral(" b") : QString(), font.italic ? QStringLiteral(" i") : QString());
}

QString itemLine(const PageItem &item)
{
    // A rectangle at 567,567 that is 3000 wide and 300 high reads "567,567 3000x300".
    const QString place = QStringLiteral("%1,%2 %3x%4").arg(item.rect.x()).arg(item.rect.y()).arg(item.rect.width()).arg(item.rect.height());
    switch (item.kind) {
    case PageItem::Kind::Text:
        return QStringLiteral("text %1 %2 %3 %4").arg(place, alignmentName(item.alignment), fontText(item.font), quoted(item.text));
    case PageItem::Kind::Line:
        return QStringLiteral("line %1 pen %2").arg(place).arg(item.penWidth);
    case PageItem::Kind::Box:
        return QStringLiteral("box %1 pen %2").arg(place).arg(item.penWidth);
    case PageItem::Kind::Picture:
        return QStringLiteral("picture %1 %2").arg(place, quoted(item.text));
    }
    return {};
}

}

QString ReportDocument::dump() const
{
    QString text;
    for (int index = 0; index < pages.size(); ++index) {
        const ReportPage &page = pages[index];
        // Pages are numbered from 1 here, and the size is in twips.
        text += QStringLiteral("page %1 %2x%3\n").arg(index + 1).arg(page.size.width()).arg(page.size.height());
        for (const PageItem &item : page.items)
            text += QStringLiteral("  ") + itemLine(item) + QLatin1Char('\n');
    }
    return text;
}

ReportDocument ReportDocument::pageRange(int first, int last) const
{
    // Any two values not above 0 give back the whole document unchanged.
    if (first <= 0 && last <= 0)
        return *this;
    ReportDocument range;
    const int from = std::max(first, 1);
    // With 5 pages, 2 and 0 give pages 2 to 5, 0 and 3 give pages 1 to 3, and 7 and 9 give no page
    // at all.
    const int to = last <= 0 ? pageCount() : std::min(last, pageCount());
    for (int page = from; page <= to; ++page)
        range.pages.append(pages[page - 1]);
    return range;
}
