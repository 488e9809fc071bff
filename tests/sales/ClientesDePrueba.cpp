/*
 * Sets up the customer fixture: it installs the schema and the bundled parameter defaults, loads
 * the customers JSON in one transaction, and loads company 1 on the manual clock. It then builds a
 * session around that company and gives it, with the scripted balance and address picker, to the
 * ClienteVenta under test. TearDown releases them in the reverse order, so no session outlives the
 * database.
 */
#include "sales/ClientesDePrueba.h"

#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

void ClientesTest::SetUp()
{
    EngineTest::SetUp();
    db->installSchema();
    // The parameters' shipped defaults, which the tests change where they matter.
    ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/clientes.json"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    Transaction carga = db->main.transaction();
    // QJsonDocument gives an empty array for a file that is not a JSON array, so a broken data
    // file loads no rows instead of failing here.
    DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
    carga.commit();
    empresa = std::make_unique<clsEmpresa>(db->main, reloj);
    empresa->setCodigo(1);
    ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    sesion.Conexion = db->main;
    sesion.cEmpresa = empresa.get();
    sesion.reloj = &reloj;
    sesion.dialogos = &dialogos;
    clientes = std::make_unique<ClienteVenta>(sesion, saldos, selector);
}

// Everything holding a session of the database lets go of it before the database is dropped.
void ClientesTest::TearDown()
{
    clientes.reset();
    empresa.reset();
    sesion.Conexion = Connection();
    EngineTest::TearDown();
}

DocumentoCliente ClientesTest::documento(int tipoDoc)
{
    DocumentoCliente documento;
    documento.tipoDoc = tipoDoc;
    documento.fecha = QDate(2026, 12, 13);
    return documento;
}

void ClientesTest::integracionContable()
{
    db->main.execute(QStringLiteral("UPDATE Empresas SET IntegracionContable = 1 WHERE Codigo = 1"));
    // The flag is written straight to the table, so the cached company has to be reloaded to see
    // it.
    ASSERT_TRUE(empresa->Recargar()) << empresa->ultimoError().toStdString();
}
