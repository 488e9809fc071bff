#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

class clsEmpresa;
class DialogService;

// A line of a replenishment preference: an article and its units, under the preference's key. Each
// procedure is one transaction: a refusal or a database error is shown under
// "clsAlmacen_Rep_PreF_Lineas::" and the procedure's name, answers false and changes nothing.
class clsAlmacen_Rep_PreF_Lineas
{
public:
    clsAlmacen_Rep_PreF_Lineas(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    // The preference's key and the line's article.
    int codAlmacen = 0;
    qint64 codigo = 0;
    int codArticulo = 0;

    Currency unidades;
    Currency unidadesVenta;
    Currency unidadesResto;
    Currency unidadesGen;

    // Reads the units of the line. False, with the units at zero, when the preference has no such
    // line; after a message when it could not be read.
    bool Cargar();
    bool Insertar();
    // Stores the units; a line that is not stored is inserted.
    bool Modificar();
    // A line that is not stored is refused.
    bool Eliminar();

private:
    void insertar() const;
    QVariantList clave() const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
};
