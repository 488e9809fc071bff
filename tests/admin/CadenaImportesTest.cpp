/*
 * Checks that each case folder's delivery notes keep the same money from import through storage,
 * invoicing and printing. For each case the fixture edits chosen customer fields, writes an XML
 * order file per note, and imports it. It compares the import's returned totals and the stored
 * note's header and tax rows with the case's figures, summing the notes as it goes. It then runs
 * the admin invoicing command for that customer, reads back every invoice, sums their bases and
 * quotas per tax type, prints each invoice to PDF and searches the extracted text for the amounts.
 * SetUp must run first, since it prepares the demo company that every query assumes is company 1.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "admin/ImportDocument.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/ResultSet.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/TiposDocumento.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The money of a document from the screen to the paper, one folder per case under
// tests/data/cadena/ on the demo company: each delivery note is typed from its lines (bar codes,
// quantities, prices, header discounts) through the import, which applies the sales window's
// line, header and regime rules; the figures the window would show, the stored note, the
// invoices the batch run makes of the customer's notes and their printed text all carry the
// case's base per tax type, taxes and total.

const QString Carpeta = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/cadena");
// One fixed day serves the clock, the import date and the invoicing date, so every case sees the
// same day.
const QDate Dia(2026, 12, 13);

// A document's money: its regime, "type:base:quota" per tax type, base, taxes and total.
struct Importes
{
    int regimen = 0;
    // Each entry comes from tipo(); equality compares the list in order, so expected lists must
    // follow the order the code produces.
    QStringList tipos;
    Currency importeB;
    Currency impuestos;
    Currency total;

    // Defaulted equality compares all five fields, so a difference in any one of them fails the
    // EXPECT_EQ calls below.
    bool operator==(const Importes &) const = default;
};

// googletest finds this overload by argument lookup and uses it to show both sides when an
// EXPECT_EQ on Importes fails.
void PrintTo(const Importes &i, std::ostream *out)
{
    *out << "regimen " << i.regimen << " [" << i.tipos.join(u' ').toStdString() << "] base " << i.importeB.toString().toStdString()
         << " impuestos " << i.impuestos.toString().toStdString() << " total " << i.total.toString().toStdString();
}

// Amounts are read with toString, so case files must give them as quoted JSON strings.
Currency dinero(const QJsonValue &valor) { return *Currency::parse(valor.toString()); }

Importes esperados(const QJsonObject &datos)
{
    Importes i{datos.value(QStringLiteral("regimen")).toInt(), {}, dinero(datos.value(QStringLiteral("importeB"))),
               dinero(datos.value(QStringLiteral("impuestos"))), dinero(datos.value(QStringLiteral("total")))};
    // Types keep the file's order, which must be ascending by type number to match both the stored
    // rows and the summed invoices.
    for (const QJsonValue &tipo : datos.value(QStringLiteral("tipos")).toArray())
        i.tipos << tipo.toString();
    return i;
}

// Type 3 with base b and quota q becomes "3:" followed by the two Currency::toString texts;
// comprobarCaso later splits on ':' and parses those texts back.
QString tipo(int numero, Currency base, Currency cuota)
{
    return QStringLiteral("%1:%2:%3").arg(numero).arg(base.toString(), cuota.toString());
}

// The regime is taken from the expected figures, so this comparison checks only the money and the
// tax list, not the regime.
Importes enPantalla(const ImpuestosDocumento::Resultado &totales, int regimen)
{
    Importes i{regimen, {}, totales.importeB, totales.impuestos, totales.total};
    for (const ImpuestosDocumento::Tipo &t : totales.tipos)
        i.tipos << tipo(t.tipo, t.base, t.cuota);
    return i;
}

// Two decimals through the program's own number formatter, so the search text matches how the
// amount appears on the printed invoice.
QString texto(Currency importe) { return clsUtilidades::FormatoNumero(QVariant::fromValue(importe), 2); }

class CadenaImportesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // ASSERT stops the test if the demo company cannot be built, since every case relies on
        // it.
        ASSERT_EQ(admin({QStringLiteral("demo"), db->mainSettings().toTarget()}), AdminCommands::Ok) << err.toStdString();
        // The demo company keeps its templates in the program's resources.
        db->main.execute(QStringLiteral("UPDATE Empresas SET Ruta = ? WHERE Codigo = 1"), {QStringLiteral(ZELVORIN_SOURCE_DIR "/resources")});
    }

    // The accounting target goes at positions 2 and 3, so argumentos must already start with the
    // command and the main target: {"facturar", main, "--fecha", …} becomes {"facturar", main,
    // "--contabilidad", accounting, "--fecha", …}.
    int admin(QStringList argumentos)
    {
        argumentos.insert(2, QStringLiteral("--contabilidad"));
        argumentos.insert(3, db->accountingSettings().toTarget());
        return ejecutarAdmin(reloj, argumentos, out, err);
    }

    // The stored figures of a document of family `tabla`.
    Importes almacenados(const QString &tabla, const QVariantList &clave) const
    {
        // The key binds in the order year, series, number, kind; the company is always 1.
        const QString donde = QStringLiteral(" WHERE Cod_Empresa = 1 AND Cod_Ejercicio = ? AND Serie = ? AND Codigo = ? AND TipoDoc = ?");
        ResultSet cabecera = db->main.query(QStringLiteral("SELECT ImpuestosTipoOperacion, ImporteB, Impuestos, Total FROM ") + tabla + donde, clave);
        // A missing header row fails this check instead of aborting, so the comparison below still
        // reports what was found.
        EXPECT_TRUE(cabecera.next());
        Importes i{cabecera.integer(QStringLiteral("ImpuestosTipoOperacion")), {}, cabecera.money(QStringLiteral("ImporteB")),
                   cabecera.money(QStringLiteral("Impuestos")), cabecera.money(QStringLiteral("Total"))};
        // The tax rows live in the family's "_Impuestos" table under the same key and are sorted
        // by Tipo.
        for (ResultSet t = db->main.query(QStringLiteral("SELECT Tipo, Base, Importe FROM ") + tabla + QStringLiteral("_Impuestos") + donde
                                              + QStringLiteral(" ORDER BY Tipo"),
                                          clave);
             t.next();)
            i.tipos << tipo(t.integer(QStringLiteral("Tipo")), t.money(QStringLiteral("Base")), t.money(QStringLiteral("Importe")));
        return i;
    }

    // The typed note as the file the import reads: the articles by their bar codes.
    QString fichero(const QJsonObject &albaran, int serie)
    {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pedido><Cabecera><Serie>%1</Serie>").arg(serie);
        const QJsonObject cabecera = albaran.value(QStringLiteral("cabecera")).toObject();
        for (auto campo = cabecera.begin(); campo != cabecera.end(); ++campo)
            xml += QStringLiteral("<%1>%2</%1>").arg(campo.key(), campo.value().toVariant().toString().replace(u'.', u','));
        xml += QStringLiteral("</Cabecera><Lineas>");
        for (const QJsonValue &valor : albaran.value(QStringLiteral("lineas")).toArray()) {
            const QJsonObject linea = valor.toObject();
            // The main bar code of the case's article; the line carries Cod_Articulo 0, so the
            // import has to find the article through this code.
            const QString barras = db->main
                                       .scalar(QStringLiteral("SELECT Cod_Barras FROM Articulos_CBarras WHERE Cod_Empresa = 1"
                                                              " AND Cod_Articulo = ? AND Principal <> 0"),
                                               {linea.value(QStringLiteral("articulo")).toInt()})
                                       .toString();
            // Units and price are read with toString and must be JSON strings; a discount that is
            // absent or not a string is written as "0".
            xml += QStringLiteral("<Linea><Cod_Articulo>0</Cod_Articulo><Cod_Barras>%1</Cod_Barras><Unidades>%2</Unidades>"
                                  "<Precio>%3</Precio><PDescuento>%4</PDescuento></Linea>")
                       .arg(barras, linea.value(QStringLiteral("unidades")).toString().replace(u'.', u','),
                            linea.value(QStringLiteral("precio")).toString().replace(u'.', u','),
                            linea.value(QStringLiteral("descuento")).toString(QStringLiteral("0")).replace(u'.', u','));
        }
        // Every note reuses the same file name; Truncate overwrites the previous note, which has
        // already been imported by then.
        const QString ruta = carpeta.filePath(QStringLiteral("albaran.xml"));
        QFile salida(ruta);
        EXPECT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        salida.write((xml + QStringLiteral("</Lineas></Pedido>\n")).toUtf8());
        return ruta;
    }

    QString impreso(const QVariantList &clave)
    {
        // One PDF per invoice, named by its number (clave position 2), inside the temporary
        // folder.
        const QString pdf = carpeta.filePath(QStringLiteral("factura-%1.pdf").arg(clave.at(2).toInt()));
        EXPECT_EQ(admin({QStringLiteral("imprimir"), db->mainSettings().toTarget(), QStringLiteral("--pdf"), pdf, QStringLiteral("--serie"),
                         clave.at(1).toString(), QStringLiteral("--numero"), clave.at(2).toString()}),
                  AdminCommands::Ok)
            << err.toStdString();
        QProcess pdftotext;
        // pdftotext with "-layout" writes the text to standard output ("-"), keeping the printed
        // columns on their lines.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // waitForFinished returns false if the process never started or ran past its default
        // timeout.
        EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext no está instalado (scripts/deps.sh)";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    void comprobarCaso(const QJsonObject &caso);

    // Shared by the import and every admin command, so dates stamped by either stay on the test
    // day.
    const ManualClock reloj{QDateTime(Dia, QTime(9, 0))};
    // Holds the XML order files and the PDFs and is removed with the fixture.
    QTemporaryDir carpeta;
    QString out, err;
};

void CadenaImportesTest::comprobarCaso(const QJsonObject &caso)
{
    const int cliente = caso.value(QStringLiteral("cliente")).toInt();
    const int serie = caso.value(QStringLiteral("serie")).toInt();
    const QJsonObject cambios = caso.value(QStringLiteral("cambiosCliente")).toObject();
    for (auto cambio = cambios.begin(); cambio != cambios.end(); ++cambio) {
        // The key is spliced into the SQL text, so only identifier characters are allowed; the
        // value itself is bound as a parameter.
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z_0-9]+$")).match(cambio.key()).hasMatch());
        db->main.execute(QStringLiteral("UPDATE Clientes SET %1 = ? WHERE Cod_Empresa = 1 AND Codigo = ?").arg(cambio.key()),
                         {cambio.value().toVariant(), cliente});
    }

    // Starts from the invoice's expected regime with zero money, and collects the expected figures
    // of all notes.
    Importes notas{caso.value(QStringLiteral("factura")).toObject().value(QStringLiteral("regimen")).toInt()};
    for (const QJsonValue &valor : caso.value(QStringLiteral("albaranes")).toArray()) {
        const QJsonObject albaran = valor.toObject();
        ImportDocument::Request pedido;
        pedido.file = fichero(albaran, serie);
        pedido.customer = cliente;
        pedido.kind = TipoDoc::AlbaranFacturable;
        pedido.operation = caso.value(QStringLiteral("operacion")).toInt();
        pedido.date = Dia;
        pedido.warehouse = caso.value(QStringLiteral("almacen")).toInt();
        // A two-element "regimenManual" array sets the regime and its second value; without it the
        // import chooses the regime itself.
        if (const QJsonArray manual = caso.value(QStringLiteral("regimenManual")).toArray(); !manual.isEmpty())
            pedido.regime = std::pair{manual.at(0).toInt(), std::optional(manual.at(1).toInt())};
        const ImportDocument::Result grabado = ImportDocument(db->main, db->accounting, reloj).run(pedido);
        // On failure the import's messages are shown, and this case stops here.
        ASSERT_TRUE(grabado.stored) << grabado.messages.join(u'\n').toStdString();

        const Importes esperado = esperados(albaran.value(QStringLiteral("esperado")).toObject());
        EXPECT_EQ(enPantalla(grabado.totals, esperado.regimen), esperado) << "en pantalla";
        EXPECT_EQ(almacenados(QStringLiteral("Albaranes_F"), {grabado.year, grabado.series, grabado.number, TipoDoc::AlbaranFacturable}),
                  esperado)
            << "albarán grabado";
        // The expected figures are added rather than the stored ones, so notas.total is the sum
        // the invoices must reach at the end.
        notas.importeB += esperado.importeB;
        notas.impuestos += esperado.impuestos;
        notas.total += esperado.total;
    }

    // Without "serieFactura" the invoices use the notes' series.
    const QString serieFactura = QString::number(caso.value(QStringLiteral("serieFactura")).toInt(serie));
    // Using the same customer as both ends of the range limits the batch run to this case's
    // customer.
    ASSERT_EQ(admin({QStringLiteral("facturar"), db->mainSettings().toTarget(), QStringLiteral("--fecha"), Dia.toString(QStringLiteral("dd/MM/yyyy")),
                     QStringLiteral("--serie"), serieFactura, QStringLiteral("--desde-cliente"), QString::number(cliente),
                     QStringLiteral("--hasta-cliente"), QString::number(cliente)}),
              AdminCommands::Ok)
        << out.toStdString() << err.toStdString();

    // Every invoice of the customer, printed; together they carry exactly the notes' money.
    Importes facturas{notas.regimen};
    // A map keyed by type number keeps the types in ascending order and adds bases and quotas
    // across invoices.
    std::map<int, std::pair<Currency, Currency>> tipos;
    // Every invoice of the customer in company 1 is read, whatever its series.
    for (ResultSet f = db->main.query(QStringLiteral("SELECT Cod_Ejercicio, Serie, Codigo FROM Facturas WHERE Cod_Empresa = 1 AND Cliente = ?"
                                                     " ORDER BY Codigo"),
                                      {cliente});
         f.next();) {
        const QVariantList clave{f.integer(QStringLiteral("Cod_Ejercicio")), f.integer(QStringLiteral("Serie")), f.integer(QStringLiteral("Codigo")),
                                 TipoDoc::Factura};
        const Importes factura = almacenados(QStringLiteral("Facturas"), clave);
        EXPECT_EQ(factura.regimen, notas.regimen);
        facturas.importeB += factura.importeB;
        facturas.impuestos += factura.impuestos;
        facturas.total += factura.total;
        for (const QString &t : factura.tipos) {
            const QStringList partes = t.split(u':');
            tipos[partes.at(0).toInt()].first += *Currency::parse(partes.at(1));
            tipos[partes.at(0).toInt()].second += *Currency::parse(partes.at(2));
        }

        const QString papel = impreso(clave);
        // The printed text must show the invoice's base and total, each type's base and quota, and
        // any extra text the case lists under "impreso".
        QStringList cantidades{texto(factura.importeB), texto(factura.total)};
        for (const QString &t : factura.tipos)
            cantidades << texto(*Currency::parse(t.section(u':', 1, 1))) << texto(*Currency::parse(t.section(u':', 2, 2)));
        for (const QJsonValue &mencion : caso.value(QStringLiteral("impreso")).toArray())
            cantidades << mencion.toString();
        for (const QString &cantidad : cantidades)
            EXPECT_TRUE(papel.contains(cantidad)) << "impreso: " << cantidad.toStdString() << "\n" << papel.toStdString();
    }
    for (const auto &[numero, importes] : tipos)
        facturas.tipos << tipo(numero, importes.first, importes.second);
    // The summed invoices are compared with the case's "factura" figures, including the per-type
    // list rebuilt from the map.
    EXPECT_EQ(facturas, esperados(caso.value(QStringLiteral("factura")).toObject())) << "facturas";
    EXPECT_EQ(facturas.total, notas.total) << "las facturas suman lo que sus albaranes";
}

TEST_P(CadenaImportesTest, TheSameCentsFromTheScreenToThePaper)
{
    // Case folders run in name order; an empty folder list fails, so the test cannot pass without
    // checking anything.
    const QStringList casos = QDir(Carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(casos.isEmpty());
    for (const QString &nombre : casos) {
        SCOPED_TRACE(nombre.toStdString());
        QFile fichero(Carpeta + QLatin1Char('/') + nombre + QStringLiteral("/caso.json"));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        // A fatal ASSERT inside comprobarCaso returns only from that call, so the loop still runs
        // the remaining cases, each labelled by its SCOPED_TRACE.
        comprobarCaso(QJsonDocument::fromJson(fichero.readAll()).object());
    }
}

INSTANTIATE_ON_BOTH_ENGINES(CadenaImportesTest);

} // namespace
