#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QString>

class clsEmpresa;

// A sales agent and the commissions a document gives it.
struct Agente
{
    int codigo = 0;
    QString nombre;
    Currency comisionVenta;   // percent of the sale
    Currency comisionCobro;   // percent of the collection
    bool bloqueado = false;
};

// The agent component: loads an agent of the company.
class clsAgentes : public FichaCatalogo<Agente>
{
public:
    clsAgentes(Connection conexion, const clsEmpresa &empresa);
    bool Cargar(int codigo);

private:
    std::optional<Agente> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
