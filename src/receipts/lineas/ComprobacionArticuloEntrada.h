#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QString>

#include <optional>

class clsEmpresa;

// Whether an article may come in on a receipt: when it is looked up (its supplier, a sales price in
// the warehouse's tariffs) and when its line is confirmed (no kit head, not blocked in the warehouse,
// units as the company allows). Each check answers nothing, or what the user is told.
class ComprobacionArticuloEntrada
{
public:
    struct Aviso
    {
        QString mensaje;
        QString titulo;
    };

    ComprobacionArticuloEntrada(Connection conexion, const clsEmpresa &empresa);

    std::optional<Aviso> AlBuscar(int articulo, int proveedor, int almacen) const;
    // unidades: signed as the operation leaves them (a return's are negative).
    std::optional<Aviso> AlConfirmar(int articulo, int almacen, Currency unidades, bool controlaSeries) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
