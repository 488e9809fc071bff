#pragma once

#include "platform/database/Connection.h"

#include <QDateTime>

struct FacturaResumen;

// Writes a numbered batch invoice: its header, its lines, its taxes per rate and its customer's
// chain, in the caller's transaction. The lines and the taxes go in one statement each (a very
// long invoice in a few), whatever their number.
class GrabacionFactura
{
public:
    GrabacionFactura(Connection conexion, int empresa, int usuario) : m_conexion(std::move(conexion)), m_empresa(empresa), m_usuario(usuario) {}

    void Grabar_Factura(const FacturaResumen &factura, const QDateTime &hora) const;

private:
    void cabecera(const FacturaResumen &factura, const QDateTime &hora) const;
    void lineas(const FacturaResumen &factura) const;
    void impuestos(const FacturaResumen &factura) const;
    void cadena(const FacturaResumen &factura) const;

    Connection m_conexion;
    int m_empresa;
    int m_usuario;
};
