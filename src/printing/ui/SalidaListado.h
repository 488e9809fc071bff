#pragma once

#include "printing/CRPrintGrid.h"
#include "printing/PresentacionRejilla.h"

#include <QDate>

class DialogService;
class QTableView;
class QWidget;

// Where a grid list goes: previewed in the viewer at 120 %, printed without a dialog, or saved
// for a spreadsheet. Failures are shown to the user; every call answers whether it was done.
class SalidaListado
{
public:
    SalidaListado(DialogService &dialogos, QDate fechaImpresion, QWidget *padre = nullptr);

    // The widths (in twips) and hidden columns of a grid as its view shows them.
    static PresentacionRejilla presentacionDe(const QTableView &vista);

    // `destino` 0 previews; any other value prints on `impresora` (empty: the default printer).
    bool Imprimir(CRPrintGrid &listado, int destino, const QString &impresora = {});
    // Asks for the file and writes CSV or XLSX as the chosen name ends.
    bool Exportar(CRPrintGrid &listado);
    static bool exportar(const ListadoRejilla &datos, const QString &nombre, DialogService &dialogos);

private:
    DialogService &m_dialogos;
    QDate m_fecha;
    QWidget *m_padre;
};
