/*
 * Loads a template from a file or from XML text through the reader, then offers the edits callers
 * make before rendering: page geometry, parameters, groups, sections and the objects inside them.
 * Name lookups here are case-insensitive and return the first match, so duplicate names hide later
 * entries. Depending on the method, a missing name either yields nullptr or raises ReportError.
 * Subreports are reached through the object that holds them.
 */
#include "printing/ReportTemplate.h"

#include "printing/ReportError.h"
#include "printing/ReportTemplateReader.h"

#include <QFile>
#include <QFileInfo>

ReportTemplate ReportTemplate::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se puede abrir la plantilla «%1».").arg(path));
    // Pictures resolve against the file's absolute directory. When the template names no report,
    // the file name less all its suffixes is used, so facturas.mes.xml gives facturas.mes.
    ReportTemplate report = fromXml(file.readAll(), QFileInfo(path).absoluteDir());
    if (report.m_name.isEmpty())
        report.m_name = QFileInfo(path).completeBaseName();
    return report;
}

ReportTemplate ReportTemplate::fromXml(const QByteArray &xml, const QDir &baseDir)
{
    ReportTemplate report = ReportTemplateReader::read(xml);
    report.m_baseDir = baseDir;
    return report;
}

PageOrientation ReportTemplate::orientation() const
{
    // A square page counts as portrait, since only a strictly wider page is landscape.
    return m_pageSize.width() > m_pageSize.height() ? PageOrientation::Landscape : PageOrientation::Portrait;
}

void ReportTemplate::setOrientation(PageOrientation orientation)
{
    // Swapping only on a change makes repeated calls harmless: A4 at 11906×16838 becomes
    // 16838×11906 when set to landscape, and stays so if set again.
    if (orientation != this->orientation())
        m_pageSize.transpose();
}

int ReportTemplate::sectionWidth() const
{
    // There is no clamping: with the default A4 and 567 margins this is 11906 − 567 − 567 = 10772,
    // while margins wider than the page give a negative width.
    return m_pageSize.width() - m_margins.left() - m_margins.right();
}

void ReportTemplate::addParameter(const QString &name, const QVariant &value)
{
    // Duplicate names are accepted, but the by-name lookups only ever reach the first.
    m_parameters.append({name, value});
}

void ReportTemplate::setParameter(const QString &name, const QVariant &value)
{
    for (ReportParameter &parameter : m_parameters)
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0) {
            parameter.value = value;
            return;
        }
    throw ReportError(QStringLiteral("El informe «%1» no tiene el parámetro «%2».").arg(m_name, name));
}

void ReportTemplate::setParameter(int position, const QVariant &value)
{
    if (position < 1 || position > m_parameters.size())
        throw ReportError(QStringLiteral("El informe «%1» no tiene el parámetro %2.").arg(m_name).arg(position));
    // Position 1 is the first parameter, stored at index 0.
    m_parameters[position - 1].value = value;
}

void ReportTemplate::clearParameters()
{
    // Declarations stay; only their values go back to an invalid QVariant.
    for (ReportParameter &parameter : m_parameters)
        parameter.value = QVariant();
}

QVariant ReportTemplate::parameter(const QString &name) const
{
    for (const ReportParameter &parameter : m_parameters)
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0)
            return parameter.value;
    throw ReportError(QStringLiteral("El informe «%1» no tiene el parámetro «%2».").arg(m_name, name));
}

void ReportTemplate::addGroup(const QString &name, const QString &field)
{
    m_groups.append({name, field});
}

ReportSection *ReportTemplate::section(const QString &name)
{
    for (ReportSection &section : m_sections)
        if (section.name().compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

const ReportSection *ReportTemplate::section(const QString &name) const
{
    return const_cast<ReportTemplate *>(this)->section(name);
}

ReportSection *ReportTemplate::section(int index)
{
    return index >= 0 && index < m_sections.size() ? &m_sections[index] : nullptr;
}

ReportSection &ReportTemplate::requireSection(const QString &name)
{
    if (ReportSection *found = section(name))
        return *found;
    throw ReportError(QStringLiteral("El informe «%1» no tiene la sección «%2».").arg(m_name, name));
}

ReportSection &ReportTemplate::addSection(ReportSection section)
{
    m_sections.append(std::move(section));
    return m_sections.last();
}

ReportObject *ReportTemplate::object(const QString &name)
{
    for (ReportSection &section : m_sections)
        if (ReportObject *found = section.object(name))
            return found;
    return nullptr;
}

ReportObject &ReportTemplate::requireObject(const QString &name)
{
    if (ReportObject *found = object(name))
        return *found;
    throw ReportError(QStringLiteral("El informe «%1» no tiene el objeto «%2».").arg(m_name, name));
}

ReportTemplate &ReportTemplate::subreport(const QString &name)
{
    ReportObject &found = requireObject(name);
    // Both the kind and a loaded template are required, since a subreport object without one has
    // nothing to return.
    if (found.kind != ReportObjectKind::Subreport || !found.subreport)
        throw ReportError(QStringLiteral("El objeto «%1» del informe «%2» no es un subinforme.").arg(name, m_name));
    return *found.subreport;
}

void ReportTemplate::setSubreportData(const QString &name, std::shared_ptr<const ReportDataSource> data)
{
    const ReportObject *found = object(name);
    // A missing or non-subreport object is ignored rather than raised, so the same data can be
    // offered to templates that lack it. The const object does not make the template it points to
    // const.
    if (found && found->kind == ReportObjectKind::Subreport && found->subreport)
        found->subreport->setData(std::move(data));
}
