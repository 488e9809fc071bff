#pragma once

#include "catalogue/Campo.h"

#include <QList>
#include <optional>

// Rows of another table that belong to the record: prices per tariff, bar codes, delivery
// addresses. They are saved with the record, replacing the ones it had; a read-only grid only
// shows rows that other processes keep (stock per warehouse), and those rows keep the record
// from being deleted.
struct Rejilla
{
    QString nombre;          // objectName of the grid: "vsTarifas"
    QString titulo;
    QString tabla;
    QString columnaPadre;    // the record's code in the grid's table: "Cod_Articulo"
    TablaCodigos::Ambito ambito = TablaCodigos::Ambito::Compartida;
    QList<Campo> columnas;
    bool soloLectura = false;
    int columnasClave = 1;   // the leading columns that tell a record's rows apart
    // One row for each code of this table, in its first column (one price per tariff); rows left
    // without values are not stored.
    std::optional<Busqueda> filaPorCada;
};
