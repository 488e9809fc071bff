#pragma once

#include "platform/database/Connection.h"

#include <QString>

#include <optional>

class clsEmpresa;

// The supplier of a receipt as the header needs it, and whether the user may buy from it.
struct DatosProveedorEntrada
{
    int codigo = 0;
    QString nombre;
    bool bloqueado = false;
    QString motivoBloqueo;
    bool factura = true;          // sends invoices, not delivery notes
    bool territorioIva = false;
    QString cuenta;               // ledger account; empty: none
    int cambioPvp = 0;            // 1 or 3: no sales-price proposal on its receipts
};

class ProveedorEntrada
{
public:
    ProveedorEntrada(Connection conexion, const clsEmpresa &empresa);

    // A user in a group that lists suppliers may only take those; a user in none takes any.
    bool Permitido(int usuario, int proveedor) const;
    // Nothing for a supplier the company does not have.
    std::optional<DatosProveedorEntrada> Cargar(int proveedor) const;

    // What the header says on taking the supplier: empty when nothing.
    static QString AvisoBloqueo(const DatosProveedorEntrada &proveedor);
    QString AvisoCuenta(const DatosProveedorEntrada &proveedor) const;
    // "FACTURA" or "ALBARÁN": the document the supplier sends.
    static QString Documento(const DatosProveedorEntrada &proveedor);

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
