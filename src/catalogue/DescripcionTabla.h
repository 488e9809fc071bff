#pragma once

#include "catalogue/Busqueda.h"
#include "catalogue/Campo.h"
#include "catalogue/Referencia.h"
#include "catalogue/Rejilla.h"

#include <QList>

// A catalogue table as its maintenance window edits it: the table and its code (the look-up of
// the table itself), the fields, the grids of rows that belong to each record, and the tables
// whose rows keep a code from being deleted.
struct DescripcionTabla
{
    QString ventana;          // objectName of the window: "frmArticulos"
    QString titulo;
    Busqueda busqueda;
    QList<Campo> campos;      // the code is not one of them
    QList<Rejilla> rejillas;
    QList<Referencia> referencias;
};
