#pragma once

#include "printing/ReportDocument.h"

#include <QDate>

class ReportTemplate;

// Lays a template and its rows out on pages. The print date is given, so output is repeatable.
// Formulas may name `PageNumber`, `TotalPages` and `PrintDate`. Throws ReportError.
class ReportRenderer
{
public:
    explicit ReportRenderer(QDate printDate = QDate::currentDate());

    ReportDocument render(const ReportTemplate &report) const;

private:
    QDate m_printDate;
};
