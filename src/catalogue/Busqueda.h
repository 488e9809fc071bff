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

    // The name is searched for anywhere in it ("cabra" finds "Queso de cabra"), not only at its
    // beginning: for the tables the user knows by words of the name rather than by its start.
    bool enCualquierParte = false;
    // 0 is one of the table's codes (an exempt tax type), not "none".
    bool codigoCero = false;
    // The rows also show the sale price of the company's tariff and the stock of its warehouse.
    bool conPrecioYStock = false;
};
