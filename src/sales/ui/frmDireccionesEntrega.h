#pragma once

#include "sales/cabecera/SelectorDireccionEntrega.h"

class QWidget;

// The delivery-address picker of the sales window: a list of the customer's addresses; Enter
// or a double click takes one, Escape takes none.
class frmDireccionesEntrega : public SelectorDireccionEntrega
{
public:
    explicit frmDireccionesEntrega(QWidget *ventana) : m_ventana(ventana) {}
    std::optional<DireccionCliente> Elegir(const Cliente &cliente, const QList<DireccionCliente> &direcciones) override;

private:
    QWidget *m_ventana;
};
