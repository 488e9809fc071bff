/*
 * Drives SeriesEntrada::Comprobar from a table of JSON cases for article 1005. Each case gives the
 * quantity, whether the line is a return, the serials picked, those on the receipt's other lines
 * and those in the warehouse. The check must give back exactly the case's message. A case with no
 * message key must be accepted, and its message must be empty, since reading a missing key gives
 * an empty string.
 */
#include "receipts/lineas/SeriesEntrada.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Reads one array field of a case as strings. A missing field gives an empty list, and an item
// that is not a string becomes an empty string.
QStringList lista(const QJsonObject &caso, const char *campo)
{
    QStringList textos;
    for (const QJsonValue &valor : caso.value(QString::fromLatin1(campo)).toArray())
        textos << valor.toString();
    return textos;
}

// The serials of a line as typed or picked: accepted, or the first fault said.
TEST(SeriesEntrada, TheSerialsOfALineAreCheckedAgainstTheReceiptAndTheWarehouse)
{
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/series.json"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    for (const QJsonValue &valor : QJsonDocument::fromJson(datos.readAll()).array()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const PeticionSeries peticion{.articulo = 1005,
                                      .cantidad = caso.value(QStringLiteral("cantidad")).toInt(),
                                      .devolucion = caso.value(QStringLiteral("devolucion")).toBool()};
        const Validacion validacion =
            SeriesEntrada::Comprobar(peticion, lista(caso, "elegidas"), lista(caso, "otrasLineas"), lista(caso, "enAlmacen"));
        EXPECT_EQ(validacion.mensaje, caso.value(QStringLiteral("mensaje")).toString());
        EXPECT_EQ(validacion.aceptada, !caso.contains(QStringLiteral("mensaje")));
    }
}

} // namespace
