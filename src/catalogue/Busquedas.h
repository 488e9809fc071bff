#pragma once

#include "catalogue/Busqueda.h"

// The look-ups of the catalogue: the tables whose codes the program's fields name.
namespace Busquedas {

const Busqueda &articulo();
const Busqueda &cliente();
const Busqueda &proveedor();
const Busqueda &serie();
const Busqueda &almacen();
const Busqueda &agente();
const Busqueda &formaPago();
const Busqueda &transportista();
const Busqueda &zona();
const Busqueda &ruta();
const Busqueda &tarifa();
const Busqueda &familia();
const Busqueda &marca();
const Busqueda &ejercicio();
const Busqueda &tipoIGIC();
const Busqueda &tipoIVA();

}
