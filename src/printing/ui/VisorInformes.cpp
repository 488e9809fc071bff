/*
 * Prints "on screen" by opening the pages modally in a frmView, proposing the given printer and
 * copies for its print button. It answers an empty text once the window closes, whether or not
 * anything was printed.
 */
#include "printing/ui/VisorInformes.h"

#include "printing/ui/clsView.h"
#include "printing/ui/frmView.h"

VisorInformes::VisorInformes(DialogService &dialogos, QWidget *padre) : m_dialogos(dialogos), m_padre(padre)
{
}

QString VisorInformes::imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo)
{
    frmView visor(documento, titulo, m_dialogos, m_padre);
    visor.setImpresora(impresora);
    visor.setCopias(copias);
    visor.setZoom(clsView::ZoomHabitual);
    visor.exec();
    return {};
}
