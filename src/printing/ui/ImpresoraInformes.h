#pragma once

#include "platform/services/DialogService.h"
#include "printing/SalidaImpresora.h"


// Sends rendered pages to the system's printers without a dialog: the one named, or the
// workstation's default when the name is empty.
class ImpresoraInformes : public SalidaImpresora
{
public:
    // A printer that is not there, or a print that fails, answers why.
    QString imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo) override;

    // The same, told to the user in a message; answers whether it printed.
    static bool imprimir(const ReportDocument &documento, const QString &impresora, int copias,
                         const QString &titulo, DialogService &dialogos);
    // Through the print dialog, opened on the printer and copies proposed: the pages, copies and
    // printer chosen there. Answers whether it printed; a cancelled dialog prints nothing.
    static bool imprimirConDialogo(const ReportDocument &documento, const PrintJob &propuesta, const QString &titulo,
                                   DialogService &dialogos);
};
