/*
 * Drives ListaImpresoras from a JSON table of cases. For each case, the installed printers and the
 * default go to Opciones, and the result is flattened to "texto=impresora" strings and compared.
 * Elegida must then return the expected index for the stored printer. SCOPED_TRACE labels every
 * failure with the case's "caso" text.
 */
#include "printing/ListaImpresoras.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// toString turns non-string entries into empty strings rather than failing.
QStringList textos(const QJsonArray &valores)
{
    QStringList lista;
    for (const QJsonValue &valor : valores)
        lista << valor.toString();
    return lista;
}

// Each case: the printers installed, the default and the stored one; the entries offered as
// "text=printer" and the one chosen.
TEST(ListaImpresorasTest, OffersTheDefaultFirstAndChoosesTheStoredPrinter)
{
    QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/printing/lista-impresoras.json"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QJsonArray casos = QJsonDocument::fromJson(fichero.readAll()).array();
    // Unparseable JSON also gives an empty array, so this stops a broken file from passing with no
    // cases checked.
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso[QStringLiteral("caso")].toString().toStdString());
        const QList<ListaImpresoras::Opcion> opciones
            = ListaImpresoras::Opciones(textos(caso[QStringLiteral("instaladas")].toArray()), caso[QStringLiteral("predeterminada")].toString());
        QStringList ofrecidas;
        for (const ListaImpresoras::Opcion &opcion : opciones)
            ofrecidas << opcion.texto + QLatin1Char('=') + opcion.impresora;
        EXPECT_EQ(ofrecidas, textos(caso[QStringLiteral("opciones")].toArray()));
        EXPECT_EQ(ListaImpresoras::Elegida(opciones, caso[QStringLiteral("guardada")].toString()), caso[QStringLiteral("elegida")].toInt());
    }
}

} // namespace
