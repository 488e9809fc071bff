/*
 * Works out the tax regime a document's warehouse, series, company and customer flag give, and
 * stores it on the document's RegimenVenta; it also keeps a hand-chosen regime's detail within the
 * list that regime offers. Calcular reads the warehouse's tax and the series' tax class from the
 * database, then goes through Elegir as a hand choice does, so both paths check the detail the
 * same way.
 */
#include "sales/impuestos/RegimenDocumento.h"

#include "components/catalogue/clsSeries.h"
#include "components/context/clsEmpresa.h"
#include "sales/documento/DocumentoVenta.h"

RegimenDocumento::RegimenDocumento(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

void RegimenDocumento::Calcular(DocumentoVenta &documento) const
{
    const CabeceraVenta &cabecera = documento.cabecera;
    RegimenVenta &regimen = documento.regimen;
    regimen.impuestoAlmacen = m_conexion
                                  .scalar(QStringLiteral("SELECT TipoImpuesto FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                          {m_empresa.Codigo(), cabecera.almacen})
                                  .toInt();
    // Without a series there is no tax class: such a document cannot be stored anyway.
    clsSeries series(m_conexion, m_empresa);
    // A series of 0 or below, or one that fails to load, counts as class 0, which gives a taxed
    // base only when "DeclaraIgic" is set.
    const int claseSerie = cabecera.serie > 0 && series.Cargar(cabecera.serie) ? series.Datos().tipoImpuesto : 0;
    regimen.calculado = RegimenImpuesto::Calcular_Regimen_Impuesto(m_empresa.Parametro(QStringLiteral("DeclaraIgic")).toBool(),
                                                                   claseSerie, regimen.clienteZonaIva, regimen.impuestoAlmacen);
    // Passing the computed regime as the applied one makes manual() false again; Elegir still
    // checks the detail given against the new regime's list.
    Elegir(regimen, regimen.calculado, Detalles(regimen).constFirst().valor);
}

void RegimenDocumento::Elegir(RegimenVenta &regimen, int aplicado, int detalle) const
{
    regimen.aplicado = aplicado;
    const QList<RegimenImpuesto::Opcion> detalles = Detalles(regimen);
    const bool ofrecido = std::any_of(detalles.cbegin(), detalles.cend(),
                                      [detalle](const RegimenImpuesto::Opcion &opcion) { return opcion.valor == detalle; });
    // No Detalles list is empty, so constFirst always has an entry to fall back to.
    regimen.detalle = ofrecido ? detalle : detalles.constFirst().valor;
}

RegimenImpuesto::Porcentaje RegimenDocumento::Porcentaje(const RegimenVenta &regimen) const
{
    // The lambda holds a reference to the company and a copy of the warehouse tax. A later change
    // to regimen.impuestoAlmacen does not reach it, and it must not outlive the company object.
    return [&empresa = m_empresa, impuestoAlmacen = regimen.impuestoAlmacen](int tipo) {
        return RegimenImpuesto::Tipo_Impuesto_Porcentaje(empresa, impuestoAlmacen, tipo);
    };
}

QList<RegimenImpuesto::Opcion> RegimenDocumento::Detalles(const RegimenVenta &regimen) const
{
    return RegimenImpuesto::Detalles(regimen.aplicado, m_empresa.ImpuestoDeducible());
}
