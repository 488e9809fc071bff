#pragma once

#include "printing/SalidaImpresora.h"

#include <QStringList>

// Each job sent to the printer as "title xcopies", the printer it went to and its pages' text;
// while `falla` holds a reason, nothing prints.
class ImpresoraDePrueba : public SalidaImpresora
{
public:
    QString imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo) override
    {
        if (!falla.isEmpty())
            return falla;
        if (!documento.pages.isEmpty()) {
            trabajos << QStringLiteral("%1 x%2").arg(titulo).arg(copias);
            impresoras << impresora;
            paginas << documento.dump();
        }
        return {};
    }
    QString falla;
    QStringList trabajos;
    QStringList impresoras;
    QStringList paginas;
};
