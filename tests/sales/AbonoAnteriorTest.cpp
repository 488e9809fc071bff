/*
 * Checks `AbonoAnterior::Buscar` against a table of cases kept with the documents they search. The
 * JSON file holds two arrays. "datos" is loaded into the database once, then each entry of "casos"
 * becomes a credit `DocumentoVenta`, with an optional key of the document it modifies. The test
 * compares what `Buscar` finds with the case's "abono" pair. The single test runs once per engine.
 */
#include "support/TestDatabase.h"
#include "platform/schema/DataLoader.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/AbonoAnterior.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Company code for every `Buscar` call, so the stored documents must belong to company 1 to be
// found.
constexpr int Empresa = 1;

using AbonoAnteriorTest = EngineTest;

// The cases of tests/data/sales/abonos/casos.json over the documents stored there.
TEST_P(AbonoAnteriorTest, AnEarlierCreditOfTheSameDocumentIsFound)
{
    // The schema must exist before `DataLoader` writes the "datos" rows into it.
    db->installSchema();
    QFile archivo(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/abonos/casos.json"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    QJsonParseError error;
    const QJsonObject tabla = QJsonDocument::fromJson(archivo.readAll(), &error).object();
    // A malformed file yields an empty object, so the test stops here with the parser's message
    // instead of loading nothing.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    DataLoader::load(db->main, db->accounting, tabla.value(QStringLiteral("datos")).toArray());

    const QJsonArray casos = tabla.value(QStringLiteral("casos")).toArray();
    // Stops a file without cases from passing with nothing checked.
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        // All cases share one test, so each failure is labelled with its case's "nombre".
        SCOPED_TRACE(caso.value(QStringLiteral("nombre")).toString().toStdString());
        const QJsonObject datos = caso.value(QStringLiteral("documento")).toObject();
        DocumentoVenta credito;
        credito.tipoDoc = datos.value(QStringLiteral("tipoDoc")).toInt();
        // The operation is always a credit; only document type, series, date and customer
        // reference vary by case.
        credito.cabecera.tipo = OperacionVenta::Abono;
        credito.cabecera.serie = datos.value(QStringLiteral("serie")).toInt();
        credito.cabecera.fecha = QDate::fromString(datos.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
        credito.cabecera.refCliente = datos.value(QStringLiteral("referencia")).toInteger();
        std::optional<ClaveVenta> modificando;
        // Four integers, in order, make the key of the document being modified; an absent or empty
        // array searches with no key.
        if (const QJsonArray clave = datos.value(QStringLiteral("modificando")).toArray(); !clave.isEmpty())
            modificando = ClaveVenta{clave[0].toInt(), clave[1].toInt(), clave[2].toInt(), clave[3].toInt()};
        std::optional<AbonoAnterior> esperado;
        // An expected result is series then code, matching the fields printed on a mismatch; an
        // empty array means nothing should be found.
        if (const QJsonArray abono = caso.value(QStringLiteral("abono")).toArray(); !abono.isEmpty())
            esperado = AbonoAnterior{abono[0].toInt(), abono[1].toInt()};

        const std::optional<AbonoAnterior> hallado = AbonoAnterior::Buscar(db->main, Empresa, credito, modificando);
        // Presence is compared first, so finding a credit where none is expected, or the reverse,
        // fails without dereferencing.
        EXPECT_EQ(hallado.has_value(), esperado.has_value());
        if (hallado && esperado)
            EXPECT_EQ(*hallado, *esperado) << hallado->serie << " - " << hallado->codigo;
    }
}

INSTANTIATE_ON_BOTH_ENGINES(AbonoAnteriorTest);

} // namespace
