/*
 * Loads the golden price and tax tables from tests/data/sales/precios in the source tree, and
 * reads amounts and case names out of them. Failures to open a table, parse it or find its cases
 * are recorded as non-fatal gtest failures and the function still returns. A bad table therefore
 * yields an empty array, and the calling test carries on with nothing to loop over.
 */
#include "sales/TablasPrecios.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace TablasPrecios {

QJsonArray Casos(const QString &tabla, const QString &clave)
{
    // ZELVORIN_SOURCE_DIR is fixed at build time, so the tables are read from the source tree
    // whatever directory the tests run in.
    QFile archivo(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/precios/") + tabla + QStringLiteral(".json"));
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << tabla.toStdString();
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(archivo.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << tabla.toStdString() << ": " << error.errorString().toStdString();
    const QJsonArray casos = documento.object().value(clave).toArray();
    EXPECT_FALSE(casos.isEmpty()) << tabla.toStdString() << " sin " << clave.toStdString();
    return casos;
}

Currency Importe(const QJsonObject &objeto, const QString &clave)
{
    const QJsonValue valor = objeto.value(clave);
    if (valor.isUndefined())
        return Currency();
    // Amounts are expected as JSON strings. A numeric value gives toString() an empty text, and
    // that empty text is what reaches the parser.
    const auto importe = Currency::parse(valor.toString());
    EXPECT_TRUE(importe.has_value()) << clave.toStdString() << " no es un importe";
    // An amount that does not parse counts as 0, after the failure has been recorded.
    return importe.value_or(Currency());
}

std::string Nombre(const QJsonObject &caso)
{
    const QString nombre = caso.value(QStringLiteral("nombre")).toString();
    // A case without a nombre is named by its compact JSON text, so its trace still identifies it.
    return (nombre.isEmpty() ? QString::fromUtf8(QJsonDocument(caso).toJson(QJsonDocument::Compact)) : nombre).toStdString();
}

}
