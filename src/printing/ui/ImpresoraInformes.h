#pragma once

#include "printing/SalidaImpresora.h"

class DialogService;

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
};
