#pragma once

#include "catalogue/DescripcionTabla.h"

#include <QList>

// The catalogue tables that the maintenance window edits, one description each.
namespace Descripciones {

const DescripcionTabla &articulos();
const DescripcionTabla &clientes();
const DescripcionTabla &proveedores();
const DescripcionTabla &tarifas();
const DescripcionTabla &almacenes();
const DescripcionTabla &series();
const DescripcionTabla &agentes();
const DescripcionTabla &formasPago();
const DescripcionTabla &transportistas();
const DescripcionTabla &zonas();
const DescripcionTabla &rutas();
const DescripcionTabla &familias();
const DescripcionTabla &ejercicios();

QList<const DescripcionTabla *> todas();
// The description whose window has that name; none when there is no such window.
const DescripcionTabla *porVentana(const QString &ventana);

}
