#pragma once

#include <QString>

// A table of codes and names, and which company code keys its rows.
struct TablaCodigos
{
    enum class Ambito { Compartida, Empresa, Articulos, Clientes, Proveedores };

    QString tabla;
    Ambito ambito = Ambito::Compartida;
    QString columnaCodigo = QStringLiteral("Codigo");
    QString columnaNombre = QStringLiteral("Nombre");
    // A table that keeps the codes of several lists, and the list of this one (a tax system).
    QString columnaLista;
    int lista = 0;

    // The tables of the catalogue, as functions so that they can be used during static set-up.
    static TablaCodigos Articulos() { return {QStringLiteral("Articulos"), Ambito::Articulos, QStringLiteral("Codigo"), QStringLiteral("Descripcion")}; }
    static TablaCodigos Clientes() { return {QStringLiteral("Clientes"), Ambito::Clientes}; }
    static TablaCodigos Proveedores() { return {QStringLiteral("Proveedores"), Ambito::Proveedores}; }
    static TablaCodigos Almacenes() { return {QStringLiteral("Almacenes"), Ambito::Empresa}; }
    static TablaCodigos Series() { return {QStringLiteral("Series"), Ambito::Empresa}; }
    static TablaCodigos Agentes() { return {QStringLiteral("Agentes"), Ambito::Empresa}; }
    static TablaCodigos FormasPago() { return {QStringLiteral("Formas_Pago"), Ambito::Compartida}; }
    static TablaCodigos Transportistas() { return {QStringLiteral("Agencias_Transporte"), Ambito::Compartida}; }
    static TablaCodigos Zonas() { return {QStringLiteral("Zonas"), Ambito::Compartida}; }
    static TablaCodigos Rutas() { return {QStringLiteral("Rutas"), Ambito::Compartida}; }
    static TablaCodigos Tarifas() { return {QStringLiteral("Tarifas"), Ambito::Articulos, QStringLiteral("Cod_Tarifa")}; }
    static TablaCodigos Familias() { return {QStringLiteral("Familias_1"), Ambito::Articulos}; }
    static TablaCodigos Marcas() { return {QStringLiteral("Marcas"), Ambito::Compartida}; }
    static TablaCodigos UnidadesMedida() { return {QStringLiteral("Unidades_Medida"), Ambito::Compartida}; }
    static TablaCodigos Envases() { return {QStringLiteral("Envases"), Ambito::Compartida}; }
    // Tax types by system: 0 IGIC, 1 IVA.
    static TablaCodigos TiposImpuesto(int sistema)
    {
        return {QStringLiteral("Impuestos_Tipos"), Ambito::Compartida, QStringLiteral("Tipo"), QStringLiteral("Nombre"),
                QStringLiteral("Sistema"), sistema};
    }
};
