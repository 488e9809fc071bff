#pragma once

#include "printing/CRPrintGrid.h"

#include <QDate>
#include <QObject>

class DialogService;
class QTableView;

// The context menu every grid offers: preview, print, and export to a spreadsheet, of the grid as
// it is shown (its column widths, hidden columns left out). It lives as long as the grid.
class MenuRejilla : public QObject
{
    Q_OBJECT

public:
    // `ajustes` carries the list's title, company and layout options; its source is the grid.
    static MenuRejilla *instalar(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes,
                                 QDate fechaImpresion);

private:
    MenuRejilla(QTableView *rejilla, DialogService &dialogos, const CRPrintGrid &ajustes, QDate fechaImpresion);

    // The grid described afresh: columns may have been hidden or resized since the menu was made.
    CRPrintGrid listado() const;

    QTableView *m_rejilla;
    DialogService &m_dialogos;
    CRPrintGrid m_ajustes;
    QDate m_fecha;
};
