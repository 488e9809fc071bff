/*
 * Tests PreferenciasImpresion, which keeps a device, a printer name and an adjustment number for
 * each user and document kind, stored in a SettingsStore backed by an ini file. Each test gets a
 * fresh QTemporaryDir, so no stored choice carries over from one test to another.
 */
#include "printing/PreferenciasImpresion.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Dispositivo = PreferenciasImpresion::Dispositivo;

class PreferenciasImpresionTest : public ::testing::Test
{
protected:
    QString fichero() const { return carpeta.filePath(QStringLiteral("usuario.ini")); }

    QTemporaryDir carpeta;
};

// Each user keeps a choice per kind of document, and it outlives the settings object that wrote it.
TEST_F(PreferenciasImpresionTest, EachUserKeepsAChoicePerKindOfDocument)
{
    {
        // This store and preferencias are destroyed at the closing brace, so the reads below go
        // through a new SettingsStore on the same file.
        SettingsStore ajustes(fichero());
        PreferenciasImpresion preferencias(ajustes, 5);
        ASSERT_TRUE(preferencias.Guardar(1, {Dispositivo::Pantalla, QStringLiteral("Mostrador"), 2}));
        ASSERT_TRUE(preferencias.Guardar(2, {Dispositivo::Impresora, QStringLiteral("Almacén"), 0}));
    }
    SettingsStore ajustes(fichero());
    const auto factura = PreferenciasImpresion(ajustes, 5).Leer(1);
    EXPECT_EQ(factura.dispositivo, Dispositivo::Pantalla);
    EXPECT_EQ(factura.impresora, QStringLiteral("Mostrador"));
    EXPECT_EQ(factura.ajuste, 2);
    const auto albaran = PreferenciasImpresion(ajustes, 5).Leer(2);
    EXPECT_EQ(albaran.dispositivo, Dispositivo::Impresora);
    EXPECT_EQ(albaran.impresora, QStringLiteral("Almacén"));

    // Another user, or a kind nobody chose, prints on the default printer as before.
    for (const auto &[usuario, tipoDoc] : {std::pair{6, 1}, std::pair{5, 3}}) {
        const auto ninguna = PreferenciasImpresion(ajustes, usuario).Leer(tipoDoc);
        EXPECT_EQ(ninguna.dispositivo, Dispositivo::Impresora) << usuario << '/' << tipoDoc;
        EXPECT_TRUE(ninguna.impresora.isEmpty());
    }
}

TEST_F(PreferenciasImpresionTest, AnUnknownStoredDeviceKeepsThePrinter)
{
    SettingsStore ajustes(fichero());
    // The key is written directly as Usuario<user>/Impresion<kind>_Dispositivo. The value
    // "pantalla " with a trailing space is not recognised, so the device reads as Impresora.
    ajustes.setValue(QStringLiteral("Usuario5/Impresion1_Dispositivo"), QStringLiteral("pantalla "));
    EXPECT_EQ(PreferenciasImpresion(ajustes, 5).Leer(1).dispositivo, Dispositivo::Impresora);
}

} // namespace
