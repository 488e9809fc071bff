#pragma once

#include "printing/ReportDataSource.h"
#include "printing/ReportSection.h"

#include <QDir>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

enum class PageOrientation { Portrait, Landscape };

struct ReportParameter
{
    QString name;
    QVariant value;
};

// A report ready to render: page, parameters, groups, sections and the data they print.
// Callers open a template, change it (move, resize, add objects; set parameters and data) and
// hand it to ReportRenderer. Everything is in twips.
class ReportTemplate
{
public:
    // From a template file; a picture's file is found next to it. Throws ReportError.
    static ReportTemplate fromFile(const QString &path);
    // From template text; pictures are found under `baseDir`. Throws ReportError.
    static ReportTemplate fromXml(const QByteArray &xml, const QDir &baseDir = {});

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Page and margins; the orientation swaps width and height when it changes.
    QSize pageSize() const { return m_pageSize; }
    void setPageSize(QSize twips) { m_pageSize = twips; }
    QMargins margins() const { return m_margins; }
    void setMargins(QMargins twips) { m_margins = twips; }
    PageOrientation orientation() const;
    void setOrientation(PageOrientation orientation);
    // The printable width every section shares: the page less its side margins.
    int sectionWidth() const;

    // Parameters declared by the template, in order. Positions count from 1.
    const QVector<ReportParameter> &parameters() const { return m_parameters; }
    void addParameter(const QString &name, const QVariant &value = {});
    void setParameter(const QString &name, const QVariant &value);   // throws for an unknown name
    void setParameter(int position, const QVariant &value);          // throws out of range
    void clearParameters();
    QVariant parameter(const QString &name) const;

    // Groups by the field whose change starts a new group, outermost first.
    struct Group
    {
        QString name;
        QString field;
    };
    const QVector<Group> &groups() const { return m_groups; }
    void addGroup(const QString &name, const QString &field);

    // Sections in template order; by name (case-insensitive) or position from 0. The pointer
    // forms return nullptr when missing; `requireSection` and `requireObject` throw ReportError.
    const QVector<ReportSection> &sections() const { return m_sections; }
    ReportSection *section(const QString &name);
    const ReportSection *section(const QString &name) const;
    ReportSection *section(int index);
    ReportSection &requireSection(const QString &name);
    ReportSection &addSection(ReportSection section);
    // An object by name, in whichever section holds it.
    ReportObject *object(const QString &name);
    ReportObject &requireObject(const QString &name);
    // A subreport object's own template, to give it data and parameters; throws when missing.
    ReportTemplate &subreport(const QString &name);
    // Gives rows to the subreport of that name when the template has one: one set of data serves
    // every template of a document, each printing the subreports it chose to have.
    void setSubreportData(const QString &name, std::shared_ptr<const ReportDataSource> data);

    // The rows to print; without a source the report prints its bands once, with no rows.
    const std::shared_ptr<const ReportDataSource> &data() const { return m_data; }
    void setData(std::shared_ptr<const ReportDataSource> data) { m_data = std::move(data); }

    const QDir &baseDir() const { return m_baseDir; }

private:
    QString m_name;
    QSize m_pageSize{11906, 16838};   // A4
    QMargins m_margins{567, 567, 567, 567};
    QVector<ReportParameter> m_parameters;
    QVector<Group> m_groups;
    QVector<ReportSection> m_sections;
    std::shared_ptr<const ReportDataSource> m_data;
    QDir m_baseDir;
};
