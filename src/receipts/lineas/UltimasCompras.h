#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QList>

class clsEmpresa;

// A stored receipt line of an article, as the list of its last purchases shows it.
struct CompraArticulo
{
    QDate fecha;
    int proveedor = 0;
    QString nombreProveedor;
    QString documento;
    Currency unidades;
    Currency precio;
    Currency precioG;   // unit cost
};

// The newest stored receipts of an article in a warehouse, from every supplier.
class UltimasCompras
{
public:
    static constexpr int Mostradas = 20;

    UltimasCompras(Connection conexion, const clsEmpresa &empresa);

    QList<CompraArticulo> De(int articulo, int almacen) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
