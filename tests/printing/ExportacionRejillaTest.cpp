/*
 * Tests ExportacionRejilla, which turns a ListadoRejilla taken from a CRPrintGrid into CSV bytes
 * or an xlsx workbook. The fixture builds one five-column model, hides one column through
 * setReportSource and takes the listing from the grid. Each test then exports it and checks the
 * bytes, the file written or, when saving fails, the message from ultimoError. The xlsx checks
 * read members of the workbook through the external unzip command, so these tests need it on the
 * PATH.
 */
#include "printing/ExportacionRejilla.h"
#include "printing/CRPrintGrid.h"
#include "printing/ListadoDePrueba.h"
#include "platform/types/Currency.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A grid with what CSV must quote (commas, quotes, line breaks), what it must not touch (an
// apostrophe, spaces, a negative amount), texts a spreadsheet would run as formulas, an amount, a
// date and a hidden column.
class ExportacionRejillaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modelo = modeloRejilla(
            {QStringLiteral("Cliente"), QStringLiteral("Oculta"), QStringLiteral("Importe"), QStringLiteral("Fecha"), QStringLiteral("Nota")},
            {{QStringLiteral("O'Brien, S.L."), QStringLiteral("x"), QVariant::fromValue(Currency::fromDouble(1234.5)),
              QDate(2026, 12, 13), QStringLiteral("dice \"hola\"")},
             {QStringLiteral("  Ñandú  "), QStringLiteral("y"), QVariant::fromValue(Currency::fromDouble(-0.05)),
              QDate(2026, 1, 2), QStringLiteral("línea1\r\nlínea2")},
             {QStringLiteral("=HYPERLINK(\"http://x\";\"pulse\")"), QStringLiteral("z"), 3, QVariant(), QString()},
             {QStringLiteral("+34 928 123 456"), QStringLiteral("w"), 0, QVariant(), QStringLiteral("@SUMA(A1)")},
             {QStringLiteral("-2 cajas"), QStringLiteral("v"), 0, QVariant(), QStringLiteral("a=b")}});
        // The expected output has no "Oculta" column, so the {1} in the second argument is what
        // drops column index 1.
        rejilla.setReportSource(modelo.get(), {{}, {1}});
        listado = rejilla.Listado();
        // A fatal failure here makes gtest skip the test body, so the tests can dereference
        // listado without checking it.
        ASSERT_TRUE(listado);
    }

    std::unique_ptr<QStandardItemModel> modelo;
    CRPrintGrid rejilla;
    std::optional<ListadoRejilla> listado;
    QTemporaryDir carpeta;
};

TEST_F(ExportacionRejillaTest, CsvCitaSoloLoQueLoNecesitaYTerminaLasLineasEnCrLf)
{
    // The expected bytes start with a UTF-8 byte-order mark and end each line in CRLF. A field is
    // quoted only when it holds a comma, a quote or a line break, and inner quotes are doubled. A
    // text starting with =, +, - or @ gets a leading apostrophe, and is quoted only if it needs
    // quoting for another reason, as the HYPERLINK text does for its quotes. Amounts use a dot as
    // decimal separator, dates are ISO, and empty cells stay empty. "a=b" is untouched because the
    // = is not first.
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF")
        + "Cliente,Importe,Fecha,Nota\r\n"
          "\"O'Brien, S.L.\",1234.5,2026-12-13,\"dice \"\"hola\"\"\"\r\n"
        + QStringLiteral("  Ñandú  ,-0.05,2026-01-02,\"línea1\r\nlínea2\"\r\n").toUtf8()
        + "\"'=HYPERLINK(\"\"http://x\"\";\"\"pulse\"\")\",3,,\r\n"
          "'+34 928 123 456,0,,'@SUMA(A1)\r\n"
          "'-2 cajas,0,,a=b\r\n";
    EXPECT_EQ(ExportacionRejilla(*listado).csv(), esperado);
}

TEST_F(ExportacionRejillaTest, CsvSeGuardaEnElFichero)
{
    const QString fichero = carpeta.filePath(QStringLiteral("listado.csv"));
    ExportacionRejilla exportacion(*listado);
    ASSERT_TRUE(exportacion.guardarCsv(fichero)) << exportacion.ultimoError().toStdString();
    QFile leido(fichero);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // The file must match csv() byte for byte, BOM and CRLF included.
    EXPECT_EQ(leido.readAll(), exportacion.csv());
}

TEST_F(ExportacionRejillaTest, XlsxEsUnLibroConLaHojaYSusTextos)
{
    const QString fichero = carpeta.filePath(QStringLiteral("listado.xlsx"));
    ExportacionRejilla exportacion(*listado);
    ASSERT_TRUE(exportacion.guardarXlsx(fichero)) << exportacion.ultimoError().toStdString();

    QProcess unzip;
    // With -p, unzip writes the named member to standard output instead of extracting it.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fichero, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    const QString textos = QString::fromUtf8(unzip.readAllStandardOutput());
    // Either form of the apostrophe is accepted, since both are valid XML text.
    EXPECT_TRUE(textos.contains(QStringLiteral("O&apos;Brien, S.L.")) || textos.contains(QStringLiteral("O'Brien, S.L.")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Importe")));
    // The angle brackets make this match only a whole shared string, not "Oculta" inside a longer
    // text.
    EXPECT_FALSE(textos.contains(QStringLiteral(">Oculta<")));

    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fichero, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    ASSERT_EQ(unzip.exitCode(), 0);
    const QString hoja = QString::fromUtf8(unzip.readAllStandardOutput());
    // A literal <v>1234.5</v> means the amount is stored as a numeric cell value, not as a shared
    // string.
    EXPECT_TRUE(hoja.contains(QStringLiteral("<v>1234.5</v>"))) << "the amount stays a number";
    EXPECT_FALSE(hoja.contains(QStringLiteral("<f>"))) << "no text becomes a formula";
}

// A file already there is replaced only by a whole new one: a workbook that cannot be written
// whole (a text longer than a cell holds) leaves it as it was, one written whole takes its place,
// and no working file is left beside it.
TEST_F(ExportacionRejillaTest, XlsxSustituyeElFicheroAnteriorSoloConUnLibroCompleto)
{
    const QString fichero = carpeta.filePath(QStringLiteral("listado.xlsx"));
    const auto contenido = [&] {
        QFile leido(fichero);
        return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
    };
    // Hidden files are listed too, so a working file left beside the workbook, even a hidden one,
    // would be noticed.
    const auto ficheros = [&] { return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden); };
    {
        QFile anterior(fichero);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("libro anterior");
    }

    // 32768 characters is one more than the 32767 a cell allows. The error below names row 2
    // because the header takes row 1, so the only data row is row 2.
    const auto modeloLargo = modeloRejilla({QStringLiteral("Nota")}, {{QString(32768, u'x')}});
    CRPrintGrid rejillaLarga;
    rejillaLarga.setReportSource(modeloLargo.get());
    const std::optional<ListadoRejilla> largo = rejillaLarga.Listado();
    ASSERT_TRUE(largo);
    ExportacionRejilla fallida(*largo);
    EXPECT_FALSE(fallida.guardarXlsx(fichero));
    EXPECT_EQ(fallida.ultimoError(), QStringLiteral("El texto de la fila 2, columna «Nota», pasa de los 32767 caracteres que admite "
                                                    "una celda del libro; expórtelo como CSV."));
    // The failed save must leave the earlier bytes exactly as they were.
    EXPECT_EQ(contenido(), QByteArray("libro anterior"));
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("listado.xlsx")});

    ExportacionRejilla exportacion(*listado);
    ASSERT_TRUE(exportacion.guardarXlsx(fichero)) << exportacion.ultimoError().toStdString();
    // "PK" is how a zip archive starts, so the placeholder text has been replaced by a real
    // workbook.
    EXPECT_TRUE(contenido().startsWith("PK")) << "a zip file, the workbook";
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("listado.xlsx")});
}

TEST_F(ExportacionRejillaTest, UnaCarpetaQueNoExisteDaUnErrorYNoDejaNada)
{
    // The subfolder "no" is never created, so neither export can open the target file.
    const QString fichero = carpeta.filePath(QStringLiteral("no/existe.xlsx"));
    ExportacionRejilla exportacion(*listado);
    EXPECT_FALSE(exportacion.guardarXlsx(fichero));
    EXPECT_TRUE(exportacion.ultimoError().startsWith(QStringLiteral("No se pudo guardar"))) << exportacion.ultimoError().toStdString();
    EXPECT_FALSE(exportacion.guardarCsv(fichero));
    // Neither failed call may leave a file behind.
    EXPECT_FALSE(QFile::exists(fichero));
}

}
