#pragma once

#include "invoicing/ClienteFacturacion.h"
#include "invoicing/ContabilizacionFacturas.h"
#include "invoicing/CriteriosFacturacion.h"
#include "invoicing/ImpresionFacturas.h"
#include "invoicing/SeleccionAlbaranes.h"
#include "invoicing/SubidaCredito.h"
#include "platform/database/Connection.h"

#include <QStringList>

#include <functional>

class Clock;
class clsEmpresa;
struct FacturaResumen;

// Where a batch run posts, uploads and prints its invoices.
struct EnlacesFacturacion
{
    ContabilizacionFacturas *contabilidad = nullptr;   // none: no posting
    SubidaCredito *credito = nullptr;                  // none: no upload
    ImpresionFacturas *impresion = nullptr;            // none: printing off
};

// The definitive batch run: one invoice per group of pending notes (or per note, by the
// customer's layout), each whole or absent.
//
// An invoice is worked out (with its due dates) before its transaction; inside it, in one
// transaction that covers the main and the accounting data, it takes its number, is posted,
// written, added to its series' year, marks its notes by their exact keys and is uploaded; it is
// printed after the commit. A
// note that changed, was kept out or was invoiced elsewhere since it was read leaves the marking
// short of rows: that invoice rolls back and the run goes on with the next. A database error
// stops the run; invoices committed before it stay, and a new run with the same criteria goes on
// with the notes still pending.
class GeneracionFacturas
{
public:
    using Enlaces = EnlacesFacturacion;

    struct Hecha
    {
        int ejercicio = 0;
        int serie = 0;
        int numero = 0;
        int cliente = 0;
        QString nombre;   // the invoice-to customer's
        int albaranes = 0;
        int lineas = 0;
        Currency total;
        bool impresa = true;   // false: stored, but printing it failed

        bool operator==(const Hecha &) const = default;
    };

    // Notes of a customer left pending, and why: changed meanwhile, stored with another tax regime
    // than the invoice's, dated after the invoice, in a closed year or out of order with the
    // series, or with amounts no invoice can hold.
    struct Omitida
    {
        int cliente = 0;
        QStringList albaranes;   // their references, as the invoice would head them
        QString motivo;

        // The whole warning in one sentence.
        QString Texto() const;
        bool operator==(const Omitida &) const = default;
    };

    struct Avance
    {
        int cliente = 0;           // the customer being invoiced
        int albaranesHechos = 0;   // notes invoiced or left pending so far
        int albaranes = 0;         // the pending notes of the chosen customers when the run began
        int facturas = 0;          // invoices stored so far
    };
    // Told before each customer and after each invoice; answering false stops the run there.
    using Progreso = std::function<bool(const Avance &)>;
    // Told of each invoice as soon as it is committed, before it is printed: what a killed run
    // has stored is known as far as it got.
    using Grabada = std::function<void(const Hecha &)>;

    struct Resultado
    {
        QList<Hecha> facturas;
        QList<Omitida> omitidas;
        int albaranes = 0;
        Currency importe;
        QString error;             // the run stopped on it
        bool cancelada = false;

        bool correcto() const { return error.isEmpty(); }
        // The invoices stored but not printed.
        QList<Hecha> SinImprimir() const;
        // Everything chosen was invoiced and printed: only then does the run end in success.
        bool completa() const { return correcto() && !cancelada && omitidas.isEmpty() && SinImprimir().isEmpty(); }
        // One warning per omission, then one per invoice left unprinted.
        QStringList Avisos() const;
        // What the run did, invoice by invoice, and what it left out or did not print.
        QStringList Resumen() const;
    };

    GeneracionFacturas(Connection conexion, Connection contabilidad, clsEmpresa &empresa, int usuario, const Clock &reloj,
                       Enlaces enlaces = {});

    // Whether the run can start: the checks of the batch window (ComprobacionFiltro: invoice date,
    // fiscal year, notes' range, warehouse, series), then a company that posts its invoices or
    // uploads them to the credit server has those links and, with centralized credit, the
    // warehouse has its identity. The message when not.
    QString Comprobar(const CriteriosFacturacion &criterios) const;
    QList<ClienteFacturacion> Clientes(const CriteriosFacturacion &criterios) const;
    // Invoices the customers' pending notes. The company's working date is the invoices' date
    // during the run and its own again afterwards, whatever happens. No invoice is dated before a
    // note it holds: notes dated after an invoice's date stay pending, named.
    Resultado Generar(const CriteriosFacturacion &criterios, const QList<ClienteFacturacion> &clientes,
                      const Progreso &progreso = {}, const Grabada &grabada = {});

private:
    enum class Facturada { Si, AlbaranCambiado, FechaNoCorrelativa };

    FacturaResumen componer(const CriteriosFacturacion &criterios, const ClienteFacturacion &cliente,
                            QList<AlbaranFacturacion> albaranes, int formaPago, int tratamiento, bool unaPorAlbaran) const;
    // Stores the invoice in its transaction; anything but Si leaves nothing behind.
    Facturada facturar(FacturaResumen &factura) const;
    // Why no invoice can be dated in anio, empty when one can.
    QString comprobarEjercicio(int anio) const;
    // The pending notes of the chosen customers, counted in one statement.
    int albaranesPendientes(const CriteriosFacturacion &criterios, const QList<ClienteFacturacion> &clientes) const;
    // Each invoice of one note takes the note's own date.
    bool fechaDelAlbaran(const ClienteFacturacion &cliente) const;
    int marcar(const FacturaResumen &factura) const;

    Connection m_conexion;
    Connection m_contabilidad;
    clsEmpresa &m_empresa;
    int m_usuario;
    const Clock &m_reloj;
    Enlaces m_enlaces;
    // A posting or an upload that does nothing would report invoices as posted or sent.
    bool m_contabiliza;
    bool m_subeCredito;
};
