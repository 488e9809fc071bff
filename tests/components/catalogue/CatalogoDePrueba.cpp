/*
 * Builds the catalogue fixture. leerDatos parses a JSON file under tests/data, and SetUp installs
 * the schema, loads the catalogue in one committed transaction, then loads company 1.
 */
#include "components/catalogue/CatalogoDePrueba.h"

#include "platform/schema/DataLoader.h"

#include <QFile>
#include <QJsonArray>

QJsonDocument CatalogoTest::leerDatos(const QString &ruta)
{
    QFile file(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/") + ruta);
    // EXPECT rather than ASSERT: a missing or broken file is recorded as a failure, and an empty
    // document is still returned to the caller.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ruta.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << ruta.toStdString() << ": " << error.errorString().toStdString();
    return document;
}

void CatalogoTest::SetUp()
{
    EngineTest::SetUp();
    db->installSchema();
    // The company is loaded only after the commit, so it reads the loaded rows.
    Transaction carga = db->main.transaction();
    DataLoader::load(db->main, db->accounting, leerDatos(QStringLiteral("catalogue/catalogo.json")).array());
    carga.commit();
    empresa = std::make_unique<clsEmpresa>(db->main, reloj);
    empresa->setCodigo(1);
    ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
}
