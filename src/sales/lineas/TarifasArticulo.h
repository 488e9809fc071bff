#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QList>
#include <QString>

#include <optional>

class clsEmpresa;

// What the tariff picker lists for an article: each tariff the user may see with the article's
// price in it, that price with IGIC and with IVA, and the theoretical cost of the supplier's tariff.
class TarifasArticulo
{
public:
    static constexpr int SinColor = 0;
    static constexpr int Blanco = 16777215;

    struct Fila
    {
        int tarifa = 0;
        QString nombre;
        int decimales = 2;
        Currency pvp;
        Currency pvpIgic;
        Currency pvpIva;
        int color = SinColor;   // the tariff's colour, for a row with a price; SinColor: none

        bool operator==(const Fila &) const = default;
    };

    struct Lista
    {
        QList<Fila> filas;   // by tariff code
        // Price of the tariff "Tarifa_X_Proveedor" less the supplier's discount plus expenses;
        // none when not asked, when the parameter is unset or when that tariff has no price.
        std::optional<Currency> costoTeorico;
    };

    TarifasArticulo(Connection conexion, const clsEmpresa &empresa);

    // The user sees the tariffs of the groups they belong to; a user in no tariff group, all.
    // Nothing when the read failed (ultimoError() says why).
    std::optional<Lista> Cargar(int articulo, int usuario, bool mostrarCosto) const;
    QString ultimoError() const { return m_ultimoError; }

    // A price with a tax rate added, the tax rounded to cents.
    static Currency ConImpuesto(Currency pvp, Currency porcentaje);

private:
    std::optional<Currency> costoTeorico(int articulo, int usuario) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    mutable QString m_ultimoError;
};
