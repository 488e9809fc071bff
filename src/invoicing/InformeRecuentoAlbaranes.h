#pragma once

#include "invoicing/CriteriosFacturacion.h"
#include "invoicing/SeleccionAlbaranes.h"
#include "printing/ReportTemplate.h"

class clsEmpresa;

// The count of a batch run before it is made ("Fact_Resumen Num Albaranes"): each invoice-to
// customer with its pending notes and their amounts, under the criteria that chose them, on the
// company's own template.
class InformeRecuentoAlbaranes
{
public:
    static const QString Titulo;

    // Where the company keeps the template: Ruta + /Rpt/ + the title + .xml.
    static QString RutaPlantilla(const clsEmpresa &empresa);
    // The criteria as one line of the report's header.
    static QString Criterio(const CriteriosFacturacion &criterios);
    // The template ready to render. Throws ReportError for a missing or unusable template.
    static ReportTemplate Preparar(const clsEmpresa &empresa, const CriteriosFacturacion &criterios,
                                   const QList<SeleccionAlbaranes::Recuento> &recuentos);
};
