#pragma once

#include "catalogue/EmpresasCatalogo.h"

#include <QString>

// A table whose codes a field looks up: where its codes and names live and how the messages
// name one of its rows.
struct Busqueda
{
    QString tabla;
    QString columnaCodigo = QStringLiteral("Codigo");
    QString columnaNombre = QStringLiteral("Nombre");
    AmbitoEmpresa ambito = AmbitoEmpresa::Ninguno;
    bool codigoNumerico = true;
    int longitudCodigo = 0;      // texts codes: maximum length
    QString titulo;              // the picker's title: "Clientes"
    QString singular;            // "cliente", for "el código de cliente"
    QString ninguno;             // "ningún cliente", for "No existe ningún cliente con el código 9."

    static constexpr const char *columnaEmpresa = "Cod_Empresa";
};
