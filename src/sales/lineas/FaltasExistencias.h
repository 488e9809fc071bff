#pragma once

#include "platform/database/Connection.h"

#include <QList>

// The lines of a working document whose article the stock warehouse cannot serve: per article that
// is not a kit, the first line of it when the document's total quantity exceeds the warehouse's
// current stock plus its minimum-purchase stock.
class FaltasExistencias
{
public:
    // Grid rows (from 0) in line order.
    static QList<int> Filas(const Connection &conexion, int empresa, int empresaArticulos, int almacenStock, qint64 codigoTrabajo);
};
