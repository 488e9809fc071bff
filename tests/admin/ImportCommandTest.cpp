#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "support/TestDatabase.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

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
        for (const char *datos : {"admin/importar/clientes.json", "sales/recuperacion/articulos.json"}) {
            QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/") + QLatin1String(datos));
            ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
            Transaction carga = db->main.transaction();
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(fichero.readAll()).array());
            carga.commit();
        }
    }

    QString target() const { return db->mainSettings().toTarget(); }

    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }

    int importar(const QByteArray &xml, const QStringList &opciones)
    {
        QFile fichero(carpeta.filePath(QStringLiteral("pedido.xml")));
        EXPECT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichero.write(xml);
        fichero.close();
        return run(QStringList{QStringLiteral("importar"), target(), fichero.fileName(), QStringLiteral("--contabilidad"),
                               db->accountingSettings().toTarget()}
                   + opciones);
    }

    int count(const QString &table) const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    static QByteArray pedido(const QByteArray &codigoBarras = "O'Brien-7")
    {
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

    const QStringList cliente{QStringLiteral("--cliente"), QStringLiteral("20")};
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QTemporaryDir carpeta;
    QString out, err;
};

TEST_P(ImportCommandTest, StoresTheFileAsADeliveryNoteWithTheFilesPrices)
{
    ASSERT_EQ(importar(pedido(), cliente), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("serie 2, número 1"))) << out.toStdString();
    {
        // Rows read are let go before the next run writes.
        ResultSet cabecera = db->main.query(QStringLiteral("SELECT Cliente, Observ, ImporteB, Fecha FROM Albaranes_F WHERE Serie = 2 AND Codigo = 1 AND TipoDoc = 2"));
        ASSERT_TRUE(cabecera.next());
        EXPECT_EQ(cabecera.integer(QStringLiteral("Cliente")), 20);
        EXPECT_EQ(cabecera.text(QStringLiteral("Observ")), QStringLiteral("Entregar a O'Brien"));
        // 2 x 9.50 less 10 %, and 3 x 4.
        EXPECT_EQ(cabecera.money(QStringLiteral("ImporteB")), *Currency::parse(u"29.1"));
        EXPECT_EQ(cabecera.date(QStringLiteral("Fecha")), QDate(2026, 12, 13));
        ResultSet lineas = db->main.query(QStringLiteral("SELECT Cod_Articulo, Descripcion, Unidades, Precio FROM Albaranes_F_Lineas ORDER BY Num_Linea"));
        QStringList leidas;
        while (lineas.next())
            leidas << QStringLiteral("%1 %2 %3 %4").arg(lineas.integer(QStringLiteral("Cod_Articulo"))).arg(lineas.text(QStringLiteral("Descripcion")),
                                                                                                           lineas.money(QStringLiteral("Unidades")).toString(),
                                                                                                           lineas.money(QStringLiteral("Precio")).toString());
        EXPECT_EQ(leidas, (QStringList{QStringLiteral("101 Aceite de oliva 1 l 2 9.5"), QStringLiteral("-1 Descargar por la mañana 0 0"),
                                       QStringLiteral("102 Gofio de millo 1 kg 3 4")}));
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Articulo = 102")).toString().toDouble(), -3);
    }
    EXPECT_EQ(count(QStringLiteral("Temp_FactExt")), 0);

    ASSERT_EQ(importar(pedido(), cliente + QStringList{QStringLiteral("--tipo"), QStringLiteral("3")}), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Presup")), 1);
    // A technical-service note is stored in its own family, as the window stores it.
    ASSERT_EQ(importar(pedido(), cliente + QStringList{QStringLiteral("--tipo"), QStringLiteral("6")}), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Albaranes_SAT")), 1);
}

// Every refusal is reported, exits with 2 and stores nothing, not even working rows.
TEST_P(ImportCommandTest, RefusalsStoreNothing)
{
    struct Caso
    {
        const char *nombre;
        QByteArray xml;
        QStringList opciones;
        QString mensaje;
    };
    const QList<Caso> casos{
        {"código desconocido", pedido("X' OR '1'='1"), cliente,
         QStringLiteral("Artículos no encontrados:\r\nDocumento: 001-4711\r\nX' OR '1'='1 - Gofio")},
        {"cliente bloqueado", pedido(), {QStringLiteral("--cliente"), QStringLiteral("21")}, QStringLiteral("bloqueado")},
        {"cliente inexistente", pedido(), {QStringLiteral("--cliente"), QStringLiteral("99")}, QStringLiteral("No existe el cliente 99")},
        {"sin cliente", pedido(), {}, QStringLiteral("--cliente")},
        {"fichero mal formado", "<Pedido><Lineas>", cliente, QStringLiteral("Error al leer fichero Articulos en XML: ")},
        {"tipo sin familia", pedido(), cliente + QStringList{QStringLiteral("--tipo"), QStringLiteral("7")}, QStringLiteral("no se graban")},
        {"almacén inexistente", pedido(), cliente + QStringList{QStringLiteral("--almacen"), QStringLiteral("9")}, QStringLiteral("almacén")},
        // The confirmation asks about a line at price 0; nobody answers Yes.
        {"línea a precio cero", pedido().replace("<Precio>4</Precio>", "<Precio>0</Precio>"), cliente,
         QStringLiteral("La confirmación se ha detenido.")},
        {"fecha anterior a la serie", pedido(), cliente + QStringList{QStringLiteral("--fecha"), QStringLiteral("01/12/2026")},
         QStringLiteral("La fecha no es correlativa")},
        {"operación que el albarán no tiene", pedido(), cliente + QStringList{QStringLiteral("--operacion"), QStringLiteral("2")},
         QStringLiteral("no tienen la operación 2")},
        {"operación que no es un número", pedido(), cliente + QStringList{QStringLiteral("--operacion"), QStringLiteral("abono")},
         QStringLiteral("--operacion")},
        {"régimen inexistente", pedido(), cliente + QStringList{QStringLiteral("--regimen"), QStringLiteral("4")}, QStringLiteral("régimen")},
        {"régimen mal escrito", pedido(), cliente + QStringList{QStringLiteral("--regimen"), QStringLiteral("1:x")},
         QStringLiteral("--regimen")},
        {"causa de exención inexistente", pedido(), cliente + QStringList{QStringLiteral("--regimen"), QStringLiteral("1:99")},
         QStringLiteral("El régimen 1 no tiene el detalle 99.")},
    };
    ASSERT_EQ(importar(pedido(), cliente), AdminCommands::Ok) << err.toStdString();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(importar(caso.xml, caso.opciones), AdminCommands::Refused) << out.toStdString();
        EXPECT_TRUE(err.contains(caso.mensaje)) << err.toStdString();
        EXPECT_EQ(count(QStringLiteral("Albaranes_F")), 1);
        EXPECT_EQ(count(QStringLiteral("Albaranes_F_Lineas")), 3);
        EXPECT_EQ(count(QStringLiteral("Temp_FactExt")), 0);
        EXPECT_EQ(count(QStringLiteral("Temp_FactExt_Lineas")), 0);
    }
    // Nor was a number used.
    ASSERT_EQ(importar(pedido(), cliente), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("número 2"))) << out.toStdString();
}

// A credit is typed as the file gives it and stored negative: base, taxes, total and quantities.
TEST_P(ImportCommandTest, ACreditIsStoredWithItsSign)
{
    ASSERT_EQ(importar(pedido(), cliente + QStringList{QStringLiteral("--operacion"), QStringLiteral("1")}), AdminCommands::Ok)
        << err.toStdString();
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT Tipo, ImporteB, Impuestos, Total FROM Albaranes_F"));
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.integer(QStringLiteral("Tipo")), 1);
    EXPECT_EQ(cabecera.money(QStringLiteral("ImporteB")), *Currency::parse(u"-29.1"));
    EXPECT_EQ(cabecera.money(QStringLiteral("Total")), cabecera.money(QStringLiteral("ImporteB")) + cabecera.money(QStringLiteral("Impuestos")));
    EXPECT_TRUE(out.contains(QStringLiteral("Base -29,10"))) << out.toStdString();
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas WHERE Cod_Articulo > 0 AND Unidades >= 0")).toInt(), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(ImportCommandTest);

} // namespace
