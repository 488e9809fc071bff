#pragma once

#include "components/catalogue/FuentePrecio.h"
#include "components/catalogue/PrecioVenta.h"
#include "components/catalogue/clsTarifas.h"
#include "platform/database/Connection.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class clsEmpresa;

// The price look-up of sales: what an article costs a customer on a date in a tariff.
//
//  - Tariff n: the article's price and discount in tariff n.
//  - Last purchase price (-1): the warehouse's last purchase price, else the article's; no discount.
//  - Agreed prices (0): a customer priced at cost pays the cost. Otherwise the first of the
//    customer's tariffs 1 and 2 with a price for the article gives price and discount (the
//    company's default tariff when the customer has neither); then the customer's agreement in
//    force on the date, for the article or else for its family or else for everything, from the
//    highest quantity reached, replaces the price (its own, or its tariff's) and the discount.
//    PvpBase stays the tariff's price.
// Then the sources added (chain prices, size and colour prices) may replace the price.
//
// One statement per look-up; tariff names and decimals are read once and kept.
class DatosVentaArticulo
{
public:
    DatosVentaArticulo(Connection conexion, const clsEmpresa &empresa);

    // Nothing when the article does not exist (ultimoError() empty) or the read failed
    // (ultimoError() says why).
    std::optional<PrecioVenta> Consultar(const ConsultaPrecio &consulta) const;
    QString ultimoError() const { return m_ultimoError; }

    // The source stays the caller's and must outlive this look-up.
    void AgregarFuente(const FuentePrecio *fuente) { m_fuentes.append(fuente); }

private:
    std::optional<PrecioVenta> leer(const ConsultaPrecio &consulta) const;
    Tarifa tarifa(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    QList<const FuentePrecio *> m_fuentes;
    mutable QHash<int, Tarifa> m_tarifas;   // of the articles company m_empresaTarifas
    mutable int m_empresaTarifas = -1;
    mutable QString m_ultimoError;
};
