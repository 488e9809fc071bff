#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class DialogService;
class clsEmpresa;

// A supplier order line: what is ordered of an article, at what agreed cost, and what the receipts
// have brought of it.
struct LineaPedido
{
    int articulo = 0;
    QString descripcion;
    Currency unidades;
    Currency coste;          // agreed unit cost, tax included where the tax is a cost
    int impuesto = 0;        // the article's tax type under the warehouse's tax
    Currency recibidas;

    bool operator==(const LineaPedido &) const = default;
};

// A supplier order typed in the order window: supplier, warehouse, date and its lines, stored
// whole under the company's next order number. Messages go through the dialog service.
class PedidoEnCurso
{
public:
    PedidoEnCurso(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    void setCabecera(int proveedor, int almacen, const QDate &fecha);
    // Adds a line from what was typed; false after saying what is wrong.
    bool Anadir(const QString &articulo, const QString &unidades, const QString &coste);
    void Quitar(int fila);
    const QList<LineaPedido> &Lineas() const { return m_lineas; }

    // Stores the order in one transaction and starts a new one; its number, or 0 after a message.
    int Grabar();
    // Shows a stored order with what its lines have received; false after a message.
    bool Leer(int codigo);
    int Codigo() const { return m_codigo; }
    // Leaves the order shown for a new one.
    void Nuevo();

private:
    bool avisar(const QString &mensaje);
    // Says mensaje; the number of no order.
    int rechazo(const QString &mensaje);

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    int m_codigo = 0;   // of the stored order shown; 0 while a new one is typed
    int m_proveedor = 0;
    int m_almacen = 0;
    QDate m_fecha;
    QList<LineaPedido> m_lineas;
};
