#pragma once

#include "catalogue/Buscador.h"

#include <QWidget>

#include <memory>

class CampoBusqueda;
class PedidoEnCurso;
struct Sesion;
class QLineEdit;
class QTableWidget;

// The supplier order window: a supplier, the warehouse that receives, the date and the lines by
// article with their units and agreed cost, stored as the company's next order; an order's number
// shows it with the units its receipts have brought. The order lives in PedidoEnCurso.
class frmPedidosProveedores : public QWidget
{
    Q_OBJECT

signals:
    void MsgSB(const QString &texto);

public:
    explicit frmPedidosProveedores(Sesion &sesion, QWidget *parent = nullptr);
    ~frmPedidosProveedores() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void anadirLinea();
    void grabar();
    void mostrarPedido();
    void mostrarLineas();
    void nuevo();

    Sesion &m_sesion;
    Buscador m_buscador;
    std::unique_ptr<PedidoEnCurso> m_pedido;
    QLineEdit *m_txtPedido;
    CampoBusqueda *m_txtProv;
    CampoBusqueda *m_txtAlmacen;
    QLineEdit *m_txtFecha;
    QLineEdit *m_txtArticulo;
    QLineEdit *m_txtUnidades;
    QLineEdit *m_txtCoste;
    QTableWidget *m_vsLineas;
};
