#pragma once

#include "printing/ReportDocument.h"

class DialogService;

// Sends rendered pages to a printer without a dialog: the one named, or the workstation's
// default when the name is empty. A printer that is not there, or a print that fails, is told
// to the user in a message and answers false.
class ImpresoraInformes
{
public:
    static bool imprimir(const ReportDocument &documento, const QString &impresora, int copias,
                         const QString &titulo, DialogService &dialogos);
};
