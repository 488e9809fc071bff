/*
 * Tests imprimir --entrada on a stored goods receipt. SetUp stores EntradaDePrueba's document,
 * with a difference added by conDiferencia, under a fixed key, and points company 1 at the source
 * resources for its templates. Tests run imprimir through ejecutarAdmin with a --pdf target in a
 * temporary folder, read the PDF with pdftotext -layout and compare the folder listing so any
 * extra file shows.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "receipts/impresion/EntradaDePrueba.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// zelvorin-admin imprimir --entrada on the receipt of EntradaDePrueba, stored as receipt 1 of
// warehouse 1 in 2026, with a difference noted on its second line.
class ImprimirEntradaCommandTest : public EntradaDePrueba
{
protected:
    void SetUp() override
    {
        EntradaDePrueba::SetUp();
        DocumentoEntrada entrada = documento();
        conDiferencia(entrada);
        // The stored key is pinned so entrada() addresses exactly this receipt; a different number
        // would make every test print nothing.
        ASSERT_EQ(grabar(entrada), (ClaveEntrada{1, 2026, 1, 1}));
        db->main.execute(QStringLiteral("UPDATE Empresas SET Ruta = ? WHERE Codigo = 1"), {QStringLiteral(ZELVORIN_SOURCE_DIR "/resources")});
    }

    int imprimir(const QString &fichero, const QStringList &opciones)
    {
        return ejecutarAdmin(reloj,
                             QStringList{QStringLiteral("imprimir"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                                         db->accountingSettings().toTarget(), QStringLiteral("--pdf"), fichero}
                                 + opciones,
                             out, err);
    }
    // The number is a parameter so a test can ask for receipt 2, which does not exist.
    static QStringList entrada(const char *numero = "1")
    {
        return {QStringLiteral("--entrada"), QStringLiteral("1"), QStringLiteral("2026"), QString::fromLatin1(numero)};
    }
    static QString texto(const QString &pdf)
    {
        QProcess pdftotext;
        // -layout keeps a line's columns on one line, so the heading's fields can be matched as
        // one string.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext no está instalado (scripts/deps.sh)";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    QStringList ficheros() const
    {
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir carpeta;
    QString out, err;
};

// The format given, or the company's own ("ImprimirCompra" 1: the short one), then the differences.
TEST_P(ImprimirEntradaCommandTest, EscribeLaEntradaEnSuFormatoConSusDiferencias)
{
    // A space in the file name checks that such a path is taken as one argument.
    const QString pdf = carpeta.filePath(QStringLiteral("entrada 1.pdf"));
    // Format 2 is given explicitly; the summary reports 2 pages for it.
    ASSERT_EQ(imprimir(pdf, entrada() + QStringList{QStringLiteral("--formato"), QStringLiteral("2")}), AdminCommands::Ok)
        << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("Entrada 1 del almacén 1 y el ejercicio 2026 escrita en %1 (2 páginas).\n").arg(pdf));
    QString escrito = texto(pdf);
    // pdftotext reads the heading's double spaces as one.
    for (const char *parte : {"ENTRADA DE MERCANCÍA", "Almacén: 1 - Las Palmas Proveedor: 7 - Quesería El Pastor, S.L. Fecha: 10-12-2026",
                              "Documento: ALB-7731", "Queso de cabra curado", "L-9", "30/06/2027", "Nº de serie: BD30-0003", "167,80",
                              "DIFERENCIAS", "Un saco roto"})
        EXPECT_TRUE(escrito.contains(QString::fromUtf8(parte))) << parte << "\n" << escrito.toStdString();

    // Again over its own PDF, in the company's format: no serials there.
    ASSERT_EQ(imprimir(pdf, entrada()), AdminCommands::Ok) << err.toStdString();
    // The second run, without --formato, writes over the PDF the first run made, since that file
    // is one of ours.
    escrito = texto(pdf);
    // The company's format sums the lines and leaves out the serial BD30-0003 that format 2
    // printed.
    EXPECT_TRUE(escrito.contains(QStringLiteral("Suma de líneas"))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains(QStringLiteral("BD30-0003"))) << escrito.toStdString();
    // One file only: the rewrite leaves no temporary file behind.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("entrada 1.pdf")});
}

// Refused before anything is written: what lies at the target stays as it was.
TEST_P(ImprimirEntradaCommandTest, RechazaLoQueNoSePuedeImprimirSinEscribirNada)
{
    // A foreign file whose PDF header must not be enough to let it be overwritten.
    const QString ajeno = carpeta.filePath(QStringLiteral("notas.pdf"));
    {
        QFile fichero(ajeno);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write("%PDF-1.4 de otro programa\n");
    }
    const QString nuevo = carpeta.filePath(QStringLiteral("entrada.pdf"));
    // Each case pairs a target, the options and the start of the expected message.
    const struct
    {
        QString fichero;
        QStringList opciones;
        const char *mensaje;
    } casos[] = {
        {nuevo, entrada() + QStringList{QStringLiteral("--formato"), QStringLiteral("4")},
         "El formato 4 de impresión de compras («Compras Reducido Moda») todavía no está disponible en esta versión."},
        {nuevo, entrada() + QStringList{QStringLiteral("--formato"), QStringLiteral("20")}, "No existe el formato 20"},
        {nuevo, entrada("2"), "No existe la entrada 2 del almacén 1 y el ejercicio 2026."},
        {nuevo, {QStringLiteral("--entrada"), QStringLiteral("1"), QStringLiteral("2026")}, "La opción --entrada lleva 3 valores."},
        {nuevo, {QStringLiteral("--entrada"), QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("uno")},
         "El almacén, el ejercicio y el número de --entrada deben ser números enteros positivos."},
        {nuevo, entrada() + QStringList{QStringLiteral("--serie"), QStringLiteral("1")}, "La opción --serie es de los documentos de venta"},
        {ajeno, entrada(), "no es un PDF escrito por Zelvorin"},
    };
    // Every case is refused, says why, and leaves notas.pdf as the folder's only file, so
    // entrada.pdf is never created.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        EXPECT_EQ(imprimir(caso.fichero, caso.opciones), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QString::fromUtf8(caso.mensaje))) << err.toStdString();
        EXPECT_EQ(ficheros(), QStringList{QStringLiteral("notas.pdf")});
    }
    // After all seven refusals the foreign file still holds its original bytes.
    QFile fichero(ajeno);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.readAll(), QByteArray("%PDF-1.4 de otro programa\n"));
}

INSTANTIATE_ON_BOTH_ENGINES(ImprimirEntradaCommandTest);

} // namespace
