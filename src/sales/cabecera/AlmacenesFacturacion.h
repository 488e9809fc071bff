#pragma once

#include "sales/documento/Validacion.h"
#include "components/catalogue/clsAlmacenes.h"
#include "components/catalogue/clsSeries.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QString>

#include <array>

class clsEmpresa;

// Where a stock warehouse keeps its goods: whether it controls locations and the location values
// proposed for a line.
struct ControlUbicacion
{
    bool activo = false;
    std::array<QString, 5> iniciales;
};

// The checks of the header's series, warehouse and stock warehouse, and what the sales window
// reads of a warehouse. Database errors leave as DatabaseError, for the window to show.
class AlmacenesFacturacion
{
public:
    AlmacenesFacturacion(Connection conexion, const clsEmpresa &empresa);

    // A series of the company; refused when unknown or blocked.
    Validacion validarSerie(int codigo) const;
    // A warehouse to sell from; refused when unknown or blocked. Its data in almacen().
    Validacion validarAlmacen(int codigo);
    const Almacen &almacen() const { return m_almacenes.Datos(); }
    // A stock warehouse other than 0; refused when its sales invoicing is blocked.
    Validacion validarAlmacenStock(int codigo) const;

    // 0 IGIC, otherwise IVA; 0 for an unknown warehouse.
    int tipoImpuesto(int almacen) const;
    ControlUbicacion controlUbicacion(int almacen) const;
    // The increment of sales made from a goods receipt of this warehouse of the company.
    Currency incrementoAlbaran(int almacen) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    mutable clsSeries m_series;
    clsAlmacenes m_almacenes;
};
