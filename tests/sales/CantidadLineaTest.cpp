/*
 * Runs `CantidadLinea`'s calculations against the sections of one case table. "casos" checks units
 * from boxes and loose units, and "redondeo" checks rounding to whole boxes. "descuentoCantidad"
 * checks quantity discounts over a fake price look-up built from the "escalas" steps. A last test
 * feeds a look-up that fails and expects the failure passed through.
 */
#include "sales/lineas/CantidadLinea.h"
#include "sales/TablasPrecios.h"

#include <gtest/gtest.h>

namespace {

using TablasPrecios::Importe;
using TablasPrecios::Nombre;

// The one table every test reads; `casos` picks a section of it by key.
const QString Tabla = QStringLiteral("../cajas/cantidades");

QJsonArray casos(const char *clave)
{
    return TablasPrecios::Casos(Tabla, QLatin1String(clave));
}

TEST(CantidadLineaTest, QuantityFromBoxesAndLooseUnitsFollowsTheTable)
{
    for (const QJsonValue &valor : casos("casos")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // Units come from units per box, boxes, typed units and the "independientes" flag; a case
        // without "unidades" expects a refusal.
        const std::optional<Currency> unidades = CantidadLinea::Unidades(
            Importe(caso, QStringLiteral("uxCaja")), caso.value(QStringLiteral("cajas")).toInt(),
            Importe(caso, QStringLiteral("tecleadas")), caso.value(QStringLiteral("independientes")).toBool());
        if (caso.contains(QStringLiteral("unidades"))) {
            ASSERT_TRUE(unidades.has_value());
            EXPECT_EQ(unidades->toString(), Importe(caso, QStringLiteral("unidades")).toString());
        } else {
            EXPECT_FALSE(unidades.has_value()) << unidades->toString().toStdString();
        }
    }
}

TEST(CantidadLineaTest, RoundingToWholeBoxesFollowsTheTable)
{
    for (const QJsonValue &valor : casos("redondeo")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // Rounding returns both the rounded units and the box count, and each is checked against
        // the case.
        const CantidadLinea::Cajas cajas = CantidadLinea::RedondearACajas(
            Importe(caso, QStringLiteral("unidades")), Importe(caso, QStringLiteral("uxCaja")),
            caso.value(QStringLiteral("cajas")).toInt());
        EXPECT_EQ(cajas.unidades.toString(), Importe(caso, QStringLiteral("resultado")).toString());
        EXPECT_EQ(cajas.cajas, caso.value(QStringLiteral("cajasResultado")).toInt());
    }
}

// A look-up whose discount steps up with the quantity asked, as the table's scale says.
PreciosVenta::Consulta escalas()
{
    // The fake look-up always prices at 10 and never fails. Every step whose "desde" the asked
    // quantity reaches overwrites the discount, so with ascending steps the highest one reached
    // wins. For example, steps from 0 at 5 and from 10 at 8 give 8 for a quantity of 12.
    const QJsonArray tramos = casos("escalas");
    return [tramos](const ConsultaPrecio &consulta, QString &) -> std::optional<PrecioVenta> {
        PrecioVenta precio;
        precio.precio = *Currency::parse(u"10");
        for (const QJsonValue &tramo : tramos)
            if (consulta.cantidad >= Importe(tramo.toObject(), QStringLiteral("desde")))
                precio.descuento = Importe(tramo.toObject(), QStringLiteral("descuento"));
        return precio;
    };
}

TEST(CantidadLineaTest, QuantityDiscountFollowsTheTable)
{
    for (const QJsonValue &valor : casos("descuentoCantidad")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // The decorator is passed only when the case has one.
        std::optional<Currency> decorador;
        if (caso.contains(QStringLiteral("decorador")))
            decorador = Importe(caso, QStringLiteral("decorador"));
        QString error;
        const auto descuento = CantidadLinea::DescuentoPorCantidad(
            escalas(), ConsultaPrecio{.articulo = 7}, Importe(caso, QStringLiteral("unidades")),
            caso.value(QStringLiteral("modo")).toInt(), decorador, error);
        // Every case in this section expects a discount, plus whether it is locked.
        ASSERT_TRUE(descuento.has_value());
        EXPECT_EQ(descuento->porcentaje.toString(), Importe(caso, QStringLiteral("descuento")).toString());
        EXPECT_EQ(descuento->bloqueado, caso.value(QStringLiteral("bloqueado")).toBool());
    }
}

TEST(CantidadLineaTest, AFailedLookUpGivesNoDiscountAndItsError)
{
    // A look-up that writes its error and returns nothing.
    const PreciosVenta::Consulta falla = [](const ConsultaPrecio &, QString &error) -> std::optional<PrecioVenta> {
        error = QStringLiteral("sin conexión");
        return std::nullopt;
    };
    QString error;
    // A failed look-up must give no discount and leave its error text unchanged in the caller's
    // string.
    EXPECT_FALSE(CantidadLinea::DescuentoPorCantidad(falla, {}, *Currency::parse(u"5"), 0, std::nullopt, error));
    EXPECT_EQ(error, QStringLiteral("sin conexión"));
}

}
