#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <optional>

class clsEmpresa;
class DialogService;

// A line of a warehouse order: an article, its boxes and units and, when it has one, its lot. A
// refusal or a database error is shown under "clsPedidos_Alm_Lineas::Insertar", answers false and
// stores nothing.
class clsPedidos_Alm_Lineas
{
public:
    clsPedidos_Alm_Lineas(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    qint64 codigo = 0;   // the order's
    int numLinea = 0;    // from 1
    int codArticulo = 0;
    int bultos = 0;
    Currency unidades;
    std::optional<int> codLote;   // stored as NULL when the line has no lot
    Currency uxCaja;
    Currency uxFraccion;

    bool Insertar();

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
};
