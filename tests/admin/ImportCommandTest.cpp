/*
 * Tests the importar command with the fixture's order file. The cases cover the document stored
 * and its prices, refusals that store nothing, credits stored negative, a database failure told
 * apart from a refusal, and hostile texts carried through unchanged.
 */
#include "admin/ImportCommandFixture.h"
#include "support/TextosHostiles.h"

#include <QXmlStreamWriter>

namespace {

TEST_P(ImportCommandTest, StoresTheFileAsADeliveryNoteWithTheFilesPrices)
{
    ASSERT_EQ(importar(pedido(), cliente), AdminCommands::Ok) << err.toStdString();
    // Stored as series 2, number 1, not under the file's series 1 and number 4711.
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
        // Descriptions come from the catalogue, not the file's "Gofio"; the price is stored before
        // the discount, and the text line has 0 units at 0.
        EXPECT_EQ(leidas, (QStringList{QStringLiteral("101 Aceite de oliva 1 l 2 9.5"), QStringLiteral("-1 Descargar por la mañana 0 0"),
                                       QStringLiteral("102 Gofio de millo 1 kg 3 4")}));
        // The 3 units sold of article 102 are expected to leave its stock at -3.
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Articulo = 102")).toString().toDouble(), -3);
    }
    EXPECT_EQ(count(QStringLiteral("Temp_FactExt")), 0);

    // Type 3 is expected to be stored in Presup, not among the delivery notes.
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
        // Label for SCOPED_TRACE, the file, the options, and a text the error output must contain.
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
    // This first stored document gives the series a date, which the earlier-date case needs, and
    // sets the baseline of 1 header and 3 lines.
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
    // Number 2 shows that none of the refusals used up a number.
    EXPECT_TRUE(out.contains(QStringLiteral("número 2"))) << out.toStdString();
}

// A credit is typed as the file gives it and stored negative: base, taxes, total and quantities.
TEST_P(ImportCommandTest, ACreditIsStoredWithItsSign)
{
    // Operation 1 is expected to give Tipo 1 and a negative base of -29.10.
    ASSERT_EQ(importar(pedido(), cliente + QStringList{QStringLiteral("--operacion"), QStringLiteral("1")}), AdminCommands::Ok)
        << err.toStdString();
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT Tipo, ImporteB, Impuestos, Total FROM Albaranes_F"));
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.integer(QStringLiteral("Tipo")), 1);
    EXPECT_EQ(cabecera.money(QStringLiteral("ImporteB")), *Currency::parse(u"-29.1"));
    EXPECT_EQ(cabecera.money(QStringLiteral("Total")), cabecera.money(QStringLiteral("ImporteB")) + cabecera.money(QStringLiteral("Impuestos")));
    // The output writes the amount with a decimal comma.
    EXPECT_TRUE(out.contains(QStringLiteral("Base -29,10"))) << out.toStdString();
    // Every article line must carry negative units.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F_Lineas WHERE Cod_Articulo > 0 AND Unidades >= 0")).toInt(), 0);
}

// A refusal of the input exits 2; the database failing while the document is stored exits 1, and
// nothing is stored either.
TEST_P(ImportCommandTest, ADatabaseFailureIsNoRefusal)
{
    // Dropping the lines table makes storing fail after the input was accepted; no header may be
    // left behind.
    db->main.execute(QStringLiteral("DROP TABLE Albaranes_F_Lineas"));
    EXPECT_EQ(importar(pedido(), cliente), AdminCommands::Failed) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("No se ha grabado nada."))) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Albaranes_F")), 0);
    EXPECT_EQ(count(QStringLiteral("Temp_FactExt")), 0);
}

// Hostile texts in every text the file carries are stored as they are; as bar codes they are
// listed as not found, and nothing is stored.
TEST_P(ImportCommandTest, HostileTextsAreStoredAsTheyAreOrListed)
{
    const QStringList hostiles = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(hostiles.isEmpty());
    // Builds the XML with QXmlStreamWriter, so every text is escaped. A Descripcion pair makes a
    // text line; any other pair makes an article line, with the text as bar code for Cod_Barras or
    // as Convenio for Convenio.
    const auto documento = [](const QString &observ, const QList<std::pair<QString, QString>> &lineas) {
        QByteArray xml;
        QXmlStreamWriter escritor(&xml);
        escritor.writeStartDocument();
        escritor.writeStartElement(QStringLiteral("Pedido"));
        escritor.writeStartElement(QStringLiteral("Cabecera"));
        escritor.writeTextElement(QStringLiteral("Observ"), observ);
        escritor.writeTextElement(QStringLiteral("Observ2"), observ);
        escritor.writeEndElement();
        escritor.writeStartElement(QStringLiteral("Lineas"));
        for (const auto &[elemento, texto] : lineas) {
            escritor.writeStartElement(QStringLiteral("Linea"));
            if (elemento == QLatin1String("Descripcion")) {
                escritor.writeTextElement(QStringLiteral("Cod_Articulo"), QStringLiteral("-1"));
                escritor.writeTextElement(QStringLiteral("Descripcion"), texto);
            } else {
                escritor.writeTextElement(QStringLiteral("Cod_Articulo"), QStringLiteral("0"));
                escritor.writeTextElement(QStringLiteral("Cod_Barras"), elemento == QLatin1String("Cod_Barras") ? texto : QStringLiteral("8410000000011"));
                escritor.writeTextElement(QStringLiteral("Unidades"), QStringLiteral("1"));
                escritor.writeTextElement(QStringLiteral("Precio"), QStringLiteral("9,50"));
                if (elemento == QLatin1String("Convenio"))
                    escritor.writeTextElement(QStringLiteral("Convenio"), texto);
            }
            escritor.writeEndElement();
        }
        escritor.writeEndDocument();
        return xml;
    };
    for (const QString &texto : hostiles) {
        SCOPED_TRACE(texto.toStdString());
        // Each hostile text goes into Observ, Observ2, a text line's description and an article
        // line's Convenio.
        ASSERT_EQ(importar(documento(texto, {{QStringLiteral("Descripcion"), texto}, {QStringLiteral("Convenio"), texto}}), cliente),
                  AdminCommands::Ok)
            << err.toStdString();
        // Ordered by descending code, so the first row is the document just stored.
        ResultSet cabecera = db->main.query(QStringLiteral("SELECT Codigo, Observ, Observ2 FROM Albaranes_F ORDER BY Codigo DESC"));
        ASSERT_TRUE(cabecera.next());
        EXPECT_EQ(cabecera.text(QStringLiteral("Observ")), texto);
        EXPECT_EQ(cabecera.text(QStringLiteral("Observ2")), texto);
        // The code is bound as a parameter, not written into the SQL.
        ResultSet lineas = db->main.query(QStringLiteral("SELECT Descripcion, Convenio FROM Albaranes_F_Lineas WHERE Codigo = ? ORDER BY Num_Linea"),
                                          {cabecera.integer(QStringLiteral("Codigo"))});
        ASSERT_TRUE(lineas.next());
        EXPECT_EQ(lineas.text(QStringLiteral("Descripcion")), texto);
        ASSERT_TRUE(lineas.next());
        EXPECT_EQ(lineas.text(QStringLiteral("Convenio")), texto);
    }
    const int documentos = count(QStringLiteral("Albaranes_F"));
    QList<std::pair<QString, QString>> codigos;
    for (const QString &texto : hostiles)
        codigos.append({QStringLiteral("Cod_Barras"), texto});
    // A document whose every line has a hostile bar code must be refused.
    EXPECT_EQ(importar(documento(QString(), codigos), cliente), AdminCommands::Refused);
    for (const QString &texto : hostiles)
        EXPECT_TRUE(err.contains(texto.trimmed() + QStringLiteral(" - "))) << texto.toStdString();
    // The refused document adds no header and leaves no working lines.
    EXPECT_EQ(count(QStringLiteral("Albaranes_F")), documentos);
    EXPECT_EQ(count(QStringLiteral("Temp_FactExt_Lineas")), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(ImportCommandTest);

} // namespace
