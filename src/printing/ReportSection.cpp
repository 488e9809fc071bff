/*
 * Holds one band's settings and its list of objects. Callers can find an object by
 * case-insensitive name or by index, and can append objects either whole or through the text,
 * field and summary helpers. Each of these hands back the stored copy so it can be adjusted
 * further.
 */
#include "printing/ReportSection.h"

ReportSection::ReportSection(SectionKind kind, QString name, int height, QString group)
    : m_kind(kind), m_name(std::move(name)), m_group(std::move(group)), m_height(height)
{
}

ReportObject *ReportSection::object(const QString &name)
{
    for (ReportObject &object : m_objects)
        if (object.name.compare(name, Qt::CaseInsensitive) == 0)
            return &object;
    return nullptr;
}

const ReportObject *ReportSection::object(const QString &name) const
{
    // Reuses the non-const lookup, which only reads, so both overloads share one search.
    return const_cast<ReportSection *>(this)->object(name);
}

ReportObject *ReportSection::object(int index)
{
    // Out-of-range indexes, negative ones included, give nullptr instead of failing.
    return index >= 0 && index < m_objects.size() ? &m_objects[index] : nullptr;
}

ReportObject &ReportSection::addObject(ReportObject object)
{
    m_objects.append(std::move(object));
    return m_objects.last();
}

ReportObject &ReportSection::addText(const QString &text, QRect geometry, const ReportFont &font, ReportAlignment alignment)
{
    // Members not named in the initializer keep ReportObject's own defaults.
    return addObject({.kind = ReportObjectKind::Text, .geometry = geometry, .text = text, .font = font, .alignment = alignment});
}

ReportObject &ReportSection::addField(const QString &field, QRect geometry, const ReportFont &font, ReportAlignment alignment)
{
    return addObject({.kind = ReportObjectKind::Field, .geometry = geometry, .field = field, .font = font, .alignment = alignment});
}

ReportObject &ReportSection::addSummary(const QString &field, SummaryOperation operation, QRect geometry,
                                        const ReportFont &font, ReportAlignment alignment)
{
    return addObject({.kind = ReportObjectKind::Summary, .geometry = geometry, .field = field, .operation = operation,
                      .font = font, .alignment = alignment});
}
