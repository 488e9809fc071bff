#pragma once

#include "printing/ReportDocument.h"

#include <QString>

// Where rendered pages are printed: a printer by name, or the workstation's default when the name
// is empty. Core code prints through it; the desktop program hands the system's printers, tests a
// recording double.
class SalidaImpresora
{
public:
    virtual ~SalidaImpresora() = default;

    // Answers an empty text once printed, or why nothing was printed.
    virtual QString imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo) = 0;
};
