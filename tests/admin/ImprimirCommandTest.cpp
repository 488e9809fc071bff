/*
 * Tests the imprimir admin command end to end. Before each parameterized test, SetUp runs demo
 * into the test databases, points company 1's path at the source resources and stores one invoice
 * through VentaDePrueba. Tests then run imprimir through ejecutarAdmin with both targets and a
 * --pdf path in a temporary folder. They judge the run by its exit code, the text in out and err,
 * what pdftotext reads from the PDF and the exact listing of the folder. imprimirConPaso builds
 * ImprimirDocumento by hand so a callback can act between the PDF being written and its taking its
 * name.
 */
#include "admin/AdminCommands.h"
#include "admin/CommandLine.h"
#include "admin/EjecutarAdmin.h"
#include "admin/ImprimirDocumento.h"
#include "platform/database/ResultSet.h"
#include "platform/services/ManualClock.h"
#include "sales/impresion/VentaDePrueba.h"
#include "sales/documento/TiposDocumento.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// zelvorin-admin imprimir on the demo company, with one stored invoice of customer 5.
class ImprimirCommandTest : public EngineTest
{
protected:
    // The order matters: demo must fill the databases before the path is changed and before the
    // invoice is stored against company 1.
    void SetUp() override
    {
        EngineTest::SetUp();
        // The ASSERT stops the test here if demo fails, since every later step needs its company,
        // customers and articles.
        ASSERT_EQ(run({QStringLiteral("demo"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                       db->accountingSettings().toTarget()}),
                  AdminCommands::Ok)
            << err.toStdString();
        // The demo company keeps its templates in the program's resources.
        db->main.execute(QStringLiteral("UPDATE Empresas SET Ruta = ? WHERE Codigo = 1"), {QStringLiteral(ZELVORIN_SOURCE_DIR "/resources")});

        // grabar takes a loaded company, so Cargar must succeed first; the ASSERT shows the
        // company's last error when it does not.
        clsEmpresa empresa(db->main, clock);
        empresa.setCodigo(1);
        ASSERT_TRUE(empresa.Cargar()) << empresa.ultimoError().toStdString();
        empresa.setParametro(QStringLiteral("UsuarioActual"), 1);
        // The first invoice of series 1 this year, so documento(1) reaches it. Its one line is 12
        // × 0,45 = 5,40, and the first test expects 5,40 + 0,38 = 5,78 as its total.
        DocumentoVenta factura;
        factura.tipoDoc = TipoDoc::Factura;
        factura.cabecera.serie = 1;
        factura.cabecera.fecha = QDate(2026, 12, 13);
        factura.cabecera.almacen = factura.cabecera.almacenStock = 1;
        factura.cabecera.cliente = 5;
        factura.cabecera.formaPago = 2;
        factura.lineas = {VentaDePrueba::articulo(1, QStringLiteral("Agua mineral 'Firgas' 1,5 l"), 12, 0.45, 1)};
        VentaDePrueba::grabar(db->main, empresa, factura);
    }

    // Runs any admin command line with the fixture's clock; ejecutarAdmin fills out and err, which
    // later assertions read.
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    // The options go after the --pdf target, so each test adds its own document selection or stray
    // options.
    QStringList imprimir(const QString &fichero, const QStringList &opciones = {}) const
    {
        return QStringList{QStringLiteral("imprimir"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                           db->accountingSettings().toTarget(), QStringLiteral("--pdf"), fichero}
               + opciones;
    }
    // Series 1 and the given number as command-line arguments, for example documento(1) gives
    // --serie 1 --numero 1.
    static QStringList documento(int numero) { return {QStringLiteral("--serie"), QStringLiteral("1"), QStringLiteral("--numero"), QString::number(numero)}; }
    // pdftotext with "-" writes the text to standard output. If the tool is missing,
    // waitForFinished returns false, and the empty text also makes every later contains check
    // fail.
    static QString texto(const QString &pdf)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished()) << "pdftotext no está instalado (scripts/deps.sh)";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // Hidden and dangling entries too: a temporary file left behind is a fault.
    QStringList ficheros() const
    {
        // QDir::System is needed so dangling symbolic links are listed, and Hidden so dot files
        // are too; without them a leftover temporary file could go unseen.
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    static void escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile fichero(ruta);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly)) << ruta.toStdString();
        fichero.write(contenido);
    }
    // A file that cannot be opened reads as an empty array, so a missing file never equals a
    // non-empty content.
    static QByteArray leer(const QString &ruta)
    {
        QFile fichero(ruta);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    }
    // imprimir of invoice 1 into fichero, with paso run between writing the PDF and giving it its
    // name: where another program could create a file of its own.
    int imprimirConPaso(const QString &fichero, std::function<void()> paso)
    {
        QString problema;
        // Parses the same line imprimir receives after its command name, declaring --serie,
        // --numero and --pdf as options that take values. A parse failure leaves linea empty and
        // explains why in problema.
        const std::optional<CommandLine> linea = CommandLine::parse(
            {db->mainSettings().toTarget(), QStringLiteral("--serie"), QStringLiteral("1"), QStringLiteral("--numero"), QStringLiteral("1"),
             QStringLiteral("--pdf"), fichero},
            {QString(), {QStringLiteral("el destino")}, {QStringLiteral("--serie"), QStringLiteral("--numero"), QStringLiteral("--pdf")}, {}},
            problema);
        EXPECT_TRUE(linea) << problema.toStdString();
        out.clear();
        err.clear();
        ImprimirDocumento orden(clock);
        // Leer returns the reason for a refusal; a non-empty reason means nothing is written,
        // reported as Refused just as the command would.
        err = orden.Leer(*linea);
        if (!err.isEmpty())
            return AdminCommands::Refused;
        // The callback is handed over before Escribir, which runs it after writing the PDF and
        // before publishing it under the target name.
        orden.AntesDePublicar(std::move(paso));
        QTextStream salida(&out), errores(&err);
        return orden.Escribir(db->main, salida, errores);
    }

    // A fixed 20/12/2026 09:00, so 2026 is the current year and the invoice dated 13/12 falls in
    // it.
    const ManualClock clock{QDateTime(QDate(2026, 12, 20), QTime(9, 0))};
    // A fresh temporary folder per test, removed with the fixture, so folder listings start empty.
    QTemporaryDir carpeta;
    QString out, err;
};

TEST_P(ImprimirCommandTest, EscribeLaFacturaGuardadaYVuelveAEscribirSobreSuPropioPdf)
{
    // The space in the name checks that a path with spaces arrives as a single argument.
    const QString pdf = carpeta.filePath(QStringLiteral("factura 1-1.pdf"));
    ASSERT_EQ(run(imprimir(pdf, documento(1))), AdminCommands::Ok) << err.toStdString();
    // The summary line reports the page count of the written PDF.
    EXPECT_TRUE(out.contains(QStringLiteral("(1 página)"))) << out.toStdString();
    const QString escrito = texto(pdf);
    // Company and customer names with their tax ids, the line's text with its quote and comma,
    // then the amounts 5,40, 0,38 and 5,78.
    for (const char *parte : {"FACTURA", "Bar Cafetería El Charco, S.L.", "B35018738", "Distribuciones Atlántico Canarias, S.L.",
                              "B35123456", "Agua mineral 'Firgas' 1,5 l", "5,40", "0,38", "5,78"})
        EXPECT_TRUE(escrito.contains(QString::fromUtf8(parte))) << parte << "\n" << escrito.toStdString();

    // The year and kind given are this year's invoice anyway; the file is its own PDF.
    EXPECT_EQ(run(imprimir(pdf, documento(1) + QStringList{QStringLiteral("--ejercicio"), QStringLiteral("2026"),
                                                         QStringLiteral("--tipo"), QStringLiteral("1")})),
              AdminCommands::Ok)
        << err.toStdString();
}

// Every refusal must leave the listing of the folder and the bytes of the foreign PDF exactly as
// they were.
TEST_P(ImprimirCommandTest, NoEscribeSobreLoQueNoEsUnPdfSuyoNiConOpcionesQueNoSirven)
{
    const QString notas = carpeta.filePath(QStringLiteral("notas.pdf"));
    {
        QFile fichero(notas);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        // A file that starts with a PDF header but was written by another program.
        fichero.write("%PDF-1.4 de otro programa\n");
    }
    // A folder whose name ends in .pdf must be refused with the same message as a foreign file.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("carpeta.pdf")));
    // The baseline is notas.pdf and carpeta.pdf; no case may add anything to it.
    const auto antes = ficheros();
    const struct
    {
        QStringList argumentos;
        const char *mensaje;
    } casos[] = {
        {imprimir(notas, documento(1)), "no es un PDF escrito por Zelvorin"},
        {imprimir(carpeta.filePath(QStringLiteral("carpeta.pdf")), documento(1)), "no es un PDF escrito por Zelvorin"},
        {imprimir(carpeta.filePath(QStringLiteral("factura.txt")), documento(1)), "debe acabar en .pdf"},
        {imprimir(carpeta.filePath(QStringLiteral("no/existe/factura.pdf")), documento(1)), "No existe la carpeta"},
        {imprimir(carpeta.filePath(QStringLiteral("f.pdf")), {QStringLiteral("--numero"), QStringLiteral("1")}), "Falta la opción --serie"},
        {imprimir(carpeta.filePath(QStringLiteral("f.pdf")), {QStringLiteral("--serie"), QStringLiteral("1"), QStringLiteral("--numero"), QStringLiteral("uno")}),
         "--numero debe ser un número entero positivo"},
        {imprimir(carpeta.filePath(QStringLiteral("f.pdf")), documento(1) + QStringList{QStringLiteral("--tipo"), QStringLiteral("7")}),
         "No hay documentos guardados de tipo 7"},
        {imprimir(carpeta.filePath(QStringLiteral("f.pdf")), documento(1) + QStringList{QStringLiteral("--copias"), QStringLiteral("2")}),
         "Opción desconocida"},
    };
    // The cases cover a foreign file, a folder, a wrong extension, a missing parent folder, a
    // missing --serie, a non-integer --numero, a kind with no stored documents and an unknown
    // option.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        EXPECT_EQ(run(caso.argumentos), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QString::fromUtf8(caso.mensaje))) << err.toStdString();
        EXPECT_EQ(ficheros(), antes);
    }
    // After all eight refusals the foreign file still holds exactly the bytes written above.
    QFile fichero(notas);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.readAll(), QByteArray("%PDF-1.4 de otro programa\n"));
}

TEST_P(ImprimirCommandTest, UnDocumentoQueNoEstaSeRechazaSinDejarFichero)
{
    // The same target serves all three lookups; none may create it.
    const QString pdf = carpeta.filePath(QStringLiteral("factura.pdf"));
    // Number 2 was never stored, 2025 is not the invoice's year and kind 2 is not its kind, so
    // each lookup finds nothing.
    for (const QStringList &opciones : {documento(2), documento(1) + QStringList{QStringLiteral("--ejercicio"), QStringLiteral("2025")},
                                        documento(1) + QStringList{QStringLiteral("--tipo"), QStringLiteral("2")}}) {
        SCOPED_TRACE(opciones.join(' ').toStdString());
        EXPECT_EQ(run(imprimir(pdf, opciones)), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QStringLiteral("No existe el documento"))) << err.toStdString();
        // An empty folder shows the lookup fails before any file, final or temporary, is created.
        EXPECT_TRUE(ficheros().isEmpty());
    }
}

// A symbolic link is never written through, whether it dangles or points to a PDF of ours: it is
// refused, and what it points to is neither created nor changed.
TEST_P(ImprimirCommandTest, UnEnlaceSimbolicoSeRechazaYNoSeSigue)
{
    // A genuine PDF of ours, so the second link points at a file the command would otherwise
    // accept to overwrite.
    const QString propio = carpeta.filePath(QStringLiteral("propio.pdf"));
    ASSERT_EQ(run(imprimir(propio, documento(1))), AdminCommands::Ok) << err.toStdString();
    const QByteArray antes = leer(propio);
    // First a dangling link to nuevo.pdf, then a link to propio.pdf.
    for (const QString &apunta : {carpeta.filePath(QStringLiteral("nuevo.pdf")), propio}) {
        SCOPED_TRACE(apunta.toStdString());
        const QString enlace = carpeta.filePath(QStringLiteral("enlace.pdf"));
        // Removes the previous iteration's link, since QFile::link fails when the name already
        // exists.
        QFile::remove(enlace);
        ASSERT_TRUE(QFile::link(apunta, enlace));
        const QStringList hay = ficheros();
        EXPECT_EQ(run(imprimir(enlace, documento(1))), AdminCommands::Refused);
        // The exact comparison also shows the link message is the only output.
        EXPECT_EQ(err, enlace + QStringLiteral(" es un enlace simbólico: no se escribe a través de él.\n"));
        EXPECT_EQ(ficheros(), hay);
        // The link itself is left in place, neither replaced nor removed.
        EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("nuevo.pdf"))));
    EXPECT_EQ(leer(propio), antes);
}

// What another program puts at the target after the check and before the PDF takes the name is
// left as it is: a file where there was none, a file in place of our own PDF, a dangling link.
// The run refuses and leaves no temporary file behind; with nothing in the way our own PDF is
// replaced, whole.
TEST_P(ImprimirCommandTest, LoQueApareceMientrasSeEscribeQuedaIntacto)
{
    // The %PDF-1.4 header alone does not make a file ours; it is refused like notas.pdf in the
    // test above.
    const QByteArray ajeno("%PDF-1.4 de otro programa\n");
    const QString pdf = carpeta.filePath(QStringLiteral("factura.pdf"));
    const QString apuntado = carpeta.filePath(QStringLiteral("apuntado.pdf"));

    // Nothing is at the target when checked. The callback then puts a foreign file there, and
    // publishing must refuse rather than replace it.
    EXPECT_EQ(imprimirConPaso(pdf, [&] { escribir(pdf, ajeno); }), AdminCommands::Refused);
    EXPECT_EQ(err, pdf + QStringLiteral(" ya existe y no es un PDF escrito por Zelvorin: no se sobrescribe.\n"));
    EXPECT_EQ(leer(pdf), ajeno);
    // Only the foreign file remains, so the PDF written before publishing was cleaned up.
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("factura.pdf")});

    // Here our own PDF passes the check, then is swapped for a foreign one before publishing.
    QFile::remove(pdf);
    ASSERT_EQ(run(imprimir(pdf, documento(1))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(imprimirConPaso(pdf, [&] { QFile::remove(pdf); escribir(pdf, ajeno); }), AdminCommands::Refused);
    EXPECT_EQ(leer(pdf), ajeno);
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("factura.pdf")});

    // Here a dangling link appears at the target mid-run; apuntado must not be created through it.
    QFile::remove(pdf);
    EXPECT_EQ(imprimirConPaso(pdf, [&] { QFile::link(apuntado, pdf); }), AdminCommands::Refused);
    EXPECT_EQ(err, pdf + QStringLiteral(" es un enlace simbólico: no se escribe a través de él.\n"));
    EXPECT_TRUE(QFileInfo(pdf).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(apuntado));
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("factura.pdf")});

    // With nothing in the way, our PDF is replaced whole: it still reads as an invoice and no
    // second file is left.
    QFile::remove(pdf);
    ASSERT_EQ(run(imprimir(pdf, documento(1))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(imprimirConPaso(pdf, [] {}), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(texto(pdf).contains(QStringLiteral("FACTURA")));
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("factura.pdf")});
}

// Not a check: an invoice of the demo company with a dozen of its articles from every family at their tariff-1
// prices, written by the command and its first page drawn with pdftoppm into the folder named by
// ZELVORIN_CAPTURAS.
TEST_P(ImprimirCommandTest, DISABLED_CapturaFacturaDemo)
{
    // Disabled tests run only when Google Test is asked to include them, so the variable is
    // checked only then.
    const QString capturas = qEnvironmentVariable("ZELVORIN_CAPTURAS");
    ASSERT_FALSE(capturas.isEmpty()) << "ZELVORIN_CAPTURAS debe indicar la carpeta de las capturas";
    clsEmpresa empresa(db->main, clock);
    empresa.setCodigo(1);
    ASSERT_TRUE(empresa.Cargar());
    empresa.setParametro(QStringLiteral("UsuarioActual"), 1);
    DocumentoVenta factura;
    factura.tipoDoc = TipoDoc::Factura;
    factura.cabecera.serie = 1;
    factura.cabecera.fecha = QDate(2026, 12, 13);
    factura.cabecera.almacen = factura.cabecera.almacenStock = 1;
    factura.cabecera.cliente = 7;
    factura.cabecera.formaPago = 2;
    factura.cabecera.observ = QStringLiteral("Entregar por la puerta de servicio antes de las 10:00.");
    {
    // Each article paired with its tariff-1 price for company 1, in code order.
    ResultSet articulos = db->main.query(
        QStringLiteral("SELECT a.Codigo, a.Descripcion, a.TipoImpuesto, t.Pvp FROM Articulos a JOIN Articulos_Tarifas t"
                       " ON t.Cod_Empresa = a.Cod_Empresa AND t.Cod_Articulo = a.Codigo AND t.Cod_Tarifa = 1"
                       " WHERE a.Cod_Empresa = 1 ORDER BY a.Codigo"));
    // Every fifteenth article, so that the families and their tax rates vary.
    for (int n = 0, fila = 0; n < 12 && articulos.next(); ++fila) {
        // fila counts rows read and n counts lines added, so rows 0, 15, 30 and so on are taken
        // until 12 lines exist.
        if (fila % 15 != 0)
            continue;
        // Units are 1 + (n % 5) × 3, for example 1 for n = 0, 4 for n = 1 and 13 for n = 4. The
        // sixth argument is 5 for n = 1, 5 and 9. The price 0 is replaced by the tariff price just
        // below.
        LineaVenta linea = VentaDePrueba::articulo(articulos.integer(QStringLiteral("Codigo")), articulos.text(QStringLiteral("Descripcion")),
                                                   1 + n % 5 * 3, 0, articulos.integer(QStringLiteral("TipoImpuesto")), n % 4 == 1 ? 5 : 0);
        linea.precio = articulos.money(QStringLiteral("Pvp"));
        factura.lineas.append(linea);
        // The test is made before the increment, so the comment line follows the sixth article.
        if (n++ == 5)
            factura.lineas.append(VentaDePrueba::comentario(QStringLiteral("Pedido telefónico de D. Ayoze Santana")));
    }
    }
    // The new invoice gets its own number after SetUp's, and documento selects it by clave.codigo.
    const ClaveVenta clave = VentaDePrueba::grabar(db->main, empresa, factura);

    const QString pdf = carpeta.filePath(QStringLiteral("factura.pdf"));
    ASSERT_EQ(run(imprimir(pdf, documento(clave.codigo))), AdminCommands::Ok) << err.toStdString();
    QProcess pdftoppm;
    // PNG at 80 dpi of page 1 only; -singlefile writes demo-invoice.png with no page suffix.
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                               pdf, QDir(capturas).filePath(QStringLiteral("demo-invoice"))});
    ASSERT_TRUE(pdftoppm.waitForFinished()) << "pdftoppm no está instalado (scripts/deps.sh)";
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(ImprimirCommandTest);

// No fixture and no database: AdminCommands is built directly, with empty input.
TEST(ImprimirFicherosTest, UnaBaseQueNoExisteSeNombraYNoSeCrea)
{
    QTemporaryDir carpeta;
    const ManualClock clock{QDateTime(QDate(2026, 12, 20), QTime(9, 0))};
    QString out, err, input;
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    const int codigo = AdminCommands(outStream, errStream, inStream, clock)
                           .run({QStringLiteral("imprimir"), carpeta.filePath(QStringLiteral("falta.db")), QStringLiteral("--serie"),
                                 QStringLiteral("1"), QStringLiteral("--numero"), QStringLiteral("1"), QStringLiteral("--pdf"),
                                 carpeta.filePath(QStringLiteral("factura.pdf"))});
    EXPECT_EQ(codigo, AdminCommands::Refused);
    EXPECT_TRUE(err.contains(carpeta.filePath(QStringLiteral("falta.db")))) << err.toStdString();
    // An empty folder shows that neither falta.db nor factura.pdf was created.
    EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
}

}
