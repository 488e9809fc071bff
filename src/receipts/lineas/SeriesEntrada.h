#pragma once

#include "platform/database/Connection.h"
#include "receipts/lineas/SelectoresEntrada.h"
#include "sales/documento/Validacion.h"

class clsEmpresa;

// The serial numbers of a receipt line: as many as its units, none blank or repeated, none on
// another line of the receipt; new ones must not be in the warehouse already, returned ones must.
class SeriesEntrada
{
public:
    static constexpr int LargoSerie = 60;   // what the warehouse's serial list keeps

    SeriesEntrada(Connection conexion, const clsEmpresa &empresa);

    // The serials of the article in the warehouse's stock.
    QStringList EnAlmacen(int almacen, int articulo) const;

    // otrasLineas: the article's serials on the receipt's other lines; enAlmacen: EnAlmacen's answer.
    static Validacion Comprobar(const PeticionSeries &peticion, const QStringList &elegidas, const QStringList &otrasLineas,
                                const QStringList &enAlmacen);

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
