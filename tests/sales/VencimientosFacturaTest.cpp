/*
 * Runs the due-date code against table cases read from a JSON file under tests/data. One test
 * checks that a date is moved onto two payment days. The other splits an amount into instalments
 * for a payment form and checks each instalment's date, amount and document kind. Casos loads a
 * named array from that file, Fecha parses ISO dates out of it, and Texto turns dates back into
 * ISO strings so that a failed comparison prints readable dates.
 */
#include "sales/TablasPrecios.h"
#include "sales/impresion/VencimientosFactura.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using TablasPrecios::Importe;
using TablasPrecios::Nombre;

// The cases under clave of tests/data/sales/vencimientos/casos.json.
QJsonArray Casos(const char *clave)
{
    // These checks are EXPECTs, not ASSERTs, because gtest allows ASSERT only in functions
    // returning void. A missing file or bad JSON is recorded as a failure, and an empty array
    // comes back, so the callers' loops run no case.
    QFile archivo(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/vencimientos/casos.json"));
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(archivo.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray casos = documento.object().value(QLatin1String(clave)).toArray();
    // An absent or empty key also fails, so a test cannot pass by running no case at all.
    EXPECT_FALSE(casos.isEmpty()) << "sin " << clave;
    return casos;
}

QDate Fecha(const QJsonValue &valor)
{
    // An unparsable string yields an invalid QDate; the failure is recorded here and the invalid
    // date is still returned.
    const QDate fecha = QDate::fromString(valor.toString(), Qt::ISODate);
    EXPECT_TRUE(fecha.isValid()) << valor.toString().toStdString() << " no es una fecha";
    return fecha;
}

std::string Texto(const QDate &fecha)
{
    return fecha.toString(Qt::ISODate).toStdString();
}

TEST(VencimientosFacturaTest, LosDiasDePagoSiguenLaTabla)
{
    for (const QJsonValue &valor : Casos("ajustes")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        const QJsonArray dias = caso.value(QStringLiteral("dias")).toArray();
        // The case's dias array holds the two payment days, passed in order, and the adjusted date
        // must equal esperada.
        EXPECT_EQ(Texto(VencimientosFactura::Ajustar_Dia_Pago(Fecha(caso.value(QStringLiteral("fecha"))), dias.at(0).toInt(),
                                                               dias.at(1).toInt())),
                  Texto(Fecha(caso.value(QStringLiteral("esperada")))));
    }
}

// Each case also proves what holds for every invoice: the instalments add up to its amount,
// each carries the form's document kind, and none falls before the invoice date.
TEST(VencimientosFacturaTest, LosVencimientosSiguenLaTablaYSumanElImporte)
{
    for (const QJsonValue &valor : Casos("vencimientos")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        const QJsonObject forma = caso.value(QStringLiteral("plazos")).toObject();
        // The payment form is built from the case's plazos object, keyed by the Formas_Pago column
        // names; a missing key reads as false or 0.
        const PlazosFormaPago plazos{.generarPrev = forma.value(QStringLiteral("GenerarPrev")).toBool(),
                                     .nroVtos = forma.value(QStringLiteral("NroVtos")).toInt(),
                                     .primerVto = forma.value(QStringLiteral("PrimerVto")).toInt(),
                                     .restoVtos = forma.value(QStringLiteral("RestoVtos")).toInt(),
                                     .tipoDoc = forma.value(QStringLiteral("TipoDoc")).toInt()};
        const QJsonArray dias = caso.value(QStringLiteral("dias")).toArray();
        const Currency importe = Importe(caso, QStringLiteral("importe"));
        const QDate fecha = Fecha(caso.value(QStringLiteral("fecha")));

        const QList<VencimientosFactura::Vencimiento> vencimientos =
            VencimientosFactura::Calcular_Vencimientos(importe, fecha, plazos, dias.at(0).toInt(), dias.at(1).toInt());

        const QJsonArray esperados = caso.value(QStringLiteral("esperados")).toArray();
        // ASSERT ends the whole test here, skipping the remaining cases, because the loop below
        // indexes the calculated list by the expected count.
        ASSERT_EQ(vencimientos.size(), esperados.size());
        Currency suma;
        for (qsizetype i = 0; i < esperados.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QJsonArray esperado = esperados.at(i).toArray();
            // Each expected instalment is a pair of an ISO date and an amount text, and amounts
            // are compared as formatted text so that a mismatch prints both.
            const auto importeEsperado = Currency::parse(esperado.at(1).toString());
            ASSERT_TRUE(importeEsperado.has_value());
            EXPECT_EQ(Texto(vencimientos[i].fecha), Texto(Fecha(esperado.at(0))));
            EXPECT_EQ(vencimientos[i].importe.toString().toStdString(), importeEsperado->toString().toStdString());
            EXPECT_EQ(vencimientos[i].tipoDoc, plazos.tipoDoc);
            EXPECT_GE(vencimientos[i].fecha, fecha);
            suma += vencimientos[i].importe;
        }
        // The instalments must add up to exactly the amount as printed, so any rounding remainder
        // has to land in one of them.
        EXPECT_EQ(suma.toString().toStdString(), importe.toString().toStdString());
    }
}

}
