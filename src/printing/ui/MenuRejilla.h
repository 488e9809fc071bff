#pragma once

#include "printing/CRPrintGrid.h"

#include <QDate>
#include <QObject>

class DialogService;
class QTableView;
class clsEmpresa;

// The context menu every grid offers: preview, print, and export to a spreadsheet, of the grid as
// it is shown (its column widths, hidden columns left out). It lives as long as the grid. A grid
// with a context menu of its own keeps it and adds the grid's actions() to it.
class MenuRejilla : public QObject
{
    Q_OBJECT

public:
    // `ajustes` carries the list's title, company and layout options; its source is the grid.
    static MenuRejilla *instalar(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes,
                                 QDate fechaImpresion);
    // The list titled `titulo` under the company's name, printed with the company's template.
    static MenuRejilla *instalar(QTableView *rejilla, DialogService &dialogos, const clsEmpresa &empresa, const QString &titulo);

private:
    MenuRejilla(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes, QDate fechaImpresion);

    // The grid described afresh: columns may have been hidden or resized since the menu was made.
    CRPrintGrid listado() const;

    QTableView *m_rejilla;
    DialogService &m_dialogos;
    CRPrintGrid m_ajustes;
    QDate m_fecha;
};
