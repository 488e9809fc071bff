#pragma once

#include "printing/ReportDocument.h"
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
    // The pages of the document, rendered on that day, to print or write as PDF.
    static ReportDocument Paginas(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave, QDate hoy);
    // The name a printed or written document goes by: its kind, series and number ("Facturación 2/15").
    static QString Titulo(const ClaveVenta &clave);
    // Gives a template the data of a document: its lines, and the rows of the subreports it has.
    static void Rellenar(ReportTemplate &plantilla, const DatosImpresionVenta &datos);
};
