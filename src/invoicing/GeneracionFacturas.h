#pragma once

#include "invoicing/ClienteFacturacion.h"
#include "invoicing/ContabilizacionFacturas.h"
#include "invoicing/CriteriosFacturacion.h"
#include "invoicing/ImpresionFacturas.h"
#include "invoicing/SeleccionAlbaranes.h"
#include "invoicing/SubidaCredito.h"
#include "platform/database/Connection.h"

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
// An invoice is worked out before its transaction; inside it, in one transaction that covers the
// main and the accounting data, it takes its number, is posted, written, added to its series'
// year, marks its notes by their exact keys and is uploaded; it is printed after the commit. A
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
        int albaranes = 0;
        int lineas = 0;
        Currency total;

        bool operator==(const Hecha &) const = default;
    };

    struct Avance
    {
        int cliente = 0;          // the customer being invoiced
        int clientesHechos = 0;
        int clientes = 0;
        int facturas = 0;
    };
    // Told before each customer and after each invoice; answering false stops the run there.
    using Progreso = std::function<bool(const Avance &)>;

    struct Resultado
    {
        QList<Hecha> facturas;
        QStringList omitidas;   // invoices rolled back because a note changed meanwhile
        int albaranes = 0;
        Currency importe;
        QString error;          // the run stopped on it
        bool cancelada = false;

        bool correcto() const { return error.isEmpty(); }
    };

    GeneracionFacturas(Connection conexion, Connection contabilidad, clsEmpresa &empresa, int usuario, const Clock &reloj,
                       Enlaces enlaces = {});

    // Whether the run can start: the invoices' fiscal year is open, the series can be used and,
    // with centralized credit, the warehouse has its identity. The message when not.
    QString Comprobar(const CriteriosFacturacion &criterios) const;
    QList<ClienteFacturacion> Clientes(const CriteriosFacturacion &criterios) const;
    // Invoices the customers' pending notes. The company's working date is the invoices' date
    // during the run and its own again afterwards, whatever happens.
    Resultado Generar(const CriteriosFacturacion &criterios, const QList<ClienteFacturacion> &clientes,
                      const Progreso &progreso = {});

private:
    FacturaResumen componer(const CriteriosFacturacion &criterios, const ClienteFacturacion &cliente,
                            QList<AlbaranFacturacion> albaranes, int formaPago, int tratamiento, bool unaPorAlbaran) const;
    // False, with nothing left, when a note no longer matched.
    bool facturar(FacturaResumen &factura, int mascaraCopias) const;
    int marcar(const FacturaResumen &factura) const;

    Connection m_conexion;
    Connection m_contabilidad;
    clsEmpresa &m_empresa;
    int m_usuario;
    const Clock &m_reloj;
    Enlaces m_enlaces;
};
