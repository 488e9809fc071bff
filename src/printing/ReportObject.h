#pragma once

#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class ReportTemplate;

enum class ReportObjectKind { Text, Field, Formula, Summary, Line, Box, Picture, Subreport };
enum class ReportAlignment { Left, Center, Right };
enum class SummaryOperation { Sum, Count, Min, Max, Average };

struct ReportFont
{
    QString family = QStringLiteral("DejaVu Sans");
    int pointSize = 8;
    bool bold = false;
    bool italic = false;

    bool operator==(const ReportFont &) const = default;
};

// A subreport's row filter: its rows whose `field` equals the master row's `masterField`.
struct SubreportLink
{
    QString field;
    QString masterField;
};

// One object of a section. Geometry is in twips, relative to the section's top-left corner;
// a line runs from (x, y) to (x + width, y + height).
struct ReportObject
{
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRect geometry;
    QString text;            // Text: the text; Formula: the expression; Picture: the file
    QString field;           // Field and Summary: the data field
    SummaryOperation operation = SummaryOperation::Sum;
    QString group;           // Summary: the group it totals; empty for the whole report
    int decimals = -1;       // numbers shown with this many decimals; -1 as they come
    ReportFont font;
    ReportAlignment alignment = ReportAlignment::Left;
    int penWidth = 15;       // Line and Box
    bool suppressed = false;
    bool canGrow = false;    // Text, Field, Formula: grows down to fit its wrapped text, and its section with it
    // Subreport: its own template, data and parameters; copies of a template share it.
    std::shared_ptr<ReportTemplate> subreport;
    QVector<SubreportLink> links;
};
