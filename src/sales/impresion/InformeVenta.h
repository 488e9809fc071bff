#pragma once

#include "printing/ReportTemplate.h"
#include "sales/documento/ClaveVenta.h"

class clsEmpresa;
class Connection;
struct DatosImpresionVenta;

// A stored sales document as a report: its kind's template from the company's Rpt folder, filled
// with the document's data. Errors come as ReportError (a missing template or document) or
// DatabaseError.
class InformeVenta
{
public:
    // The template file of a kind, or of the pending-delivery note.
    static QString Plantilla(int tipoDoc, bool pendienteEntrega = false);
    // Where the company keeps it: Ruta + /Rpt/ + the file.
    static QString RutaPlantilla(const clsEmpresa &empresa, int tipoDoc, bool pendienteEntrega = false);

    // The template ready to render.
    static ReportTemplate Preparar(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave,
                                   bool pendienteEntrega = false);
    // Gives a template the data of a document: its lines, and the rows of the subreports it has.
    static void Rellenar(ReportTemplate &plantilla, const DatosImpresionVenta &datos);
};
