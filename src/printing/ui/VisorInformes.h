#pragma once

#include "printing/SalidaImpresora.h"

class DialogService;
class QWidget;

// Printing "on screen": the pages open in the viewer, modally, and the clerk prints from there
// through the print dialog, which proposes the printer and copies the document would have used.
class VisorInformes : public SalidaImpresora
{
public:
    explicit VisorInformes(DialogService &dialogos, QWidget *padre = nullptr);

    QString imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo) override;

private:
    DialogService &m_dialogos;
    QWidget *m_padre;
};
