#pragma once

#include "catalogue/Busqueda.h"

#include <QString>
#include <optional>

enum class TipoCampo { Entero, Texto, Importe, Fecha, Marca };

// A column as a window shows it: its label, how its text is read and checked, and the table
// its codes are looked up in.
struct Campo
{
    QString columna;
    QString etiqueta;
    TipoCampo tipo = TipoCampo::Texto;
    int longitud = 0;                 // texts: maximum length in characters, 0 = any
    qint64 minimo = 0;                // whole numbers
    qint64 maximo = 2147483647;
    bool obligatorio = false;
    std::optional<Busqueda> busqueda; // its code must exist in that table (0 or empty = none)
    bool soloLectura = false;
    QString pagina;                   // the tab it shows on; empty = the first one
    bool unico = false;               // grids: no row of another record may hold the same value
};
