#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QString>

// Where the goods of a document go.
struct DireccionEntrega
{
    QString nombre;
    QString nombreComercial;
    QString direccion;
    QString cp;
    QString localidad;
    QString provincia;
    QString telefono;
    QString fax;
    QString contacto;
    QString observ;
    QString nif;

    bool operator==(const DireccionEntrega &) const = default;
};

// The header of a sales document as the sales window shows it.
struct CabeceraVenta
{
    // Kinds of header discount, expenses and carriage value.
    static constexpr int Porcentaje = 0;
    static constexpr int Importe = 1;
    // Carriage terms, as the carriage list orders them.
    static constexpr int Pagados = 0;
    static constexpr int Debidos = 1;

    int serie = 0;
    int tipo = 0;   // operation (OperacionVenta)
    QDate fecha;
    int almacen = 0;
    int almacenStock = 0;
    int cliente = 0;
    int agente = 0;
    Currency agenteComV;   // sales commission percent
    Currency agenteComC;   // collection commission percent
    int formaPago = 0;
    Currency dto1;
    int tDto1 = Porcentaje;
    Currency dto2;
    int tDto2 = Porcentaje;
    Currency gdf;          // financial expenses
    int tGdf = Porcentaje;
    int portes = Pagados;
    Currency vPortes;
    int tPortes = Porcentaje;
    int transportista = 0;
    DireccionEntrega entrega;
    QString observ;
    QString observ2;            // invoice observations
    QString observSuministro;   // supply-order observations
    int transpBultos = 0;
    double transpVolumen = 0;
    int transpPalets = 0;
    double transpPeso = 0;
    QString infoUbicacion;
    bool recogerEnAlmacen = false;
    bool devAlbaranFirmado = false;
    int pedidoCodigo = 0;
    int prefacturaCodigo = 0;
    int codIgic = -1;     // chosen tax type; -1 as stipulated
    int codTarifa = 0;    // 0 the customer's own, -1 last purchase price, else a tariff
    int decorador = 0;
    Currency importeTotalExterno;
    qint64 refCliente = 0;   // the customer's delivery-note number, or the document a credit refers to
    Currency porcIncremento;

    bool operator==(const CabeceraVenta &) const = default;
};
