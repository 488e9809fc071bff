#pragma once

#include "components/catalogue/TablaCodigos.h"

#include <QString>

// A code table as the fields that name its codes show it: the table, the picker's title and the
// words of the messages about one of its rows.
struct Busqueda
{
    TablaCodigos tabla;
    QString titulo;      // the picker's title: "Clientes"
    QString singular;    // "cliente", for "el código de cliente"
    QString ninguno;     // "ningún cliente", for "No existe ningún cliente con el código 9."
};
