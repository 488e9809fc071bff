#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"

#include <QString>

class clsEmpresa;

// A sales series.
struct Serie
{
    int codigo = 0;
    QString nombre;
    int tipoImpuesto = 1;      // the series' tax class, 1 or 2
    int empresaContable = 0;   // as stored; 0 = the company's own
    bool bloqueada = false;

    int empresaContableDe(int empresa) const { return empresaContable < 1 ? empresa : empresaContable; }
};

// The series component: loads a series of the company.
class clsSeries : public FichaCatalogo<Serie>
{
public:
    clsSeries(Connection conexion, const clsEmpresa &empresa);
    bool Cargar(int codigo);

private:
    std::optional<Serie> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
