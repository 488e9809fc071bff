#pragma once

#include "sales/cabecera/EstimadorCodigo.h"
#include "platform/database/Connection.h"

// Estimates the next number as the one after the highest stored in the kind's family for the
// company, year and series. Numbering itself is the storing component's.
class EstimadorCodigoFamilia : public EstimadorCodigo
{
public:
    // tabla: header table of the family; empty for kinds that are not stored in one.
    EstimadorCodigoFamilia(Connection conexion, int empresa, QString tabla);
    std::optional<int> Siguiente(int serie, int almacen, int ejercicio) const override;

private:
    Connection m_conexion;
    int m_empresa;
    QString m_tabla;
};
