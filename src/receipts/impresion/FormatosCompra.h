#pragma once

#include <QList>
#include <QString>

class clsEmpresa;

// The formats a stored receipt prints in, by the index the print options give: the template file
// of each under the company's Rpt folder. A format whose template this version does not have is
// refused by name, never printed in another.
class FormatosCompra
{
public:
    struct Formato
    {
        int indice = 0;
        QString nombre;                // as the print options list it
        bool disponible = false;       // this version has its template
        bool columnasTarifa = false;   // shows the warehouse's first tariffs as columns

        // Its template's file under Rpt/.
        QString plantilla() const { return nombre + QStringLiteral(".xml"); }
    };

    static const QList<Formato> &Todos();
    // The format of an index. Throws ImpresionRechazada saying why when there is none, or when
    // this version lacks its template.
    static const Formato &Elegir(int indice);
    // The one the company proposes: its parameter "ImprimirCompra" counts from 1.
    static int Predeterminado(const clsEmpresa &empresa);
};
