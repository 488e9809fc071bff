/*
 * Fixture for the importar command tests. Each case starts from an initialised database loaded
 * with customers and articles from JSON files under tests/data. It writes an XML order into a
 * temporary folder and runs importar on that file, using the fixture's clock and output strings.
 * pedido builds the default order; importar and importarRuta form the command line.
 */
#pragma once

#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "support/TestDatabase.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

// The customers and articles of tests/data: customer 20 buys, 21 is blocked; articles by the bar
// codes 8410000000011 and O'Brien-7.
class ImportCommandTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(run({QStringLiteral("init"), target(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()}),
                  AdminCommands::Ok)
            << err.toStdString();
        // Paths are built from ZELVORIN_SOURCE_DIR, so the data is read from the source tree
        // whatever the working directory.
        for (const char *datos : {"admin/importar/clientes.json", "sales/recuperacion/articulos.json"}) {
            QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/") + QLatin1String(datos));
            ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
            cargar(QJsonDocument::fromJson(fichero.readAll()).array());
        }
    }

    QString target() const { return db->mainSettings().toTarget(); }

    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }

    void cargar(const QJsonArray &tablas)
    {
        // All tables load in one transaction, committed only after DataLoader::load returns.
        Transaction carga = db->main.transaction();
        DataLoader::load(db->main, db->accounting, tablas);
        carga.commit();
    }

    int importarRuta(const QString &ruta, const QStringList &opciones)
    {
        // Order: command, main target, file path, --contabilidad with the accounting target, then
        // the options.
        return run(QStringList{QStringLiteral("importar"), target(), ruta, QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()}
                   + opciones);
    }

    int importar(const QByteArray &xml, const QStringList &opciones)
    {
        // Every call rewrites the same pedido.xml; Truncate keeps a shorter document from leaving
        // the tail of an earlier one.
        QFile fichero(carpeta.filePath(QStringLiteral("pedido.xml")));
        EXPECT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichero.write(xml);
        fichero.close();
        return importarRuta(fichero.fileName(), opciones);
    }

    int count(const QString &table) const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    static QByteArray pedido(const QByteArray &codigoBarras = "O'Brien-7")
    {
        // Series 1, number 4711, three lines: bar code 8410000000011 with 2 units at 9,50 less 10
        // %, a text line marked by Cod_Articulo -1, and the given bar code with 3 units at 4. The
        // bar code is HTML-escaped so quotes and ampersands keep the XML well formed.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pedido><Cabecera><Serie>1</Serie><Codigo>4711</Codigo>"
               "<Observ>Entregar a O'Brien</Observ></Cabecera><Lineas>"
               "<Linea><Cod_Articulo>0</Cod_Articulo><Cod_Barras>8410000000011</Cod_Barras><Unidades>2</Unidades>"
               "<Precio>9,50</Precio><PDescuento>10</PDescuento></Linea>"
               "<Linea><Cod_Articulo>-1</Cod_Articulo><Descripcion>Descargar por la mañana</Descripcion></Linea>"
               "<Linea><Cod_Articulo>0</Cod_Articulo><Cod_Barras>"
               + QString::fromUtf8(codigoBarras).toHtmlEscaped().toUtf8()
               + "</Cod_Barras><Descripcion>Gofio</Descripcion><Unidades>3</Unidades><Precio>4</Precio></Linea>"
                 "</Lineas></Pedido>";
    }

    // Default options that import for customer 20, who is allowed to buy.
    const QStringList cliente{QStringLiteral("--cliente"), QStringLiteral("20")};
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    // The folder and pedido.xml are removed when the fixture is destroyed.
    QTemporaryDir carpeta;
    QString out, err;
};
