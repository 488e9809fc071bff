/*
 * Tests the recibir command, which reads a receipt XML file and stores it as a warehouse receipt.
 * SetUp runs init on both databases and loads the JSON fixtures. Tests write XML into a temporary
 * entrada.xml and run recibir, by default with supplier 7 and warehouse 1. They compare stored
 * rows through filas, which rewrites figures through Currency so both engines print them alike.
 * almacenado takes a snapshot of what a receipt changes and trabajo lists the working rows; a
 * refusal must leave the first unchanged and the second empty.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Ends in a slash so callers pass paths relative to tests/data.
const QString Datos = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/");

// A file that fails to open is reported but read as empty, so the test goes on and fails where the
// contents are used.
QByteArray leer(const QString &ruta)
{
    QFile fichero(Datos + ruta);
    EXPECT_TRUE(fichero.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return fichero.readAll();
}

// Company 1 of tests/data/receipts, today 13/12/2026: supplier 7 into warehouse 1 (IGIC 7 % on
// type 1, 3 % on type 2, deductible). Article 1001 keeps lots and expiry and comes in boxes of 6
// (supplier reference QC-1), 1002 is loose, 1003 heads a kit, 1004 is blocked in warehouse 1,
// 1005 keeps serials, 1006 comes in sizes and colours.
class RecibirCommandTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // init must build both databases before the fixtures can be loaded into them.
        ASSERT_EQ(run({QStringLiteral("init"), target(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()}), AdminCommands::Ok)
            << err.toStdString();
        // Loaded in this order, each array in a transaction of its own.
        for (const char *fichero : {"receipts/empresa.json", "receipts/articulos.json", "receipts/ventana.json", "admin/recibir/impuestos.json"})
            cargar(QJsonDocument::fromJson(leer(QString::fromLatin1(fichero))).array());
    }

    QString target() const { return db->mainSettings().toTarget(); }
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }

    // Commits only after DataLoader::load returns, so the rows of one array go in together.
    void cargar(const QJsonArray &tablas)
    {
        Transaction carga = db->main.transaction();
        DataLoader::load(db->main, db->accounting, tablas);
        carga.commit();
    }

    int recibirRuta(const QString &ruta, const QStringList &opciones)
    {
        // The file path comes right after the target; options such as --proveedor go last.
        return run(QStringList{QStringLiteral("recibir"), target(), ruta, QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()}
                   + opciones);
    }
    int recibir(const QByteArray &xml, const QStringList &opciones = proveedorYAlmacen)
    {
        // Truncate keeps a shorter XML from leaving the tail of a longer earlier one; close
        // flushes the bytes before recibir reads them.
        QFile fichero(carpeta.filePath(QStringLiteral("entrada.xml")));
        EXPECT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichero.write(xml);
        fichero.close();
        return recibirRuta(fichero.fileName(), opciones);
    }

    // The rows of a query, each as "a | b | c"; figures as Currency writes them, whichever way the engine gives them.
    QStringList filas(const QString &sql) const
    {
        QStringList lista;
        for (ResultSet resultado = db->main.query(sql); resultado.next();) {
            QStringList valores;
            // Every column is read. Any value that parses as a Currency, whole numbers included,
            // is written back in Currency's form, so expectations use that form.
            for (int i = 0; i < resultado.fieldNames().size(); ++i) {
                const QString valor = resultado.value(i).toString();
                const std::optional<Currency> cifra = Currency::parse(valor);
                valores << (cifra ? cifra->toString() : valor);
            }
            lista << valores.join(QStringLiteral(" | "));
        }
        return lista;
    }
    // What a receipt stores or moves: receipts, their lines and taxes, numbers, stock and lots.
    QStringList almacenado() const
    {
        QStringList estado;
        // COUNT(*) gives one row per table, so each entry reads like "Entradas 1".
        for (const char *tabla : {"Entradas", "Entradas_Lineas", "Entradas_Impuestos", "Entradas_Lotes", "Entradas_Numeracion"})
            estado << QString::fromLatin1(tabla) + QLatin1Char(' ') + filas(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).join(u' ');
        estado << filas(QStringLiteral("SELECT Cod_Almacen, Cod_Articulo, Stock_Actual FROM Almacen_Articulos ORDER BY Cod_Almacen, Cod_Articulo"));
        estado << filas(QStringLiteral("SELECT Cod_Articulo, Lote, Stock FROM Almacen_Lotes ORDER BY Cod_Articulo, Lote"));
        return estado;
    }
    // The working rows of receipts being typed, of every kind.
    QStringList trabajo() const
    {
        QStringList filasTrabajo;
        // The codes of every working row, whatever receipt kind it belongs to; all must be gone
        // after any run.
        for (const char *tabla : {"Entradas_Temporal", "Entradas_Lineas_Temporal", "Entradas_Lotes_Temporal"})
            filasTrabajo << filas(QStringLiteral("SELECT Codigo FROM ") + QLatin1String(tabla));
        return filasTrabajo;
    }

    // The default options: supplier 7 into warehouse 1, as the fixture's comment describes.
    static inline const QStringList proveedorYAlmacen{QStringLiteral("--proveedor"), QStringLiteral("7"), QStringLiteral("--almacen"),
                                                      QStringLiteral("1")};
    // 13/12/2026 09:00, which is stored as the receipt's date 2026-12-13.
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QTemporaryDir carpeta;
    QString out, err;
};

// The figures printed are those stored, worked out by hand: no header discount or expenses and a
// deductible tax, so each line's charged amount is its amount and its unit cost its net unit price.
TEST_P(RecibirCommandTest, PostsTheFileThroughTheWindowsRulesAndPrintsWhatWasStored)
{
    ASSERT_EQ(recibir(leer(QStringLiteral("admin/recibir/entrada.xml"))), AdminCommands::Ok) << err.toStdString();
    // The printed summary must match salida.txt byte for byte.
    EXPECT_EQ(out, QString::fromUtf8(leer(QStringLiteral("admin/recibir/salida.txt"))));

    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Proveedor, Documento, Fecha FROM Entradas")),
              QStringList{QStringLiteral("1 | 7 | ALB-7/2026 | 2026-12-13")});
    EXPECT_EQ(filas(QStringLiteral("SELECT Num_Linea, Cod_Articulo, Bultos, Unidades, Precio, PDescuento, Importe FROM Entradas_Lineas ORDER BY Num_Linea")),
              (QStringList{QStringLiteral("1 | 1001 | 2 | 15 | 4.2 | 10 | 56.7"), QStringLiteral("2 | 1002 | 0 | 3 | 1.2 | 0 | 3.6")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Lote, Caducidad, Stock FROM Almacen_Lotes WHERE Cod_Articulo = 1001")),
              QStringList{QStringLiteral("L-2611 | 2027-12-31 | 15")});
    // 36 of 1001 were there; 1002 had no stock row.
    EXPECT_EQ(filas(QStringLiteral("SELECT Cod_Articulo, Stock_Actual FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo IN (1001, 1002)"
                                   " ORDER BY Cod_Articulo")),
              (QStringList{QStringLiteral("1001 | 51"), QStringLiteral("1002 | 3")}));
    // A stored receipt leaves no working rows behind.
    EXPECT_TRUE(trabajo().isEmpty()) << trabajo().join(u',').toStdString();

    // The same supplier's document again: the confirmation asks, nobody answers Yes.
    const QStringList antes = almacenado();
    // The same supplier and document number again must be refused before anything is stored.
    EXPECT_EQ(recibir(leer(QStringLiteral("admin/recibir/entrada.xml"))), AdminCommands::Refused);
    EXPECT_TRUE(err.contains(QStringLiteral("El documento ALB-7/2026 del proveedor 7 ya está en la entrada 1 del almacén 1."))) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QStringLiteral("No se ha grabado nada.\n"))) << err.toStdString();
    EXPECT_EQ(almacenado(), antes);
    EXPECT_TRUE(trabajo().isEmpty()) << trabajo().join(u',').toStdString();
}

// tests/data/admin/recibir/rechazos.json: each refusal exits with 2, says why, and leaves nothing
// stored and no working rows, even when lines were typed before it.
TEST_P(RecibirCommandTest, EveryRefusalExitsWith2AndLeavesNothing)
{
    // The file holds the cases plus default opciones, cabecera and lineas that a case may
    // override.
    const QJsonObject tabla = QJsonDocument::fromJson(leer(QStringLiteral("admin/recibir/rechazos.json"))).object();
    const auto lista = [](const QJsonValue &valor) {
        QStringList textos;
        for (const QJsonValue &texto : valor.toArray())
            textos << texto.toString();
        return textos;
    };
    const QJsonArray casos = tabla.value(QStringLiteral("casos")).toArray();
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Each case's data stays loaded for the cases after it.
        cargar(caso.value(QStringLiteral("datos")).toArray());
        const QStringList antes = almacenado();
        // A case's own options replace the table's only when the case defines the key.
        const QStringList opciones = lista(caso.value(QStringLiteral("opciones")).isUndefined() ? tabla.value(QStringLiteral("opciones"))
                                                                                                : caso.value(QStringLiteral("opciones")));
        QString ruta;
        int salida = 0;
        // A named file is passed as the path without writing XML: "carpeta" becomes a folder, and
        // any other name is left absent.
        if (const QString fichero = caso.value(QStringLiteral("fichero")).toString(); !fichero.isEmpty()) {
            ruta = carpeta.filePath(fichero);
            if (fichero == QLatin1String("carpeta"))
                ASSERT_TRUE(QDir(carpeta.path()).mkpath(fichero));
            salida = recibirRuta(ruta, opciones);
        } else {
            // Takes the case's value for a part when it has one, otherwise the table's.
            const auto parte = [&](const char *nombre) {
                return (caso.contains(QLatin1String(nombre)) ? caso : tabla).value(QLatin1String(nombre)).toString();
            };
            // A case may give its whole XML; otherwise the header and lines fill a minimal Entrada
            // document.
            const QString xml = caso.contains(QStringLiteral("xml"))
                ? caso.value(QStringLiteral("xml")).toString()
                : QStringLiteral("<Entrada><Cabecera>%1</Cabecera><Lineas>%2</Lineas></Entrada>").arg(parte("cabecera"), parte("lineas"));
            ruta = carpeta.filePath(QStringLiteral("entrada.xml"));
            salida = recibir(xml.toUtf8(), opciones);
        }
        EXPECT_EQ(salida, AdminCommands::Refused) << err.toStdString();
        // {ruta} stands for the path handed to recibir, so messages that quote the path can be
        // matched.
        const QString mensaje = caso.value(QStringLiteral("mensaje")).toString().replace(QStringLiteral("{ruta}"), ruta);
        const QStringList lineas = err.split(u'\n');
        EXPECT_TRUE(std::any_of(lineas.cbegin(), lineas.cend(), [&](const QString &linea) { return linea.startsWith(mensaje); }))
            << err.toStdString();
        // A refusal prints nothing to standard output.
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        EXPECT_EQ(almacenado(), antes);
        EXPECT_TRUE(trabajo().isEmpty()) << trabajo().join(u',').toStdString();
    }
}

// The supplier's document number is text as typed: each hostile text is stored exactly, or refused
// with nothing stored.
TEST_P(RecibirCommandTest, HostileDocumentNumbersAreStoredAsTypedOrRefused)
{
    // The hostile texts come from the source tree; an empty list would make the test prove
    // nothing.
    const QStringList hostiles = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(hostiles.isEmpty());
    int grabadas = 0;
    for (const QString &texto : hostiles) {
        SCOPED_TRACE(texto.toStdString());
        const QStringList antes = almacenado();
        // toHtmlEscaped puts the text into the XML as literal characters, with one line of one
        // unit of 1002 at price 2.
        const QByteArray xml = "<Entrada><Cabecera><Documento>" + texto.toHtmlEscaped().toUtf8()
                               + "</Documento></Cabecera><Lineas><Linea><Cod_Barras>1002</Cod_Barras><Unidades>1</Unidades>"
                                 "<Precio>2</Precio></Linea></Lineas></Entrada>";
        const int salida = recibir(xml);
        if (salida == AdminCommands::Ok) {
            ++grabadas;
            // Stored receipts are numbered 1, 2 and so on in turn, so the count of successes gives
            // the code just stored.
            ResultSet documento =
                db->main.query(QStringLiteral("SELECT Documento FROM Entradas WHERE Codigo = ?"), {grabadas});
            ASSERT_TRUE(documento.next());
            EXPECT_EQ(documento.text(QStringLiteral("Documento")), texto);
        } else {
            EXPECT_EQ(salida, AdminCommands::Refused) << err.toStdString();
            EXPECT_FALSE(err.isEmpty());
            EXPECT_EQ(almacenado(), antes);
        }
        // Stored or refused, no working rows may remain.
        EXPECT_TRUE(trabajo().isEmpty());
    }
    // At least one hostile text must have been stored, so the check of exact storage ran.
    EXPECT_GT(grabadas, 0);
}

INSTANTIATE_ON_BOTH_ENGINES(RecibirCommandTest);

} // namespace
