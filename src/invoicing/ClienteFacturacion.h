#pragma once

#include <QString>

#include <array>

// An invoice-to customer of a batch run, as the selection reads it.
struct ClienteFacturacion
{
    int cliente = 0;
    QString nombre;
    QString nombreComercial;
    QString direccion;
    int cp = 0;
    QString localidad;
    QString provincia;
    QString pais;
    QString telefono;
    QString fax;
    QString nif;
    int tipoImpresion = 0;   // invoice layout, LineasFactura
    QString ctaCliente;
    QString ctaVentas;
    int tipoCliente = 0;
    int vendedor = 0;
    int cobrador = 0;
    bool intraCom = false;
    int padre = 0;
    int codFPago = 0;
    bool territorioIva = false;
    int copiasFactura = 1;
    std::array<int, 10> cadena{};

    bool operator==(const ClienteFacturacion &) const = default;
};
