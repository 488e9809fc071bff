#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QList>
#include <QString>

#include <array>

class clsEmpresa;

// An address a customer's goods may be delivered to, other than its own.
struct DireccionCliente
{
    int codigo = 0;
    QString contacto, nombreComercial, direccion;
    int cp = 0;
    QString localidad, provincia, telefono, fax, observ;
};

// A customer as sales documents and invoicing use it.
struct Cliente
{
    int codigo = 0;
    QString nombre, nombreComercial, nif, direccion;
    int cp = 0;
    QString localidad, provincia, pais;
    QString telefono, fax;
    QString contacto, email;
    int tipoVenta = 0;       // 0 delivery data per document, 1 delivery note, other invoice
    int tipoImpresion = 0;
    QString ctaCliente, ctaVentas;
    QString ctaClientePadre, ctaVentasPadre;   // "" without a parent
    int vendedor = 0, cobrador = 0;
    bool intraCom = false;
    int padre = 0;
    bool facturarPadre = false;
    int formaPago = 0;
    std::array<int, 2> diaPago{};
    std::array<int, 2> diaCierre{};
    int zona = 0, ruta = 0, transportista = 0;
    bool bloqueado = false;
    QString motivoBloqueo, textoAlerta;
    bool credito = false;
    int tipoNif = 0;
    int tipoImpuestoFijo = 0;
    bool territorioIva = false;
    int tipoIdentificacion = 0;
    Currency dto1, dto2, dtoProntoPago;
    int tarifa1 = 0, tarifa2 = 0;
    int modoCosto = 0;
    int portes = 0;
    int serieFactura = 0, serieAlbaran = 0;
    Currency riesgoMaximo, riesgoPendiente;
    Currency porcIncremento;
    bool requiereLotes = false, requiereCaducidad = false;
    int copias = 1, copiasFactura = 1;
    int puntos = 0;
    bool dirEntrega1 = false, dirEntrega2 = false;
    std::array<int, 10> cadNivel{};
    QString observ;

    // Customers of these kinds may be used while blocked: quotations, pro-formas and
    // extraordinary invoices (document kinds 3, 4 and 5).
    static bool admiteBloqueado(int tipoDoc) { return tipoDoc >= 3 && tipoDoc <= 5; }
    bool precioACosto() const { return modoCosto > 0; }
    bool tieneTarifas() const { return tarifa1 > 0 || tarifa2 > 0; }
    bool usaDireccionesEntrega() const { return dirEntrega1 || dirEntrega2; }
    // Length the delivery tax number may have.
    int longitudNif() const { return tipoNif == 10 ? 9 : 20; }
    // Sold on invoice (kind 1) while on credit, or on delivery note (kind 2) without credit.
    bool conflictoCredito(int tipoDoc) const { return (tipoDoc == 1 && credito) || (tipoDoc == 2 && !credito); }
    // An invoice for a delivery-note customer, or a delivery note for any other.
    bool conflictoTipoVenta(int tipoDoc) const { return (tipoDoc == 1 && tipoVenta == 1) || (tipoDoc == 2 && tipoVenta != 1); }
    bool faltaNif() const { return tipoVenta != 0 && nif.trimmed().isEmpty(); }
    // A limit of 0 means no limit.
    bool superaRiesgo(Currency saldo) const { return riesgoMaximo > Currency() && riesgoMaximo <= saldo; }
    // The ledger account invoices use: the parent's when it has one, else its own; "" when
    // neither has one (the account is then composed from the customers' root).
    QString cuentaContable() const;
    // Whose invoice this customer's delivery notes go on.
    int clienteFacturacion() const { return facturarPadre && padre > 0 ? padre : codigo; }
    // The series proposed for a document kind (1 invoice, 2 delivery note); 0 when none.
    int serieDocumento(int tipoDoc) const;
};

// The customer component: loads a customer of the customers company, with its parent's accounts
// and its telephone and fax, in one statement; lists its delivery addresses.
class clsClientes : public FichaCatalogo<Cliente>
{
public:
    clsClientes(Connection conexion, const clsEmpresa &empresa);

    bool Cargar(int codigo);
    // Delivery addresses of the loaded customer, by code; nothing when the read failed.
    std::optional<QList<DireccionCliente>> DireccionesEntrega() const;

private:
    std::optional<Cliente> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
