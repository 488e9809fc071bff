#pragma once

#include "components/catalogue/TablaCodigos.h"

#include <QString>
#include <optional>

// A code table as the fields that name its codes show it: the table, the picker's title and the
// words of the messages about one of its rows.
struct Busqueda
{
    TablaCodigos tabla;
    QString titulo;      // the picker's title: "Clientes"
    QString singular;    // "cliente", for "el código de cliente"
    QString ninguno;     // "ningún cliente", for "No existe ningún cliente con el código 9."

    // Other codes that name a row too, in a table of their own under the same company: an
    // article's bar codes, so that a scanner can type into an article field.
    struct CodigoAlternativo
    {
        QString tabla;
        QString columna;         // the other code
        QString columnaCodigo;   // the row's own code
    };
    std::optional<CodigoAlternativo> alternativo;
};
