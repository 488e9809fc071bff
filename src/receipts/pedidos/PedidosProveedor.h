#pragma once

#include "platform/database/Connection.h"
#include "receipts/documento/ClaveEntrada.h"
#include "receipts/documento/LineaEntrada.h"

#include <optional>

class clsEmpresa;

// A supplier order as a receipt takes it.
struct PedidoProveedor
{
    int codigo = 0;
    QDate fecha;
    int almacen = 0;
    int proveedor = 0;
    int tipoDivisa = 0;
    Currency contravalor;    // 0 when the order is in euros
    bool pendiente = false;  // some line still has units to receive
};

// The supplier orders a receipt serves: what each still expects, as receipt lines.
class PedidosProveedor
{
public:
    PedidosProveedor(Connection conexion, const clsEmpresa &empresa);

    // Nothing for an order the company does not have.
    std::optional<PedidoProveedor> Cargar(int codigo) const;
    // The code of another working receipt that already has the order, in the warehouse and year.
    std::optional<int> EnEspera(int pedido, const ClaveEntrada &clave) const;
    // The order's lines as receipt lines, with their agreed costs and qualities, numbered from the
    // order's lines: for goods coming in what is still pending, for a return what was received.
    QList<LineaEntrada> Lineas(const PedidoProveedor &pedido, bool devolucion) const;
    // The company's orders that still expect goods, the newest first.
    QList<PedidoProveedor> Pendientes() const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
