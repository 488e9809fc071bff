#pragma once

#include "platform/database/Connection.h"
#include "sales/impuestos/RegimenImpuesto.h"

class clsEmpresa;
struct DocumentoVenta;
struct RegimenVenta;

// Decides the tax regime of a document from its warehouse's tax, its series' tax class,
// "DeclaraIgic" and the customer's tax-area flag the document holds. The sales window, the import
// and the data generator all decide through here, and the store takes what the document holds.
class RegimenDocumento
{
public:
    RegimenDocumento(Connection conexion, const clsEmpresa &empresa);

    // The regime of the document's series, warehouse and customer, applied with the first detail
    // of its list: a choice made by hand before is dropped.
    void Calcular(DocumentoVenta &documento) const;
    // A regime chosen by hand with its detail; a detail its list does not offer takes the first.
    void Elegir(RegimenVenta &regimen, int aplicado, int detalle) const;
    // The rate of each tax type under the warehouse's tax, at the company's working date.
    RegimenImpuesto::Porcentaje Porcentaje(const RegimenVenta &regimen) const;
    QList<RegimenImpuesto::Opcion> Detalles(const RegimenVenta &regimen) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
