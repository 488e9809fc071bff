#pragma once

#include "invoicing/AlbaranFacturacion.h"
#include "invoicing/ClienteFacturacion.h"
#include "invoicing/CriteriosFacturacion.h"
#include "platform/database/Connection.h"

class clsEmpresa;

// Which delivery notes a batch run invoices and how they group into invoices.
//
// A note is pending while it is not invoiced (Factura_Codigo 0) nor kept out (NoFacturar 0). It
// is billed to its invoice-to customer: the customer itself, or its parent when it is a child
// invoiced through the parent (Facturar_Padre). An invoice gathers the pending notes of one
// invoice-to customer with one tax model and, when asked, one payment form.
class SeleccionAlbaranes
{
public:
    // The invoice-to customer of the customer row aliased `alias`.
    static QString FacturarA(const QString &alias);

    struct Grupo
    {
        int formaPago = -1;   // -1: not grouped by payment form
        int modeloImpuesto = 0;
        QList<AlbaranFacturacion> albaranes;
    };

    SeleccionAlbaranes(Connection conexion, const clsEmpresa &empresa, CriteriosFacturacion criterios);

    // The invoice-to customers with pending notes that meet the criteria, in code order, or parents
    // first when the company asks so ("FactResumen_OrdenarCliPadreHijo").
    QList<ClienteFacturacion> Clientes() const;
    // A customer's pending notes in invoice order, with their lines and taxes per rate.
    QList<AlbaranFacturacion> Albaranes(int cliente) const;
    // How many pending notes each invoice-to customer has, and what they add up to.
    struct Recuento
    {
        int cliente = 0;
        QString nombre;
        int albaranes = 0;
        Currency importeB;
        Currency total;

        bool operator==(const Recuento &) const = default;
    };
    // The customers of Clientes(), in code order, each with its pending notes counted.
    QList<Recuento> Recuentos() const;

    // The notes' invoices, in the order their first note comes.
    static QList<Grupo> Grupos(const QList<AlbaranFacturacion> &albaranes, bool porFormaPago);
    // Each parent's record followed by its children's, parents ascending; then the rest as they came.
    static QList<ClienteFacturacion> OrdenPadreHijo(const QList<ClienteFacturacion> &clientes);

private:
    // The pending notes whose customer falls in the range, as a WHERE over Albaranes_F a joined
    // to their customer c; its values are appended to `valores`.
    QString pendientesEnRango(QVariantList &valores) const;
    // The criteria on the invoice-to customer's row b, as conditions that follow a WHERE.
    QString filtroClientes(QVariantList &valores) const;
    // The customers an invoice-to customer stands for: itself and the children invoiced through it.
    QList<int> Facturados(int cliente) const;
    // The pending notes of those customers, as a WHERE over Albaranes_F a.
    QString pendientes(qsizetype clientes) const;
    QVariantList valoresPendientes(const QList<int> &clientes) const;

    Connection m_conexion;
    int m_empresa;
    int m_empresaClientes;
    int m_empresaArticulos;
    bool m_soloMismaSerie;
    bool m_ordenarPorTipo;
    bool m_padreHijo;
    bool m_cuentasPadre;
    CriteriosFacturacion m_criterios;
};
