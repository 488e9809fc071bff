/*
 * Lays a report template out over its data rows into pages of positioned items. Layout walks the
 * rows once, placing report, group, detail and page sections in order, and breaks the page when
 * the next section would pass the page footers. A subreport object runs its own unpaged Layout
 * over the rows linked to the master row, then drops that single tall page into its section.
 * render runs a paged Layout, and runs it twice when TotalPages appears in any formula, so that
 * the second pass knows the page count.
 */
#include "printing/ReportRenderer.h"

#include "platform/types/Currency.h"
#include "printing/ReportError.h"
#include "printing/ReportFormula.h"
#include "printing/ReportPainter.h"
#include "printing/ReportTemplate.h"
#include "printing/ReportValueText.h"
#include "printing/TextoImpreso.h"
#include "printing/RowDataSource.h"

#include <QHash>

#include <limits>

namespace {

// A section laid out for one row, placed at (0, 0); its height counts what grew.
struct LaidSection
{
    // The positions of these items are relative to the section's own top-left corner.
    QVector<PageItem> items;
    // The height starts at the section's designed height and only grows.
    int height = 0;
};

bool usesTotalPages(const ReportTemplate &report)
{
    // The test is on the formula text and reaches into subreports, so a "TotalPages" inside a
    // quoted text also causes a second pass.
    for (const ReportSection &section : report.sections())
        for (const ReportObject &object : section.objects())
            if ((object.kind == ReportObjectKind::Formula && object.text.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
                || (object.subreport && usesTotalPages(*object.subreport)))
                return true;
    return false;
}

// One pass of laying a report out. Paged, it fills pages with page headers and footers; unpaged
// (a subreport) it flows on one page as tall as its content.
class Layout
{
public:
    // The field list is read once here, for checkField.
    Layout(const ReportTemplate &report, const ReportDataSource *data, QDate printDate, int totalPages, bool paged)
        : m_report(report), m_data(data), m_fields(data ? data->fields() : QStringList()), m_printDate(printDate),
          m_totalPages(totalPages), m_paged(paged)
    {
    }

    ReportDocument run()
    {
        // A bad template throws before any page is built.
        checkFields();
        const int rows = m_data ? m_data->rowCount() : 0;
        const int groups = int(m_report.groups().size());
        m_groupStart.fill(0, groups);
        // With no rows, the headers are laid out for row -1: fields read null, a Sum is a zero
        // Currency, a Count is 0, and other summaries are null.
        startPage(rows > 0 ? 0 : -1);
        placeAll(SectionKind::ReportHeader, rows > 0 ? 0 : -1);
        for (int row = 0; row < rows; ++row) {
            // With groups Region then City, a row that changes only City opens the City header
            // alone, while a Region change opens both headers, outermost first.
            for (int level = row == 0 ? 0 : firstChangedLevel(row - 1, row); level < groups; ++level) {
                m_groupStart[level] = row;
                placeGroup(SectionKind::GroupHeader, level, row);
            }
            placeAll(SectionKind::Detail, row);
            // Footers close innermost first, down to the first level the next row changes; the
            // last row closes every group.
            const int endLevel = row == rows - 1 ? 0 : firstChangedLevel(row, row + 1);
            for (int level = groups - 1; level >= endLevel; --level)
                placeGroup(SectionKind::GroupFooter, level, row);
        }
        placeAll(SectionKind::ReportFooter, rows - 1);
        finishPage();
        // The document is moved out, so each Layout runs only once.
        return std::move(m_document);
    }

private:
    // A field the rows do not have is a mistake in the template or the query: say so, rather
    // than print blanks.
    void checkFields() const
    {
        for (const auto &group : m_report.groups())
            checkField(group.field);
        for (const ReportSection &section : m_report.sections())
            for (const ReportObject &object : section.objects()) {
                if (object.kind == ReportObjectKind::Field || object.kind == ReportObjectKind::Summary)
                    checkField(object.field);
                for (const SubreportLink &link : object.links)
                    checkField(link.masterField);
            }
    }

    void checkField(const QString &field) const
    {
        // With no data source there is nothing to check against, and every field reads null.
        if (m_data && !m_fields.contains(field, Qt::CaseInsensitive))
            throw ReportError(QStringLiteral("Los datos del informe «%1» no tienen el campo «%2».").arg(m_report.name(), field));
    }

    QVariant value(int row, const QString &field) const
    {
        return m_data && row >= 0 ? m_data->value(row, field) : QVariant();
    }

    int firstChangedLevel(int before, int row) const
    {
        const auto &groups = m_report.groups();
        for (int level = 0; level < groups.size(); ++level)
            if (value(before, groups[level].field) != value(row, groups[level].field))
                return level;
        return int(groups.size());
    }

    int groupLevel(const QString &name) const
    {
        const auto &groups = m_report.groups();
        for (int level = 0; level < groups.size(); ++level)
            if (groups[level].name.compare(name, Qt::CaseInsensitive) == 0)
                return level;
        throw ReportError(QStringLiteral("El informe «%1» no tiene el grupo «%2».").arg(m_report.name(), name));
    }

    int groupEnd(int level, int start) const
    {
        int row = start;
        // Rows stay in the group while no level up to this one changes. With Region at level 0 and
        // a start at row 4, the end moves forward until Region differs.
        while (row + 1 < m_data->rowCount() && firstChangedLevel(start, row + 1) > level)
            ++row;
        return row;
    }

    void placeAll(SectionKind kind, int row)
    {
        for (const ReportSection &section : m_report.sections())
            if (section.kind() == kind)
                place(section, row);
    }

    void placeGroup(SectionKind kind, int level, int row)
    {
        for (const ReportSection &section : m_report.sections())
            if (section.kind() == kind && section.group().compare(m_report.groups()[level].name, Qt::CaseInsensitive) == 0)
                place(section, row);
    }

    void place(const ReportSection &section, int row)
    {
        // A suppressed section takes no space at all.
        if (section.suppressed())
            return;
        LaidSection laid = layOut(section, row);
        // The page breaks only when it already holds body sections, so a section taller than an
        // empty page is placed there anyway instead of breaking again and again. A newPageBefore
        // on the first section of a page has no effect.
        if (m_paged && m_pageHasBody && (section.newPageBefore() || m_y + laid.height > m_bodyBottom)) {
            finishPage();
            startPage(row);
            // Laid out again, so that its formulas and subreports see the page they are printed on.
            laid = layOut(section, row);
        }
        append(laid, QPoint(left(), m_y));
        m_y += laid.height;
        m_pageHasBody = true;
        // Page footers print with this row when the page is finished.
        m_lastRow = row;
    }

    int left() const
    {
        // Unpaged content starts at x 0; the master positions it.
        return m_paged ? m_report.margins().left() : 0;
    }

    ReportPage renderSubreport(const ReportObject &object, int row) const
    {
        const ReportTemplate &subreport = *object.subreport;
        const ReportDataSource *source = subreport.data().get();
        // linked has the same fields as the source, so checkField passes for it too.
        RowDataSource linked(source ? source->fields() : QStringList());
        // Without links, the subreport gets all of its rows; without a source, it lays out with no
        // data.
        if (source && !object.links.isEmpty()) {
            for (int subrow = 0; subrow < source->rowCount(); ++subrow) {
                const bool matches = std::all_of(object.links.begin(), object.links.end(), [&](const SubreportLink &link) {
                    return source->value(subrow, link.field) == value(row, link.masterField);
                });
                if (!matches)
                    continue;
                QVariantList values;
                for (const QString &field : linked.fields())
                    values.append(source->value(subrow, field));
                linked.addRow(std::move(values));
            }
            source = &linked;
        }
        Layout layout(subreport, source, m_printDate, m_totalPages, false);
        layout.m_outerPage = pageNumber();
        // An unpaged layout never breaks, so its run returns exactly one page.
        return layout.run().pages.first();
    }

    void startPage(int row)
    {
        // An unpaged page is the section width across; its height is set in finishPage.
        const QSize size = m_paged ? m_report.pageSize() : QSize(m_report.sectionWidth(), 0);
        m_document.pages.append(ReportPage{size, {}});
        m_pageHasBody = false;
        m_y = m_paged ? m_report.margins().top() : 0;
        // The unlimited bottom stays in place for unpaged layouts.
        m_bodyBottom = std::numeric_limits<int>::max();
        if (!m_paged)
            return;
        for (const ReportSection &section : m_report.sections())
            if (section.kind() == SectionKind::PageHeader && !section.suppressed()) {
                const LaidSection laid = layOut(section, row);
                append(laid, QPoint(m_report.margins().left(), m_y));
                m_y += laid.height;
            }
        // For an A4 height of 16838 with a bottom margin of 567 and a 300-high footer, the body
        // ends at 15971.
        m_bodyBottom = m_report.pageSize().height() - m_report.margins().bottom() - pageFooterHeight();
    }

    void finishPage()
    {
        if (!m_paged) {
            // The page is exactly as tall as its content.
            m_document.pages.last().size.setHeight(m_y);
            return;
        }
        // Footers stack down from the top of the footer band by their designed heights, so growth
        // inside a footer does not move the next footer.
        int y = m_report.pageSize().height() - m_report.margins().bottom() - pageFooterHeight();
        for (const ReportSection &section : m_report.sections())
            if (section.kind() == SectionKind::PageFooter && !section.suppressed()) {
                // m_lastRow is the last row placed so far, so the footer's fields and running
                // totals refer to that row, or to -1 if no row has been placed yet.
                append(layOut(section, m_lastRow), QPoint(m_report.margins().left(), y));
                y += section.height();
            }
    }

    int pageFooterHeight() const
    {
        int height = 0;
        for (const ReportSection &section : m_report.sections())
            if (section.kind() == SectionKind::PageFooter && !section.suppressed())
                height += section.height();
        return height;
    }

    LaidSection layOut(const ReportSection &section, int row)
    {
        LaidSection laid{{}, section.height()};
        for (const ReportObject &object : section.objects()) {
            if (object.suppressed)
                continue;
            // The item kind stays Text for Text, Field, Formula and Summary objects.
            PageItem item{.rect = object.geometry, .font = object.font, .alignment = object.alignment, .penWidth = object.penWidth};
            switch (object.kind) {
            case ReportObjectKind::Text:
                item.text = object.text;
                break;
            // A value prints no longer than paper can show, whatever the data source holds.
            case ReportObjectKind::Field:
                item.text = TextoImpreso::recortado(ReportValueText::format(value(row, object.field), object.decimals));
                break;
            case ReportObjectKind::Formula:
                item.text = TextoImpreso::recortado(ReportValueText::format(ReportFormula::evaluate(object.text, context(row)), object.decimals));
                break;
            case ReportObjectKind::Summary:
                // Summary text is not shortened by TextoImpreso.
                item.text = ReportValueText::format(summary(object, section.kind(), row), object.decimals);
                break;
            case ReportObjectKind::Line:
                item.kind = PageItem::Kind::Line;
                break;
            case ReportObjectKind::Box:
                item.kind = PageItem::Kind::Box;
                break;
            case ReportObjectKind::Picture:
                item.kind = PageItem::Kind::Picture;
                item.text = object.text;
                item.image = image(object.text);
                break;
            case ReportObjectKind::Subreport: {
                const ReportPage page = renderSubreport(object, row);
                // The subreport's items are moved by the object's top-left corner into the
                // section's frame.
                for (PageItem placed : page.items) {
                    placed.rect.translate(object.geometry.topLeft());
                    laid.items.append(std::move(placed));
                }
                // For an object at y 100 in a 300-high section, a subreport 900 high makes the
                // section 1000 high.
                laid.height = std::max(laid.height, object.geometry.y() + page.size.height());
                // A subreport is not added as an item itself, and canGrow does not apply to it.
                continue;
            }
            }
            if (object.canGrow && item.kind == PageItem::Kind::Text) {
                const int needed = ReportPainter::textHeight(item.text, item.font, item.rect.width());
                if (needed > item.rect.height()) {
                    // In a 300-high section, a 200-high field that needs 450 makes the section 550
                    // high. Several growing objects take the largest result, not the sum.
                    laid.height = std::max(laid.height, section.height() + needed - item.rect.height());
                    item.rect.setHeight(needed);
                }
            }
            laid.items.append(std::move(item));
        }
        return laid;
    }

    void append(const LaidSection &laid, QPoint origin)
    {
        // Sections are always appended to the page currently being filled.
        QVector<PageItem> &items = m_document.pages.last().items;
        for (PageItem item : laid.items) {
            item.rect.translate(origin);
            items.append(std::move(item));
        }
    }

    // A subreport prints the page number of the page its master is on.
    int pageNumber() const
    {
        // When paged, the number of pages so far is the current page number.
        return m_paged ? int(m_document.pages.size()) : m_outerPage;
    }

    ReportFormula::Context context(int row) const
    {
        return {
            .field = [this, row](const QString &field) {
                // A field unknown to the data throws when the formula is evaluated, since formula
                // fields are not checked up front.
                checkField(field);
                return value(row, field);
            },
            .parameter = [this](const QString &name) { return m_report.parameter(name); },
            .special = [this](const QString &name) -> QVariant {
                if (name == QLatin1String("PageNumber"))
                    return qlonglong(pageNumber());
                if (name == QLatin1String("TotalPages"))
                    return qlonglong(m_totalPages);
                // The parser passes only the three canonical names, so whatever is left is
                // PrintDate.
                return m_printDate;
            },
        };
    }

    // Headers total what their scope holds; every other section what was printed up to its row,
    // so a page footer carries the running total.
    QVariant summary(const ReportObject &object, SectionKind kind, int row) const
    {
        if (row < 0) {
            switch (object.operation) {
            case SummaryOperation::Sum: return QVariant::fromValue(Currency());
            case SummaryOperation::Count: return qlonglong(0);
            default: return {};
            }
        }
        const int level = object.group.isEmpty() ? -1 : groupLevel(object.group);
        // m_groupStart is set in run before the group header is placed, so headers see their own
        // group's first row.
        const int start = level < 0 ? 0 : m_groupStart[level];
        int end = row;
        if (kind == SectionKind::ReportHeader || kind == SectionKind::GroupHeader)
            end = level < 0 ? m_data->rowCount() - 1 : groupEnd(level, start);

        qlonglong count = 0;
        Currency sum;
        QVariant least, greatest;
        for (int at = start; at <= end; ++at) {
            QVariant cell = value(at, object.field);
            // Null cells are skipped, so they count neither toward Count nor toward Average.
            if (cell.isNull())
                continue;
            if (ReportValueText::isNumber(cell))
                cell = QVariant::fromValue(Currency::fromVariant(cell));
            ++count;
            if (object.operation == SummaryOperation::Sum || object.operation == SummaryOperation::Average)
                sum += Currency::fromVariant(cell);
            if (!least.isValid() || lessThan(cell, least))
                least = cell;
            if (!greatest.isValid() || lessThan(greatest, cell))
                greatest = cell;
        }
        switch (object.operation) {
        case SummaryOperation::Sum: return QVariant::fromValue(sum);
        case SummaryOperation::Count: return count;
        case SummaryOperation::Min: return least;
        case SummaryOperation::Max: return greatest;
        // For values 10, null and 5, the count is 2 and the sum is 15, so the average is 7.5.
        case SummaryOperation::Average: return count ? QVariant::fromValue(sum / count) : QVariant();
        }
        return {};
    }

    static bool lessThan(const QVariant &left, const QVariant &right)
    {
        if (ReportValueText::isNumber(left) && ReportValueText::isNumber(right))
            return Currency::fromVariant(left) < Currency::fromVariant(right);
        // Values that are not both numbers fall back to QVariant ordering.
        return QVariant::compare(left, right) == QPartialOrdering::Less;
    }

    QImage image(const QString &file)
    {
        // The file is resolved against the template's folder and cached for the life of this
        // Layout, so repeated pictures are loaded once.
        const QString path = m_report.baseDir().filePath(file);
        auto cached = m_images.constFind(path);
        if (cached != m_images.constEnd())
            return *cached;
        const QImage loaded(path);
        if (loaded.isNull())
            throw ReportError(QStringLiteral("No se puede leer la imagen «%1» del informe «%2».").arg(file, m_report.name()));
        return *m_images.insert(path, loaded);
    }

    // The report being laid out: its sections, groups, margins and page size.
    const ReportTemplate &m_report;
    const ReportDataSource *m_data;
    QStringList m_fields;
    QDate m_printDate;
    int m_totalPages;
    bool m_paged;
    ReportDocument m_document;
    // For each group level, the first row of the group currently open.
    QVector<int> m_groupStart;
    QHash<QString, QImage> m_images;
    // The master's page number, used by an unpaged subreport for PageNumber.
    int m_outerPage = 0;
    // The next vertical position on the current page, in twips.
    int m_y = 0;
    // The top of the page footers, which a body section may not pass.
    int m_bodyBottom = 0;
    int m_lastRow = -1;
    // Whether the current page holds a body section yet; until it does, no break happens.
    bool m_pageHasBody = false;
};

}

ReportRenderer::ReportRenderer(QDate printDate) : m_printDate(printDate)
{
}

ReportDocument ReportRenderer::render(const ReportTemplate &report) const
{
    // The page count is known only once the report is laid out, so a report that prints it
    // is laid out twice.
    int totalPages = 0;
    // The first pass runs with TotalPages at 0 and is kept only for its page count.
    if (usesTotalPages(report))
        totalPages = Layout(report, report.data().get(), m_printDate, 0, true).run().pageCount();
    return Layout(report, report.data().get(), m_printDate, totalPages, true).run();
}
