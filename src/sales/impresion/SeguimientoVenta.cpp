/*
 * Runs the follow-up of a stored sales document as a chain of steps that each answer an error text
 * or "". Printing reads the document once and fills InformeVenta's template with that data, so the
 * read is not repeated per copy. Labels, collection and the supply viewer go to optional
 * components and are skipped when a component is absent or a company parameter turns the step off.
 * ReportError and DatabaseError thrown by any step end up in the same dialog as returned errors.
 */
#include "sales/impresion/SeguimientoVenta.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "printing/ReportError.h"
#include "printing/ReportRenderer.h"
#include "printing/SalidaImpresora.h"
#include "sales/impresion/DatosImpresionVenta.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/documento/TiposDocumento.h"

SeguimientoVenta::SeguimientoVenta(Connection conexion, const clsEmpresa &empresa, const Clock &reloj, DialogService &dialogos,
                                   Componentes componentes)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_reloj(reloj), m_dialogos(dialogos), m_componentes(componentes)
{
}

bool SeguimientoVenta::tras_grabar(const Documento &documento)
{
    QString error;
    try {
        // Each later step runs only while error is still empty, so a failed print also skips
        // labels, collection and the supply viewer.
        error = imprimirDocumento(documento);
        if (error.isEmpty())
            error = imprimirEtiquetas(documento);
        if (error.isEmpty())
            error = cobrar(documento);
        if (error.isEmpty())
            mostrarSuministro(documento);
    } catch (const ReportError &fallo) {
        error = fallo.message();
    } catch (const DatabaseError &fallo) {
        error = fallo.message();
    }
    if (!error.isEmpty())
        m_dialogos.critical(error, TituloError());
    // A skipped step counts as success; only a returned or caught error gives false. Other
    // exception types are not caught here.
    return error.isEmpty();
}

QString SeguimientoVenta::imprimirDocumento(const Documento &documento)
{
    // Zero or negative copies skip both the document and its pending-delivery note, before
    // anything is read.
    if (documento.copias <= 0)
        return {};
    const ClaveVenta &clave = documento.clave;
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(m_conexion, m_empresa, clave);
    // One job with all its copies: following the customer replaces the count, never multiplies it.
    const int copias = documento.copiasDelCliente ? datos.copiasCliente : documento.copias;
    // The customer's count can be 0: the document then does not print, but its pending-delivery
    // note still may.
    if (copias > 0) {
        if (QString error = enviar(clave, false, datos, documento.impresora, copias); !error.isEmpty())
            return error;
    }
    const bool conPendientes = clave.tipoDoc == TipoDoc::Factura || clave.tipoDoc == TipoDoc::AlbaranFacturable;
    if (!conPendientes || !documento.pendienteEntrega || !m_empresa.Parametro(QStringLiteral("FactExt_ImprimirPdteEntrega")).toBool())
        return {};
    // A second read with soloPendientes set, printed once on the same printer.
    return enviar(clave, true, DatosImpresionVenta::Leer(m_conexion, m_empresa, clave, true), documento.impresora, 1);
}

QString SeguimientoVenta::enviar(const ClaveVenta &clave, bool pendienteEntrega, const DatosImpresionVenta &datos,
                                 const QString &impresora, int copias)
{
    // Fills the template from the data already read instead of calling InformeVenta::Preparar,
    // which would read the document again; the title uses the template's name, not
    // InformeVenta::Titulo.
    ReportTemplate plantilla = ReportTemplate::fromFile(InformeVenta::RutaPlantilla(m_empresa, clave.tipoDoc, pendienteEntrega));
    InformeVenta::Rellenar(plantilla, datos);
    const ReportDocument paginas = ReportRenderer(m_reloj.today()).render(plantilla);
    const QString titulo = QStringLiteral("%1 %2/%3").arg(plantilla.name()).arg(clave.serie).arg(clave.codigo);
    return m_componentes.impresora.imprimir(paginas, impresora, copias, titulo);
}

QString SeguimientoVenta::imprimirEtiquetas(const Documento &documento)
{
    const int modelo = m_empresa.Parametro(QStringLiteral("FactExterna_ModeloEtq")).toInt();
    // A label model of 0 or below turns labels off for the whole company.
    if (documento.etiquetas <= 0 || modelo <= 0 || !m_componentes.etiquetas)
        return {};
    return m_componentes.etiquetas->Imprimir(documento.clave, documento.etiquetas, modelo);
}

QString SeguimientoVenta::cobrar(const Documento &documento)
{
    if (documento.clave.tipoDoc != TipoDoc::Factura || !m_componentes.cobro
        || !m_empresa.Parametro(QStringLiteral("FactExt_HabilitarCobro")).toBool())
        return {};
    const std::optional<Pago> pago
        = m_componentes.cobro->Pedir(documento.clave, documento.pedido != 0 ? documento.anticipoPedido : Currency(), documento.pedido);
    // A cancelled dialog records nothing and still counts as success.
    return pago ? m_componentes.cobro->Registrar(documento.clave, *pago) : QString();
}

void SeguimientoVenta::mostrarSuministro(const Documento &documento)
{
    if (documento.clave.tipoDoc == TipoDoc::AlbaranFacturable && documento.pedidosSuministro && m_componentes.suministro)
        m_componentes.suministro->Mostrar(documento.clave);
}
