#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"

#include <QString>

class clsEmpresa;

// A tariff of the articles company.
struct Tarifa
{
    int codigo = 0;
    QString nombre;
    int decimales = 2;   // of its prices
    bool promocion = false;
    int almacen = 0;
    int tipoTarifa = 0;
    int tarifaRecomendada = 0, tarifaMinima = 0;
    bool redondeo05 = false;
    int colorFondo = 0;   // 0 or white: no colour of its own

    bool tieneColor() const { return colorFondo != 0 && colorFondo != 0xFFFFFF; }
};

// The tariff component: loads a tariff, for the tariff label and the decimals of prices.
class clsTarifas : public FichaCatalogo<Tarifa>
{
public:
    clsTarifas(Connection conexion, const clsEmpresa &empresa);
    bool Cargar(int codigo);

private:
    std::optional<Tarifa> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
