#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QDialog>

class BotonesAceptarCancelar;
class DialogService;
class QTableWidget;
class clsEmpresa;

// The tariff picker of the sales window's price: each tariff the user may see with the article's
// price, that price with IGIC and with IVA, and the theoretical cost. As a dialog the clerk takes
// a tariff's price with Enter; as an information panel it only shows them, without taking the
// focus from the price being typed.
class frmFacturacion_Precios : public QDialog
{
    Q_OBJECT
public:
    frmFacturacion_Precios(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos, int usuario,
                           QWidget *parent = nullptr);

    // Before Cargar: no buttons, a grid that cannot be chosen from; the caller places the panel.
    void setModoInfo(bool info);
    void setMostrarCosto(bool mostrar) { m_mostrarCosto = mostrar; }

    // Fills the grid for the article; false after showing why it could not be read.
    bool Cargar(int articulo);

    // After the dialog: whether a tariff was taken, its price and its code.
    bool Result() const { return m_result; }
    // What the panel needs to show every row whole.
    QSize tamanoPanel() const;
    Currency Pvp() const { return m_pvp; }
    int Tarifa() const { return m_tarifa; }

private:
    void aceptar();

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    int m_usuario;
    bool m_mostrarCosto = false;
    bool m_result = false;
    Currency m_pvp;
    int m_tarifa = 0;
    QTableWidget *m_grid;
    BotonesAceptarCancelar *m_botones;
};
