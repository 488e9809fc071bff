#pragma once

#include "printing/ReportObject.h"

#include <QString>
#include <QVector>

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

// A band of the template: printed once per report, page, group or row according to its kind.
class ReportSection
{
public:
    ReportSection() = default;
    ReportSection(SectionKind kind, QString name, int height, QString group = {});

    SectionKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    const QString &group() const { return m_group; }   // GroupHeader and GroupFooter
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }
    bool suppressed() const { return m_suppressed; }
    void setSuppressed(bool suppressed) { m_suppressed = suppressed; }
    bool newPageBefore() const { return m_newPageBefore; }
    void setNewPageBefore(bool newPage) { m_newPageBefore = newPage; }

    const QVector<ReportObject> &objects() const { return m_objects; }
    // By name (case-insensitive) or by position from 0; nullptr when there is none.
    ReportObject *object(const QString &name);
    const ReportObject *object(const QString &name) const;
    ReportObject *object(int index);

    ReportObject &addObject(ReportObject object);
    // Run-time additions: a text, a data field and a summary of a field, at (x, y) in twips.
    ReportObject &addText(const QString &text, QRect geometry, const ReportFont &font = {},
                          ReportAlignment alignment = ReportAlignment::Left);
    ReportObject &addField(const QString &field, QRect geometry, const ReportFont &font = {},
                           ReportAlignment alignment = ReportAlignment::Left);
    ReportObject &addSummary(const QString &field, SummaryOperation operation, QRect geometry,
                             const ReportFont &font = {}, ReportAlignment alignment = ReportAlignment::Left);

private:
    SectionKind m_kind = SectionKind::Detail;
    QString m_name;
    QString m_group;
    int m_height = 0;
    bool m_suppressed = false;
    bool m_newPageBefore = false;
    QVector<ReportObject> m_objects;
};
