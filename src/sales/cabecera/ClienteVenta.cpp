/*
 * Decides whether a sales document may take a customer, and builds the header data that customer
 * proposes. Validar_Cliente first calls Cargar_Datos_Cliente, which loads the customer through
 * m_clientes, asks for the alert confirmation and fills m_cabecera. It then runs the blocked and
 * document-kind rules, picks a delivery address and sets the tariff. Salir_Cliente and
 * Comprobar_Cliente reuse these checks when the field is left and when the document is confirmed.
 * Every refusal passes through rechazar, which clears the customer code and the last accepted code
 * and asks for focus.
 */
#include "sales/cabecera/ClienteVenta.h"

#include "components/catalogue/clsAgentes.h"
#include "components/catalogue/clsTarifas.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "components/accounting/SaldoContable.h"
#include "sales/cabecera/SelectorDireccionEntrega.h"
#include "sales/documento/TiposDocumento.h"

#include <algorithm>
#include <cstdlib>

namespace {

const QString atencion = QStringLiteral("¡ Atención !");
const QString crlf = QStringLiteral("\r\n");

const QString ReglaCredito = QStringLiteral("FactExt_CheckClienteCreditoAlbFra");
const QString ReglaTipoVenta = QStringLiteral("FactExt_CheckClienteTipoVentaAlbFra");

// What a company's rule does with a customer that does not fit the document's kind: a parameter
// of 0 checks nothing, 1 informs of a mismatch and any other value refuses it.
enum class Regla { Pasa, Informa, Rechaza };

// A parameter of 0 or less, or no conflict, passes. With a conflict, 1 informs and 2 refuses. The
// value is read as a double, so 1.5 also refuses.
Regla regla(const clsEmpresa &empresa, const QString &parametro, bool conflicto)
{
    const double modo = empresa.Parametro(parametro).toDouble();
    if (modo <= 0 || !conflicto)
        return Regla::Pasa;
    return modo == 1 ? Regla::Informa : Regla::Rechaza;
}

// A percent as the clerk reads it: "2,5".
QString textoPorcentaje(Currency porcentaje)
{
    // Only the decimal point is swapped, so 2.5 shows as 2,5; every other part of the format comes
    // from Currency::toString.
    return porcentaje.toString().replace(u'.', u',');
}

} // namespace

ClienteVenta::ClienteVenta(const Sesion &sesion, SaldoContable &saldos, SelectorDireccionEntrega &selector)
    : m_sesion(sesion),
      m_empresa(*sesion.cEmpresa),
      m_dialogos(*sesion.dialogos),
      m_reloj(*sesion.reloj),
      m_saldos(saldos),
      m_selector(selector),
      m_clientes(sesion.Conexion, *sesion.cEmpresa)
{
}

QString ClienteVenta::EtiquetaCosto(int modoCosto)
{
    switch (modoCosto) {
    case 1: return QStringLiteral("COSTO / - COMPRA");
    case 2: return QStringLiteral("COSTO / + VENTA");
    case 3: return QStringLiteral("COSTO / SIN ESTAD.");
    default: return {};
    }
}

QString ClienteVenta::TextoCp(int cp)
{
    // Pads the code to five digits with zeros, so 3001 gives 03001; zero or a negative value gives
    // an empty string.
    return cp > 0 ? QStringLiteral("%1").arg(cp, 5, 10, QLatin1Char('0')) : QString();
}

bool ClienteVenta::Admite(const Cliente &cliente, int tipoDoc, const clsEmpresa &empresa)
{
    // Applies the same three rules as the interactive checks but without dialogs: Informa counts
    // as accepted, and only Rechaza refuses.
    return (!cliente.bloqueado || Cliente::admiteBloqueado(tipoDoc))
           && regla(empresa, ReglaCredito, cliente.conflictoCredito(tipoDoc)) != Regla::Rechaza
           && regla(empresa, ReglaTipoVenta, cliente.conflictoTipoVenta(tipoDoc)) != Regla::Rechaza;
}

bool ClienteVenta::Validar_Cliente(int codigo, const DocumentoCliente &documento)
{
    // Cleared first, so that code 0 or an accepted customer leaves no stale request for focus.
    m_focoEnCliente = false;
    if (codigo == 0)
        return true;
    // The header is filled before the blocked and kind checks run, so a later refusal clears only
    // the customer code in m_cabecera.
    if (!Cargar_Datos_Cliente(codigo, true, documento))
        return false;
    const Cliente &cliente = Datos();
    if (!comprobarBloqueo(cliente, documento.tipoDoc))
        return rechazar();
    if (!comprobarTipoDocumento(cliente, documento.tipoDoc))
        return rechazar();
    // Recorded before the address and tariff steps, so a customer whose address picker was
    // cancelled still counts as accepted and still returns true, only with the focus flag set.
    m_ultimoValidado = cliente.codigo;
    m_focoEnCliente = !elegirEntrega(cliente, documento);
    aplicarTarifa(cliente, documento);
    return true;
}

SalidaCliente ClienteVenta::Salir_Cliente(int codigo, const DocumentoCliente &documento, bool hayLineas)
{
    SalidaCliente salida;
    // The default result means valid with no price refresh, so leaving the field again on the
    // customer already accepted asks nothing.
    if (codigo == 0 || codigo == m_ultimoValidado)
        return salida;
    salida.valido = Validar_Cliente(codigo, documento);
    const QString pregunta = QStringLiteral("El cliente ha cambiado. ¿Desea refrescar los precios asociados a este cliente?");
    // Thanks to short-circuiting, the question appears only when validation passed, the document
    // has lines and the list is set to the customer's own tariff.
    salida.refrescarPrecios = salida.valido && hayLineas && documento.tarifaLista == DocumentoCliente::TarifaEstipulada
                              && m_dialogos.question(pregunta, atencion);
    return salida;
}

bool ClienteVenta::Cargar_Datos_Cliente(int codigo, bool aplicar, const DocumentoCliente &documento)
{
    if (!cargarCliente(codigo))
        return rechazar();
    if (!confirmarAlerta())
        return rechazar();
    // A missing NIF only informs the clerk; loading goes on.
    if (Datos().faltaNif())
        informar(QStringLiteral("El cliente seleccionado no tiene N.I.F."));
    if (aplicar)
        aplicarCliente(documento);
    return true;
}

bool ClienteVenta::Comprobar_Cliente(int codigo, const DocumentoCliente &documento)
{
    // Read again: the customer may have been blocked or changed since it was chosen.
    if (!cargarCliente(codigo))
        return rechazar();
    const Cliente &cliente = Datos();
    if (!comprobarBloqueo(cliente, documento.tipoDoc) || !comprobarTipoDocumento(cliente, documento.tipoDoc))
        return rechazar();
    // Without accounting integration 1 there is no balance, so the risk limit is not checked.
    if (m_empresa.IntegracionContable() != 1)
        return true;
    QString cuenta;
    const std::optional<Currency> saldo = saldoDe(cliente, documento, cuenta);
    // If the balance cannot be read, confirmation is refused; saldoDe has already shown the error.
    if (!saldo)
        return rechazar();
    if (cliente.superaRiesgo(*saldo)) {
        avisar(QStringLiteral("El cliente ha superado el límite de riesgo, no se puede confirmar el documento."));
        return rechazar();
    }
    return true;
}

std::optional<std::array<int, 10>> ClienteVenta::Cargar_Cadena_Cliente(int codigo)
{
    // Uses a local loader, so the customer held in m_clientes, and therefore Datos(), stays
    // untouched.
    clsClientes clientes(m_sesion.Conexion, m_empresa);
    if (!clientes.Cargar(codigo)) {
        m_dialogos.critical(clientes.ultimoError(), atencion);
        return std::nullopt;
    }
    return clientes.Datos().cadNivel;
}

bool ClienteVenta::cargarCliente(int codigo)
{
    if (m_clientes.Cargar(codigo))
        return true;
    // A customer that does not exist only gets an information message; any other load failure is
    // shown as critical. Both cases return false.
    if (m_clientes.noExiste())
        informar(m_clientes.ultimoError());
    else
        m_dialogos.critical(m_clientes.ultimoError(), atencion);
    return false;
}

bool ClienteVenta::confirmarAlerta()
{
    const QString alerta = Datos().textoAlerta;
    // Passes at once unless the company asks for alert confirmation and the alert has non-blank
    // text.
    if (!m_empresa.Parametro(QStringLiteral("FactSolicitarConfirmMsgLerta")).toBool() || alerta.trimmed().isEmpty())
        return true;
    const QString prompt = QStringLiteral("Confirme que desea continuar, tecleando la fecha actual (dd/mm/aaaa).") + crlf + crlf + alerta;
    const QString hoy = clsUtilidades::FormatoFecha(m_reloj.today());
    // Repeats until the typed date equals today. A valid but different date asks again, while
    // cancelling or typing something that is not a date returns false. Both sides are compared
    // after FormatoFecha, so differently typed forms of today's date still match.
    for (;;) {
        const std::optional<QString> respuesta = m_dialogos.input(prompt, QStringLiteral("Confirmación"), QStringLiteral("01/01/1900"));
        // Anything that is not a date counts as no answer.
        const QDate fecha = respuesta ? clsUtilidades::LeerFecha(*respuesta) : QDate();
        if (!fecha.isValid())
            return false;
        if (clsUtilidades::FormatoFecha(fecha) == hoy)
            return true;
    }
}

bool ClienteVenta::rechazar()
{
    // Only the customer code is cleared; the rest of m_cabecera keeps whatever was loaded.
    m_cabecera.cliente = 0;
    m_ultimoValidado = 0;
    m_focoEnCliente = true;
    return false;
}

void ClienteVenta::aplicarCliente(const DocumentoCliente &documento)
{
    const Cliente &cliente = Datos();
    // A fresh struct resets the optionals, such as dto1, dto2, saldo and serie, to empty, which
    // means the window keeps its own values unless the steps below set them.
    DatosClienteCabecera cabecera;
    cabecera.cliente = cliente.codigo;
    cabecera.entrega = m_cabecera.entrega;   // chosen by Validar_Cliente, after the checks
    cabecera.longitudNif = cliente.longitudNif();
    cabecera.tipoImpuestoFijo = cliente.tipoImpuestoFijo;
    cabecera.territorioIva = cliente.territorioIva;
    cabecera.etiquetaCosto = EtiquetaCosto(cliente.modoCosto);
    cabecera.tarifa1 = cliente.tarifa1;
    cabecera.tarifa2 = cliente.tarifa2;
    cabecera.modoCosto = cliente.modoCosto;
    cabecera.formaPago = cliente.formaPago;
    cabecera.riesgoMaximo = cliente.riesgoMaximo;
    cabecera.entregaEditable = cliente.tipoVenta == 0;
    // abs keeps the carriage index non-negative; for example, -2 becomes 2.
    cabecera.portes = std::abs(cliente.portes);
    cabecera.textoAlerta = cliente.textoAlerta;
    cabecera.cadenas = cliente.cadNivel;
    cabecera.porcIncremento = cliente.porcIncremento;
    cabecera.requiereLotes = cliente.requiereLotes;
    cabecera.requiereCaducidad = cliente.requiereCaducidad;
    cabecera.copias = cliente.copias;
    cabecera.puntos = cliente.puntos;
    m_cabecera = cabecera;

    aplicarDescuentos(cliente);
    aplicarSaldo(cliente, documento);
    aplicarAgente(cliente);
    // While a stored document is being modified, serie stays empty, so the stored series is kept.
    if (documento.modificando)
        informar(QStringLiteral("Está modificando un documento existente. No se puede modificar los siguientes datos: Almacén y Serie. "
                                "Si necesita modificarlos, deberá anular este documento y hacer uno nuevo con otro código."));
    else
        m_cabecera.serie = serie(cliente, documento.tipoDoc);
}

void ClienteVenta::aplicarDescuentos(const Cliente &cliente)
{
    // The card discounts load only when the company parameter is set. An accepted prompt-payment
    // discount then overwrites dto2, even if the card had set it.
    if (m_empresa.Parametro(QStringLiteral("FactExt_CargarDtoFichaCliente")).toBool()) {
        m_cabecera.dto1 = cliente.dto1;
        m_cabecera.dto2 = cliente.dto2;
    }
    if (!cliente.dtoProntoPago.isZero()
        && m_dialogos.question(QStringLiteral("El cliente ") + cliente.nombre + QStringLiteral(" tiene un descuento por pronto pago de un ")
                                   + textoPorcentaje(cliente.dtoProntoPago) + QStringLiteral("%")
                                   + QStringLiteral(". ¿Desea ud. aplicarlo a la factura?"),
                               atencion))
        m_cabecera.dto2 = cliente.dtoProntoPago;
}

void ClienteVenta::aplicarSaldo(const Cliente &cliente, const DocumentoCliente &documento)
{
    if (m_empresa.IntegracionContable() != 1)
        return;
    m_cabecera.saldo = saldoDe(cliente, documento, m_cabecera.cuentaContable);
    // A balance that could not be read never counts as exceeding the risk. A balance over the
    // limit only warns here; the refusal is left to Comprobar_Cliente.
    m_cabecera.superaRiesgo = m_cabecera.saldo && cliente.superaRiesgo(*m_cabecera.saldo);
    if (m_cabecera.superaRiesgo)
        avisar(QStringLiteral("El cliente ha superado el límite de riesgo, no podrá confirmar el documento"));
}

std::optional<Currency> ClienteVenta::saldoDe(const Cliente &cliente, const DocumentoCliente &documento, QString &cuenta)
{
    // The customer's own account is used first; if it is empty, the account is derived from the
    // company's customer account and the customer code.
    cuenta = cliente.cuentaContable();
    if (cuenta.isEmpty())
        cuenta = m_saldos.CuentaCliente(m_empresa.CuentaClientes(), cliente.codigo);
    const std::optional<SaldoCuenta> saldo = m_saldos.Saldo(cuenta, documento.fecha.year());
    if (!saldo) {
        m_dialogos.critical(m_saldos.ultimoError(), atencion);
        return std::nullopt;
    }
    // Adds pending risk, the year's balance and pending entries; for example, 100 + 250 + 50 gives
    // 400, which superaRiesgo compares against the limit.
    return cliente.riesgoPendiente + saldo->saldoEjercicio + saldo->pendiente;
}

void ClienteVenta::aplicarAgente(const Cliente &cliente)
{
    m_cabecera.agente = cliente.vendedor;
    clsAgentes agentes(m_sesion.Conexion, m_empresa);
    // Seller 0 means no agent and skips the load. A seller that does not exist stays silent, while
    // other load errors are shown.
    const bool agenteValido = cliente.vendedor != 0 && agentes.Cargar(cliente.vendedor);
    if (cliente.vendedor != 0 && !agenteValido && !agentes.noExiste())
        m_dialogos.critical(agentes.ultimoError(), atencion);
    // The agent is editable when no valid agent was found, or when the company lets the assigned
    // agent be changed.
    m_cabecera.agenteEditable = !agenteValido || m_empresa.Parametro(QStringLiteral("FactExt_ModificarAgenteAsignado")).toBool();
    if (agenteValido) {
        // The commissions are set only for a valid agent and are rounded to 2 decimals; otherwise
        // they keep the struct's defaults.
        m_cabecera.comisionVenta = agentes.Datos().comisionVenta.round(2);
        m_cabecera.comisionCobro = agentes.Datos().comisionCobro.round(2);
    }
}

SerieCliente ClienteVenta::serie(const Cliente &cliente, int tipoDoc)
{
    auto parametro = [&](const char *clave) { return m_empresa.Parametro(QString::fromLatin1(clave)); };
    const bool bloqueadaFactura = parametro("FactExterna_BloqSerieFact").toBool();
    switch (tipoDoc) {
    case TipoDoc::Factura:
    case TipoDoc::FacturaExtraordinaria: {
        const bool esFactura = tipoDoc == TipoDoc::Factura;
        // The customer's own invoice series wins when it is 1 or more. It is locked only for plain
        // invoices under the company's invoice-series lock, so extraordinary invoices stay
        // editable.
        if (cliente.serieFactura >= 1)
            return {cliente.serieFactura, !(esFactura && bloqueadaFactura)};
        // A negative default becomes 0, which leaves the field empty. A lock with no default shows
        // a warning but still returns 0.
        const int defecto = std::max(parametro("FactExterna_SerieDefecto").toInt(), 0);
        if (bloqueadaFactura && defecto == 0)
            avisar(QStringLiteral("Debe especificar la serie por defecto para factura en los parámetros de Empresas."));
        return {defecto, !(esFactura && bloqueadaFactura)};
    }
    case TipoDoc::AlbaranFacturable: {
        const bool bloqueadaAlbaran = parametro("FactExterna_BloqSerieAlb").toBool();
        if (cliente.serieAlbaran >= 1)
            return {cliente.serieAlbaran, !bloqueadaAlbaran};
        const int defecto = std::max(parametro("FactExterna_SerieAlbaran").toInt(), 0);
        if (bloqueadaAlbaran && defecto == 0)
            avisar(QStringLiteral("Debe especificar la serie por defecto para albarán en los parámetros de Empresas."));
        return {defecto, !bloqueadaAlbaran};
    }
    default:
        // Other kinds use series 1, or, when the company reuses invoice series, the customer's
        // invoice series if it is positive, locked by the invoice lock.
        if (parametro("Docs_UsarSerieFactura").toBool())
            return {cliente.serieFactura > 0 ? cliente.serieFactura : 1, !bloqueadaFactura};
        return {1, true};
    }
}

bool ClienteVenta::comprobarBloqueo(const Cliente &cliente, int tipoDoc)
{
    if (!cliente.bloqueado)
        return true;
    QString texto = QStringLiteral("El cliente especificado está bloqueado.");
    if (!cliente.motivoBloqueo.isEmpty())
        texto += QStringLiteral("\nMOTIVO: ") + cliente.motivoBloqueo;
    // The blocked message is always shown; whether the customer is refused depends only on the
    // document kind.
    m_dialogos.message(texto, QStringLiteral("Zelvorin"), DialogIcon::Information);
    return Cliente::admiteBloqueado(tipoDoc);
}

bool ClienteVenta::comprobarTipoDocumento(const Cliente &cliente, int tipoDoc)
{
    const bool factura = tipoDoc == TipoDoc::Factura;
    // Thanks to short-circuiting, the sale-type rule is checked, and its message shown, only if
    // the credit rule did not refuse. Kinds other than Factura get the wording for an albarán.
    return comprobarRegla(ReglaCredito, cliente.conflictoCredito(tipoDoc),
                          factura ? QStringLiteral("El cliente es de Crédito y le está haciendo una Factura")
                                  : QStringLiteral("El cliente no tiene Crédito y le está haciendo un Albarán"))
           && comprobarRegla(ReglaTipoVenta, cliente.conflictoTipoVenta(tipoDoc),
                             factura ? QStringLiteral("Cliente con tipo de venta Albarán y le está haciendo una Factura")
                                     : QStringLiteral("Cliente con tipo de venta Factura y le está haciendo un Albarán"));
}

bool ClienteVenta::comprobarRegla(const QString &parametro, bool conflicto, const QString &texto)
{
    switch (regla(m_empresa, parametro, conflicto)) {
    case Regla::Pasa:
        return true;
    case Regla::Informa:
        informar(texto);
        return true;
    case Regla::Rechaza:
        break;
    }
    // Rechaza leaves the switch and lands here, where its text gets the refusal prefix and a final
    // full stop.
    informar(QStringLiteral("No se permite esta operación") + crlf + texto + QStringLiteral("."));
    return false;
}

// False when the picker was shown and the clerk chose no address.
bool ClienteVenta::elegirEntrega(const Cliente &cliente, const DocumentoCliente &documento)
{
    DatosEntrega propia{cliente.nif, cliente.contacto, cliente.nombre, cliente.nombreComercial, cliente.direccion,
                        TextoCp(cliente.cp), cliente.localidad, cliente.provincia, cliente.telefono, cliente.fax};
    // The customer's own data are set first, so every early return leaves them as the delivery
    // data.
    m_cabecera.entrega = propia;
    // The picker is considered only when both the customer and the document kind use delivery
    // addresses.
    if (!cliente.usaDireccionesEntrega() || !documento.usaDireccionesEntrega)
        return true;
    const std::optional<QList<DireccionCliente>> direcciones = m_clientes.DireccionesEntrega();
    if (!direcciones) {
        m_dialogos.critical(m_clientes.ultimoError(), atencion);
        // A read error returns false, which asks for focus on the customer field but does not
        // refuse the customer.
        return false;
    }
    // With no addresses, the customer's own data stand and the focus moves on.
    if (direcciones->isEmpty())
        return true;
    const std::optional<DireccionCliente> elegida = m_selector.Elegir(cliente, *direcciones);
    if (!elegida)
        return false;
    // The NIF and name stay the customer's; every other field comes from the chosen address, and
    // its notes go to observaciones.
    m_cabecera.entrega = {cliente.nif, elegida->contacto, cliente.nombre, elegida->nombreComercial, elegida->direccion,
                          TextoCp(elegida->cp), elegida->localidad, elegida->provincia, elegida->telefono, elegida->fax};
    m_cabecera.observaciones = elegida->observ;
    return true;
}

void ClienteVenta::aplicarTarifa(const Cliente &cliente, const DocumentoCliente &documento)
{
    int tarifa = documento.tarifaLista;
    // TarifaEstipulada becomes the customer's first tariff, or the company's tariff when that
    // first tariff is 0 or less; for example, tarifa1 0 with company tariff 3 loads tariff 3.
    if (tarifa == DocumentoCliente::TarifaEstipulada)
        tarifa = cliente.tarifa1 > 0 ? cliente.tarifa1 : m_empresa.Tarifa();
    // Cost pricing or PUC uses the company's decimals and a fixed label, without loading any
    // tariff.
    if (cliente.precioACosto() || tarifa == DocumentoCliente::TarifaPUC) {
        m_cabecera.decimales = m_empresa.Decimales();
        m_cabecera.etiquetaTarifa = QStringLiteral("Tarifa: COSTO");
        return;
    }
    clsTarifas tarifas(m_sesion.Conexion, m_empresa);
    // An unknown tariff leaves decimals and the label empty, so the window keeps its own values;
    // any other error is shown.
    if (tarifas.Cargar(tarifa)) {
        m_cabecera.decimales = tarifas.Datos().decimales;
        m_cabecera.etiquetaTarifa = QStringLiteral("Tarifa: ") + tarifas.Datos().nombre;
    } else if (!tarifas.noExiste()) {
        m_dialogos.critical(tarifas.ultimoError(), atencion);
    }
}

void ClienteVenta::informar(const QString &texto)
{
    m_dialogos.message(texto, atencion, DialogIcon::Information);
}

void ClienteVenta::avisar(const QString &texto)
{
    m_dialogos.message(texto, atencion, DialogIcon::Warning);
}
