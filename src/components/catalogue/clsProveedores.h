#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"

#include <QString>

class clsEmpresa;

// A supplier as receipts use it.
struct Proveedor
{
    int codigo = 0;
    QString nombre, nombreComercial, nif, direccion;
    int cp = 0;
    QString localidad, provincia, pais, telefono, fax, email, contacto;
    bool usarPendRecibirPedidos = false;
    bool bloqueado = false;
    QString motivoBloqueo;
    int tipoDoc = 1;
    bool territorioIva = false;
    QString ctaProveedor;
    int cambioPvp = 0;
    int formaPago = 0;
    int divisa = 0;

    // Its documents reach the accounting (document kinds 1 and 2).
    bool contabiliza() const { return tipoDoc == 1 || tipoDoc == 2; }
    // Receipts propose new sales prices unless the supplier's setting is 1 or 3.
    bool proponePvp() const { return cambioPvp != 1 && cambioPvp != 3; }
};

// The supplier component: loads a supplier of the suppliers company.
class clsProveedores : public FichaCatalogo<Proveedor>
{
public:
    clsProveedores(Connection conexion, const clsEmpresa &empresa);
    bool Cargar(int codigo);

private:
    std::optional<Proveedor> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
