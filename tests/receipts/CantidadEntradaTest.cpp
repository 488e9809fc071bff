/*
 * Table-driven tests of CantidadEntrada: each test reloads cantidades.json through tabla, walks
 * one of its arrays and labels every failure with the case's "caso" name. The first test reads
 * boxes and loose units against units per box, the second works out a line's amount, and the third
 * reads typed prices and discounts. A case with a "mensaje" expects that rejection text, and the
 * figures are checked only when the case has none.
 */
#include "receipts/lineas/CantidadEntrada.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The file is read again on each call. If it cannot be opened, the failure is recorded but the
// test carries on with an empty object, so its loop runs zero times.
QJsonObject tabla()
{
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/cantidades.json"));
    EXPECT_TRUE(datos.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(datos.readAll()).object();
}

// Reads a case's field as text and parses it into a Currency. The field must hold an amount that
// Currency::parse accepts.
Currency importe(const QJsonObject &caso, const char *campo)
{
    return *Currency::parse(caso.value(QString::fromLatin1(campo)).toString());
}

TEST(CantidadEntrada, BoxesAndLooseUnitsMakeTheLinesUnits)
{
    for (const QJsonValue &valor : tabla().value(QStringLiteral("unidades")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const auto leido = CantidadEntrada::Leer(caso.value(QStringLiteral("cajas")).toString(), caso.value(QStringLiteral("unidades")).toString(),
                                                 importe(caso, "uxc"));
        // A case without "mensaje" expects an empty message, because a missing key's value
        // converts to an empty string.
        EXPECT_EQ(leido.validacion.mensaje, caso.value(QStringLiteral("mensaje")).toString());
        if (!caso.contains(QStringLiteral("mensaje"))) {
            EXPECT_TRUE(leido.validacion.aceptada);
            EXPECT_EQ(leido.unidades, importe(caso, "total"));
            EXPECT_EQ(leido.cajas, caso.value(QStringLiteral("cajasLeidas")).toInt());
        }
    }
}

TEST(CantidadEntrada, TheLinesAmountInTheReceiptsCurrency)
{
    for (const QJsonValue &valor : tabla().value(QStringLiteral("importes")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Arguments are units, price, discount, counter-value and decimals. The result must equal
        // the case's "importe".
        EXPECT_EQ(CantidadEntrada::Importe(importe(caso, "unidades"), importe(caso, "precio"), importe(caso, "descuento"),
                                           importe(caso, "contravalor"), caso.value(QStringLiteral("decimales")).toInt()),
                  importe(caso, "importe"));
    }
}

// Price and discount as typed: the value read, or the field's message.
TEST(CantidadEntrada, PriceAndDiscountAreReadWithinTheirLimits)
{
    const QJsonObject casos = tabla();
    for (const char *campo : {"precios", "descuentos"}) {
        for (const QJsonValue &valor : casos.value(QString::fromLatin1(campo)).toArray()) {
            const QJsonObject caso = valor.toObject();
            SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
            const QString texto = caso.value(QStringLiteral("texto")).toString();
            // Only price cases pass the "grande" flag. Discounts are read from the text alone.
            const auto leido = qstrcmp(campo, "precios") == 0 ? CantidadEntrada::Precio(texto, caso.value(QStringLiteral("grande")).toBool())
                                                              : CantidadEntrada::Descuento(texto);
            EXPECT_EQ(leido.validacion.mensaje, caso.value(QStringLiteral("mensaje")).toString());
            // A field is accepted exactly when its case gives no message.
            EXPECT_EQ(leido.validacion.aceptada, !caso.contains(QStringLiteral("mensaje")));
            if (leido.validacion.aceptada) {
                EXPECT_EQ(leido.valor, importe(caso, "valor"));
            }
        }
    }
}

} // namespace
