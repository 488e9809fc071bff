#pragma once

#include "printing/ReportObject.h"

#include <QString>
#include <optional>

// One column of a printed list: where its values come from, its header text and how it is laid
// out. Positions and widths are in twips; X and Y at 0 mean "placed automatically".
struct clsColumna
{
    QString Nombre;        // the data field of a query, or the grid column's title
    QString Titulo;        // the header text
    ReportAlignment TextAling = ReportAlignment::Left;
    int Width = 1500;
    bool Visible = true;
    int X = 0;
    int Y = 0;
    std::optional<SummaryOperation> Resumen;   // the total printed under the column, if any
    bool PuedeCrecer = false;
    int Index = -1;        // the grid column it reads; -1 for a query field, read by Nombre
    ReportFont font{QStringLiteral("DejaVu Sans"), 7, true};
};
