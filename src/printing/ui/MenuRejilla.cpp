/*
 * Adds Vista previa, Imprimir and Exportar actions to a grid. The object is parented to the grid,
 * so it is destroyed along with it. Each action builds the list afresh through listado, from the
 * stored settings plus the grid's current model, widths and hidden columns. It then passes the
 * list to a new SalidaListado to preview, print on the default printer, or export.
 */
#include "printing/ui/MenuRejilla.h"

#include "components/context/clsEmpresa.h"
#include "platform/services/Clock.h"
#include "printing/ui/SalidaListado.h"

#include <QAction>
#include <QTableView>

MenuRejilla *MenuRejilla::instalar(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes,
                                   QDate fechaImpresion)
{
    return new MenuRejilla(rejilla, dialogos, ajustes, fechaImpresion);
}

MenuRejilla *MenuRejilla::instalar(QTableView *rejilla, DialogService &dialogos, const clsEmpresa &empresa, const QString &titulo)
{
    CRPrintGrid ajustes;
    ajustes.Titulo = titulo;
    ajustes.Empresa_Codigo = empresa.Codigo();
    ajustes.Empresa_Nombre = empresa.Nombre();
    ajustes.Empresa_Ruta = empresa.Ruta();
    // The print date is read from the company's clock once, when the menu is installed, and that
    // same date is used by every later action.
    return instalar(rejilla, dialogos, ajustes, empresa.reloj().today());
}

MenuRejilla::MenuRejilla(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes, QDate fechaImpresion)
    : QObject(rejilla), m_rejilla(rejilla), m_dialogos(dialogos), m_ajustes(ajustes), m_fecha(fechaImpresion)
{
    // The lambda captures by reference and runs only inside the constructor. The actions are
    // parented to the grid.
    auto accion = [&](const char *nombre, const QString &texto, auto alPulsar) {
        auto *a = new QAction(texto, rejilla);
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, alPulsar);
        rejilla->addAction(a);
    };
    accion("actVistaPrevia", QStringLiteral("Vista previa"), [this] {
        CRPrintGrid rejillaListado = listado();
        // Destination 0 opens the preview, and 1 prints on the default printer without a dialog.
        SalidaListado(m_dialogos, m_fecha, m_rejilla).Imprimir(rejillaListado, 0);
    });
    accion("actImprimir", QStringLiteral("Imprimir"), [this] {
        CRPrintGrid rejillaListado = listado();
        SalidaListado(m_dialogos, m_fecha, m_rejilla).Imprimir(rejillaListado, 1);
    });
    accion("actExportar", QStringLiteral("Exportar a Excel o CSV..."), [this] {
        CRPrintGrid rejillaListado = listado();
        SalidaListado(m_dialogos, m_fecha, m_rejilla).Exportar(rejillaListado);
    });
    // A grid that already uses a custom context menu keeps that policy, and its own handler has to
    // show the grid's actions().
    if (rejilla->contextMenuPolicy() != Qt::CustomContextMenu)
        rejilla->setContextMenuPolicy(Qt::ActionsContextMenu);
}

CRPrintGrid MenuRejilla::listado() const
{
    // Each action starts from a copy of the installed settings, so only the report source changes
    // from one use to the next.
    CRPrintGrid rejillaListado = m_ajustes;
    rejillaListado.setReportSource(m_rejilla->model(), SalidaListado::presentacionDe(*m_rejilla));
    return rejillaListado;
}
