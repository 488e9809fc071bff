#pragma once

#include "platform/database/Connection.h"

#include <QString>

#include <optional>

class clsEmpresa;

// The warehouse of a receipt as the header and its lines need it.
struct DatosAlmacenEntrada
{
    int codigo = 0;
    QString nombre;
    bool bloqueado = false;
    bool iva = false;              // keeps IVA; IGIC otherwise
    int tarifa = 0;
    int tarifaPromocion = 0;
    int almacenConvenio = 0;       // whose supplier agreements apply; 0: its own
    bool textoConvenio = false;    // which of the agreement's two texts the receipt takes
    bool controlCaducidad = false;
};

class AlmacenEntrada
{
public:
    AlmacenEntrada(Connection conexion, const clsEmpresa &empresa);

    // Nothing for a warehouse the company does not have.
    std::optional<DatosAlmacenEntrada> Cargar(int almacen) const;

    // What the header says of a blocked warehouse; empty for one that takes receipts.
    static QString AvisoBloqueo(const DatosAlmacenEntrada &almacen);
    // The tax the warehouse keeps, as the header shows it.
    static QString Impuesto(const DatosAlmacenEntrada &almacen);

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
