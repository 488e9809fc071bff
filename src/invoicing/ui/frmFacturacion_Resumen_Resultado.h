#pragma once

#include "invoicing/GeneracionFacturas.h"

#include <QDialog>

class QTabWidget;
class QTableView;
class clsEmpresa;
class DialogService;

// What a definitive batch run did: the invoices made, the notes left pending and why, and the
// invoices stored but not printed, each in a grid that previews, prints and exports from its
// context menu or from the buttons below, which act on the grid shown.
class frmFacturacion_Resumen_Resultado : public QDialog
{
    Q_OBJECT

public:
    frmFacturacion_Resumen_Resultado(const GeneracionFacturas::Resultado &resultado, const clsEmpresa &empresa,
                                     DialogService &dialogos, QDate hoy, QWidget *parent = nullptr);

private:
    // Runs the grid menu's action `nombre` on the grid shown.
    void accion(const char *nombre);

    QTabWidget *m_fichas;
};
