#pragma once

#include "components/catalogue/TablaCodigos.h"

#include <QString>

// A table whose rows name a code of another one: while one does, that code cannot be deleted.
struct Referencia
{
    QString tabla;
    QString columna;
    TablaCodigos::Ambito ambito = TablaCodigos::Ambito::Compartida;   // the company its rows are filtered by
    QString quien;                                                    // "clientes", "documentos de venta"
};
