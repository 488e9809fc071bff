/*
 * Runs batch invoicing of pending delivery notes. Generar checks the criteria, then for each
 * chosen customer groups its notes, keeps those matching the invoice's tax regime and date, and
 * composes invoices one per note or one per group. Each invoice is then recorded by facturar in
 * its own transaction, which numbers, posts, saves and adds to the series and marks its notes. A
 * failure that concerns some notes leaves them pending with a reason in Resultado.omitidas, while
 * a Parada or a database error ends the run in Resultado.error. The company's working date is the
 * invoice date for the run and is restored afterwards.
 */
#include "invoicing/GeneracionFacturas.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "invoicing/CalculoAlbaran.h"
#include "invoicing/ComprobacionFiltro.h"
#include "invoicing/FacturaResumen.h"
#include "invoicing/GrabacionFactura.h"
#include "invoicing/LineasFactura.h"
#include "invoicing/MensajesFacturacion.h"
#include "invoicing/SerieFactura.h"
#include "platform/database/DatabaseError.h"
#include "platform/types/CurrencyError.h"
#include "platform/services/Clock.h"
#include "sales/documento/CabeceraVenta.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"

#include <QSet>

#include <map>
#include <optional>

namespace {

// Notes marked per statement.
constexpr int AlbaranesPorMarca = 100;

// Defaults the constructor puts in place of links that Enlaces leaves null.
SinContabilizacion sinContabilizacion;
SinSubidaCredito sinSubida;
SinImpresion sinImpresion;

// The company's working date is the run's while it lasts.
class FechaTrabajoDeLaFacturacion
{
public:
    // The previous working date is read before the new one is set, so the destructor can restore
    // it.
    FechaTrabajoDeLaFacturacion(clsEmpresa &empresa, const QDate &fecha) : m_empresa(empresa), m_antes(empresa.FechaTrabajo())
    {
        m_empresa.setFechaTrabajo(fecha);
    }
    // Restores on every exit from the scope, returns and exceptions alike.
    ~FechaTrabajoDeLaFacturacion() { m_empresa.setFechaTrabajo(m_antes); }
    // Not copyable, so only one object restores the date.
    FechaTrabajoDeLaFacturacion(const FechaTrabajoDeLaFacturacion &) = delete;
    FechaTrabajoDeLaFacturacion &operator=(const FechaTrabajoDeLaFacturacion &) = delete;

private:
    clsEmpresa &m_empresa;
    QDate m_antes;
};

// A refusal that ends the run without being a database error.
struct Parada
{
    // Thrown inside Generar and caught at its end, where the message becomes the run's error.
    QString mensaje;
};

// One reference per note, in the notes' order.
QStringList referencias(const QList<AlbaranFacturacion> &albaranes)
{
    QStringList textos;
    for (const AlbaranFacturacion &albaran : albaranes)
        textos << LineasFactura::Referencia(albaran);
    return textos;
}

bool creditoCentralizado(const clsEmpresa &empresa)
{
    const int modo = empresa.Parametro(QStringLiteral("Clientes_UsarCreditoCentralizado")).toInt();
    // Modes 1 and 2 use centralized credit; any other value does not.
    return modo == 1 || modo == 2;
}

} // namespace

// m_contabiliza and m_subeCredito keep the links exactly as given, before the defaults replace
// nulls, so Comprobar can tell whether a real posting or credit link was supplied.
GeneracionFacturas::GeneracionFacturas(Connection conexion, Connection contabilidad, clsEmpresa &empresa, int usuario,
                                       const Clock &reloj, Enlaces enlaces)
    : m_conexion(std::move(conexion)), m_contabilidad(std::move(contabilidad)), m_empresa(empresa), m_usuario(usuario),
      m_reloj(reloj), m_enlaces(enlaces), m_contabiliza(enlaces.contabilidad), m_subeCredito(enlaces.credito)
{
    if (!m_enlaces.contabilidad)
        m_enlaces.contabilidad = &sinContabilizacion;
    if (!m_enlaces.credito)
        m_enlaces.credito = &sinSubida;
    if (!m_enlaces.impresion)
        m_enlaces.impresion = &sinImpresion;
}

// Empty when the year is open; otherwise the message that leaves the invoice's notes pending.
QString GeneracionFacturas::comprobarEjercicio(int anio) const
{
    const auto aviso = ComprobacionFiltro(m_conexion, m_empresa, m_reloj.today()).Ejercicio(anio);
    return aviso ? aviso->mensaje : QString();
}

bool GeneracionFacturas::fechaDelAlbaran(const ClienteFacturacion &cliente) const
{
    // Only invoices of one note each can take that note's date, and only with the company
    // parameter set.
    return cliente.tipoImpresion == LineasFactura::UnaPorAlbaran && m_empresa.Parametro(QStringLiteral("FactRes_FAlb_FFact")).toBool();
}

QString GeneracionFacturas::Comprobar(const CriteriosFacturacion &criterios) const
{
    // The batch window's rules hold for every caller, the window's and the command line's.
    if (const auto aviso = ComprobacionFiltro(m_conexion, m_empresa, m_reloj.today()).Comprobar(criterios))
        return aviso->mensaje;
    // With accounting type 1 a run needs a real posting link; the default one posts nothing.
    if (!m_contabiliza && m_empresa.Parametro(QStringLiteral("Tipo_Contabilidad")).toInt() == 1)
        return MensajesFacturacion::ContabilidadNoDisponible;
    if (creditoCentralizado(m_empresa) && !m_subeCredito)
        return MensajesFacturacion::CreditoNoDisponible;
    // Centralized credit also needs the target warehouse to have a nonzero WebApiId.
    if (creditoCentralizado(m_empresa)) {
        const QVariant id = m_conexion.scalar(QStringLiteral("SELECT WebApiId FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                              {m_empresa.Codigo(), criterios.almacen});
        if (id.isNull() || id.toLongLong() == 0)
            return MensajesFacturacion::AlmacenSinId;
    }
    return {};
}

QList<ClienteFacturacion> GeneracionFacturas::Clientes(const CriteriosFacturacion &criterios) const
{
    // The customers that have notes matching the criteria, as the selection reads them.
    return SeleccionAlbaranes(m_conexion, m_empresa, criterios).Clientes();
}

int GeneracionFacturas::albaranesPendientes(const CriteriosFacturacion &criterios, const QList<ClienteFacturacion> &clientes) const
{
    QSet<int> elegidos;
    for (const ClienteFacturacion &cliente : clientes)
        elegidos.insert(cliente.cliente);
    int albaranes = 0;
    for (const SeleccionAlbaranes::Recuento &recuento : SeleccionAlbaranes(m_conexion, m_empresa, criterios).Recuentos())
        if (elegidos.contains(recuento.cliente))
            albaranes += recuento.albaranes;
    return albaranes;
}

GeneracionFacturas::Resultado GeneracionFacturas::Generar(const CriteriosFacturacion &criterios,
                                                          const QList<ClienteFacturacion> &clientes, const Progreso &progreso,
                                                          const Grabada &grabada)
{
    Resultado resultado;
    // Set before the try, so the working date is restored after an error too.
    const FechaTrabajoDeLaFacturacion fechaTrabajo(m_empresa, criterios.fechaFactura);
    // The run advances note by note, each counted once it is invoiced or left pending.
    Avance avance;
    // Publishes progress and answers whether to go on; without a callback the run never stops
    // here.
    const auto seguir = [&](int cliente) {
        avance.cliente = cliente;
        avance.facturas = int(resultado.facturas.size());
        return !progreso || progreso(avance);
    };
    try {
        // The run's own checks hold for every caller, the window's and the command line's.
        if (const QString problema = Comprobar(criterios); !problema.isEmpty())
            throw Parada{problema};
        const std::optional<SerieFactura::Datos> serie = SerieFactura(m_conexion, m_empresa.Codigo()).Comprobar(criterios.serie);
        if (!serie)
            throw Parada{MensajesFacturacion::SerieNoValida};
        // The count costs an extra query, so it is made only when someone watches progress.
        if (progreso)
            avance.albaranes = albaranesPendientes(criterios, clientes);
        const bool declaraIgic = m_empresa.Parametro(QStringLiteral("DeclaraIgic")).toBool();
        const SeleccionAlbaranes seleccion(m_conexion, m_empresa, criterios);
        // Caches each fiscal year's check; the invoice date's year is seeded as open, since
        // Comprobar has just checked it.
        std::map<int, QString> ejercicios{{criterios.fechaFactura.year(), QString()}};

        for (const ClienteFacturacion &cliente : clientes) {
            // Cancelling before a customer leaves all remaining customers untouched.
            if (!seguir(cliente.cliente)) {
                resultado.cancelada = true;
                break;
            }
            // Skipped notes count as done, so the progress still reaches its total.
            const auto omitir = [&](const QStringList &albaranes, const QString &motivo) {
                resultado.omitidas.append({cliente.cliente, albaranes, motivo});
                avance.albaranesHechos += int(albaranes.size());
            };
            // The invoices of one customer, in order; a date out of order with the series leaves
            // the customer's remaining notes pending, and so do notes whose amounts overflow what an
            // invoice can hold.
            QList<FacturaResumen> facturas;
            const auto fueraDeRango = [&](const QStringList &albaranes, const CurrencyError &error) {
                omitir(albaranes, MensajesFacturacion::ImporteFueraDeRango(error.message()));
            };
            // Notes are split per payment form only when the criteria ask for it.
            for (const SeleccionAlbaranes::Grupo &grupo : SeleccionAlbaranes::Grupos(seleccion.Albaranes(cliente.cliente), criterios.agruparPorFormaPago)) {
                // Each group gets its regime from the IGIC declaration, the series' tax type, the
                // customer's territory and the group's tax model.
                const int tratamiento = RegimenImpuesto::Calcular_Regimen_Impuesto(declaraIgic, serie->tipoImpuesto,
                                                                                   cliente.territorioIva, grupo.modeloImpuesto);
                // An invoice never changes its notes' money: a note stored under another regime stays out.
                // Nor is it dated before any of its notes: a note after the invoice date waits for a
                // later run, unless its invoice takes its own date.
                QList<AlbaranFacturacion> admitidos;
                QList<AlbaranFacturacion> posteriores;
                for (const AlbaranFacturacion &albaran : grupo.albaranes) {
                    // Such a note is named alone, with both regimes' descriptions.
                    if (albaran.tratamiento != tratamiento)
                        omitir({LineasFactura::Referencia(albaran)},
                               MensajesFacturacion::RegimenDistinto(RegimenImpuesto::Descripcion(albaran.tratamiento),
                                                                    RegimenImpuesto::Descripcion(tratamiento)));
                    else if (albaran.fecha > criterios.fechaFactura && !fechaDelAlbaran(cliente))
                        posteriores << albaran;
                    else
                        admitidos << albaran;
                }
                // Notes after the invoice date are named together under one message.
                if (!posteriores.isEmpty())
                    omitir(referencias(posteriores), MensajesFacturacion::PosterioresAFactura);
                // An amount overflow while composing leaves only those notes pending; the group's
                // other invoices go on.
                const auto componerONombrar = [&](const QList<AlbaranFacturacion> &albaranes, bool unaPorAlbaran) {
                    try {
                        facturas << componer(criterios, cliente, albaranes, grupo.formaPago, tratamiento, unaPorAlbaran);
                    } catch (const CurrencyError &error) {
                        fueraDeRango(referencias(albaranes), error);
                    }
                };
                // One invoice per admitted note, or one for all of them; an empty group composes
                // nothing, so componer always gets at least one note.
                if (cliente.tipoImpresion == LineasFactura::UnaPorAlbaran) {
                    for (const AlbaranFacturacion &albaran : admitidos)
                        componerONombrar({albaran}, true);
                } else if (!admitidos.isEmpty()) {
                    componerONombrar(admitidos, false);
                }
            }
            // Second phase: invoices are recorded in the order composed, since the series numbers
            // them by date.
            for (qsizetype f = 0; f < facturas.size(); ++f) {
                FacturaResumen &factura = facturas[f];
                QStringList albaranes = referencias(factura.albaranes);
                auto ejercicio = ejercicios.find(factura.ejercicio);
                // When invoices take their notes' dates, their years can differ from the invoice
                // date's and are checked once each.
                if (ejercicio == ejercicios.end())
                    ejercicio = ejercicios.emplace(factura.ejercicio, comprobarEjercicio(factura.ejercicio)).first;
                if (!ejercicio->second.isEmpty()) {
                    // A missing or closed year skips only this invoice; the customer's next one is
                    // still tried.
                    omitir(albaranes, ejercicio->second);
                    continue;
                }
                Facturada facturada = Facturada::Si;
                try {
                    // Amounts that overflow while saving leave this invoice's notes pending and
                    // move on to the next.
                    facturada = facturar(factura);
                } catch (const CurrencyError &error) {
                    fueraDeRango(albaranes, error);
                    continue;
                }
                if (facturada == Facturada::AlbaranCambiado) {
                    omitir(albaranes, MensajesFacturacion::AlbaranCambiado);
                    continue;
                }
                if (facturada == Facturada::FechaNoCorrelativa) {
                    // A date the series refuses takes this invoice and every later one of the
                    // customer pending under one message, e.g. three invoices failing at the
                    // second leave the notes of the second and third; the run moves on to the next
                    // customer.
                    for (qsizetype resto = f + 1; resto < facturas.size(); ++resto)
                        albaranes += referencias(facturas.at(resto).albaranes);
                    omitir(albaranes, GrabacionDocumento::Mensaje(CodigoGrabacion::FechaNoCorrelativa));
                    break;
                }
                // Recorded only once facturar has committed.
                resultado.facturas.append({factura.ejercicio, factura.serie, factura.numero, cliente.cliente, cliente.nombre,
                                           int(factura.albaranes.size()), int(factura.lineas.size()), factura.total});
                resultado.albaranes += int(factura.albaranes.size());
                resultado.importe += factura.total;
                avance.albaranesHechos += int(factura.albaranes.size());
                if (grabada)
                    grabada(resultado.facturas.constLast());
                // A mask of 0 prints nothing; a print that fails keeps the invoice and marks it
                // unprinted.
                if (criterios.mascaraCopias > 0 && !m_enlaces.impresion->Imprimir(factura, criterios.mascaraCopias))
                    resultado.facturas.last().impresa = false;
                // Cancelling after an invoice returns at once; what was committed stays in the
                // result.
                if (!seguir(cliente.cliente)) {
                    resultado.cancelada = true;
                    return resultado;
                }
            }
        }
    } catch (const Parada &parada) {
        // Invoices committed before the error stay listed in resultado.facturas.
        resultado.error = parada.mensaje;
    } catch (const DatabaseError &error) {
        resultado.error = QString::fromUtf8(error.what());
    }
    return resultado;
}

QString GeneracionFacturas::Omitida::Texto() const
{
    // The pending-notes message for one customer, its notes and the reason.
    return MensajesFacturacion::AlbaranesPendientes(cliente, albaranes, motivo);
}

QList<GeneracionFacturas::Hecha> GeneracionFacturas::Resultado::SinImprimir() const
{
    QList<Hecha> sinImprimir;
    for (const Hecha &f : facturas)
        if (!f.impresa)
            sinImprimir << f;
    return sinImprimir;
}

QStringList GeneracionFacturas::Resultado::Avisos() const
{
    QStringList avisos;
    for (const Omitida &omitida : omitidas)
        avisos << omitida.Texto();
    for (const Hecha &f : SinImprimir())
        avisos << MensajesFacturacion::SinImprimir(f.ejercicio, f.serie, f.numero);
    return avisos;
}

QStringList GeneracionFacturas::Resultado::Resumen() const
{
    QStringList lineas;
    for (const Hecha &f : facturas)
        lineas << MensajesFacturacion::Factura(f.ejercicio, f.serie, f.numero, f.cliente, f.albaranes,
                                               clsUtilidades::FormatoNumero(QVariant::fromValue(f.total), 2));
    return lineas + Avisos();
}

// The notes come by value because Calcular_Albaran writes their line amounts and percents; callers
// pass at least one note, since front() is read unchecked.
FacturaResumen GeneracionFacturas::componer(const CriteriosFacturacion &criterios, const ClienteFacturacion &cliente,
                                            QList<AlbaranFacturacion> albaranes, int formaPago, int tratamiento,
                                            bool unaPorAlbaran) const
{
    FacturaResumen f;
    f.serie = criterios.serie;
    // An invoice that takes a note's date holds only that note, so the first note is the one.
    f.fecha = fechaDelAlbaran(cliente) ? albaranes.front().fecha : criterios.fechaFactura;
    f.ejercicio = f.fecha.year();
    f.almacen = criterios.almacen;
    f.cliente = cliente;
    // A negative payment form means the group has none, and the customer's default is used.
    f.formaPago = formaPago >= 0 ? formaPago : cliente.codFPago;
    f.modeloImpuesto = albaranes.front().modeloImpuesto;
    f.tratamiento = tratamiento;
    // The notes share the invoice's regime; its detail is the first note's.
    f.inversionSujetoPasivo = albaranes.front().inversionSujetoPasivo;
    f.causaExenta = albaranes.front().causaExenta;

    CalculoAlbaran::PorTipo acumulado;
    for (AlbaranFacturacion &albaran : albaranes) {
        f.portes += albaran.importePortes;
        f.costo += albaran.importeCosto;
        f.comisionVenta += albaran.comisionVenta;
        f.comisionCobro += albaran.comisionCobro;
        f.raee += albaran.raee;
        f.ecoraee += albaran.ecoraee;
        // Only the accumulator and the note's worked-out line fields are used; the returned base
        // and tax are not.
        CalculoAlbaran::Calcular_Albaran(albaran, tratamiento, acumulado);
    }
    // The invoice's base is the sum of the bases it writes, so base, taxes and total agree.
    f.tipos = CalculoAlbaran::ImpuestosEscritos(acumulado, tratamiento);
    for (const CalculoAlbaran::Tipo &tipo : f.tipos) {
        f.importeB += tipo.base;
        f.impuestos += tipo.cuota;
    }
    // Shipping is added on top of the written bases and quotas.
    f.total = f.importeB + f.impuestos + f.portes;
    f.ajustes = LineasFactura::Ajustes(cliente.tipoImpresion, albaranes);
    // One note keeps its discounts as typed, percent or amount.
    if (unaPorAlbaran) {
        const AlbaranFacturacion &albaran = albaranes.front();
        f.dto1 = albaran.dto1;
        f.tDto1 = albaran.tDto1;
        f.dto2 = albaran.dto2;
        f.tDto2 = albaran.tDto2;
        f.gdf = albaran.gdf;
        f.tGdf = albaran.tGdf;
        f.observ = albaran.observ2;
    } else {
        // Several notes have no single percent: their amounts added up.
        f.dto1 = f.ajustes.descuento1;
        f.dto2 = f.ajustes.descuento2;
        f.gdf = f.ajustes.gastos;
        f.tDto1 = f.tDto2 = f.tGdf = CabeceraVenta::Importe;
    }
    // Composed after Calcular_Albaran, so the line amounts are already filled in.
    f.lineas = LineasFactura::Componer(cliente.tipoImpresion, albaranes);
    // Moved only after the last use of the notes above.
    f.albaranes = std::move(albaranes);
    return f;
}

GeneracionFacturas::Facturada GeneracionFacturas::facturar(FacturaResumen &factura) const
{
    // Due dates are handed to accounting before any transaction is opened.
    if (m_empresa.IntegracionContable() == 1)
        m_enlaces.contabilidad->Vencimientos(factura, m_contabilidad);
    // The main and the accounting data share one session, so one transaction holds both; a
    // separate accounting session gets its own, committed just before the main one.
    Transaction transaccion = m_conexion.transaction();
    std::optional<Transaction> contable;
    // Only a separate open accounting session gets its own transaction.
    if (m_contabilidad.isOpen() && m_contabilidad.session() != m_conexion.session())
        contable.emplace(m_contabilidad.transaction());
    // No number means the date would break the series' order; the function returns before either
    // commit.
    const std::optional<int> numero
        = NumeracionDocumentos(m_conexion).Siguiente(m_empresa.Codigo(), factura.serie, TipoDoc::Factura, factura.fecha);
    if (!numero)
        return Facturada::FechaNoCorrelativa;
    factura.numero = *numero;
    // Only an invoice with a nonzero base plus taxes under accounting type 1 is posted; otherwise
    // asiento stays 0.
    if (!(factura.importeB + factura.impuestos).isZero() && m_empresa.Parametro(QStringLiteral("Tipo_Contabilidad")).toInt() == 1)
        factura.asiento = m_enlaces.contabilidad->Contabilizar(factura, m_contabilidad);
    GrabacionFactura(m_conexion, m_empresa.Codigo(), m_usuario).Grabar_Factura(factura, m_reloj.now());
    SerieFactura(m_conexion, m_empresa.Codigo()).Acumular(factura.serie, factura.ejercicio, factura.total);
    // Fewer marked notes than invoiced means one changed, was invoiced or was blocked since it was
    // read.
    if (marcar(factura) != factura.albaranes.size())
        return Facturada::AlbaranCambiado;   // the transaction rolls back: the number goes back too
    // The credit upload happens inside the transaction, before either commit.
    if (creditoCentralizado(m_empresa))
        m_enlaces.credito->Subir(factura);
    // Accounting commits first, so the main commit comes last.
    if (contable)
        contable->commit();
    transaccion.commit();
    return Facturada::Si;
}

int GeneracionFacturas::marcar(const FacturaResumen &factura) const
{
    // Each note by its exact key, and only while it is still what was invoiced: pending, with the
    // customer, payment form, tax model and total it was read with.
    int marcados = 0;
    // Notes are marked in statements of up to AlbaranesPorMarca keys, e.g. 250 notes take three
    // statements of 100, 100 and 50.
    for (qsizetype desde = 0; desde < factura.albaranes.size(); desde += AlbaranesPorMarca) {
        QStringList claves;
        // The three SET values and the company come first; each key then adds eight values in its
        // clause's order.
        QVariantList valores{factura.ejercicio, factura.serie, factura.numero, m_empresa.Codigo()};
        for (qsizetype n = desde; n < std::min<qsizetype>(desde + AlbaranesPorMarca, factura.albaranes.size()); ++n) {
            const AlbaranFacturacion &a = factura.albaranes.at(n);
            claves << QStringLiteral("(Cod_Ejercicio = ? AND Serie = ? AND Codigo = ? AND TipoDoc = ? AND Cliente = ?"
                                     " AND FormaPago = ? AND Modelo_Impuesto = ? AND Total = ?)");
            valores << a.ejercicio << a.serie << a.codigo << a.tipoDoc << a.cliente << a.formaPago << a.modeloImpuesto
                    << QVariant::fromValue(a.total);
        }
        // Factura_Codigo = 0 and NoFacturar = 0 keep already invoiced or blocked notes from being
        // counted.
        marcados += m_conexion.execute(QStringLiteral("UPDATE Albaranes_F SET Factura_Ejercicio = ?, Factura_Serie = ?, Factura_Codigo = ?"
                                                      " WHERE Cod_Empresa = ? AND Factura_Codigo = 0 AND NoFacturar = 0 AND (%1)")
                                           .arg(claves.join(QStringLiteral(" OR "))),
                                       valores);
    }
    // The rows updated over all statements, which facturar compares with the note count.
    return marcados;
}
