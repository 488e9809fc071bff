/*
 * Opens a prepared report in a frmView, passing on the grid sheet and the printer that were set on
 * this object.
 */
#include "printing/ui/clsView.h"

#include "printing/ui/frmView.h"

clsView::clsView(DialogService &dialogos, QDate fechaImpresion, QWidget *padre)
    : m_dialogos(dialogos), m_fecha(fechaImpresion), m_padre(padre)
{
}

void clsView::Cargar(bool modal, int zoom)
{
    // Without a Report, nothing is shown.
    if (!Report)
        return;
    auto *ventana = new frmView(*Report, m_dialogos, m_fecha, m_padre);
    // The window deletes itself when closed, whether it is modal or not. This object keeps no
    // pointer to it.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setZoom(zoom);
    ventana->setImpresora(Impresora);
    if (Hoja)
        ventana->setHoja(*Hoja);
    if (modal)
        ventana->exec();
    else
        ventana->show();
}
