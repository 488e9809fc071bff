#include "receipts/impresion/EntradaDePrueba.h"

#include "printing/ReportError.h"
#include "receipts/impresion/DatosImpresionEntrada.h"
#include "receipts/impresion/FormatosCompra.h"
#include "receipts/impresion/InformeEntrada.h"

#include <QDir>
#include <QJsonObject>

namespace {

QString carpetaCasos() { return QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/impresion"); }

QByteArray leer(const QString &ruta)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "No puedo leer " << ruta.toStdString();
    return fichero.readAll();
}

using InformeEntradaTest = EntradaDePrueba;

// Every folder under tests/data/receipts/impresion with a "formato" in its caso.json is a printed
// receipt: the standard receipt, with a difference noted on a line when "diferencias" is true,
// printed in that format must render to the page list of its esperado.txt (the receipt, then its
// differences). Set ZELVORIN_WRITE_GOLDEN=1 to write esperado.txt from the current output, then
// read the diff. The folders without a format are the window's preview, drawn by its own test.
TEST_P(InformeEntradaTest, CadaFormatoSaleComoEnSuCarpeta)
{
    const ClaveEntrada sinDiferencias = grabar(documento());
    DocumentoEntrada otra = documento();
    conDiferencia(otra);
    const ClaveEntrada conDiferencias = grabar(otra);
    int casos = 0;
    for (const QString &nombre : QDir(carpetaCasos()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString carpeta = carpetaCasos() + QLatin1Char('/') + nombre;
        const QJsonObject caso = QJsonDocument::fromJson(leer(carpeta + QStringLiteral("/caso.json"))).object();
        if (!caso.contains(QStringLiteral("formato")))
            continue;
        SCOPED_TRACE(nombre.toStdString());
        ++casos;
        const ClaveEntrada clave = caso.value(QStringLiteral("diferencias")).toBool() ? conDiferencias : sinDiferencias;
        const QString obtenido = InformeEntrada::Paginas(db->main, *empresa, clave, caso.value(QStringLiteral("formato")).toInt(), reloj.today()).dump();
        const QString esperado = carpeta + QStringLiteral("/esperado.txt");
        if (qEnvironmentVariableIsSet("ZELVORIN_WRITE_GOLDEN")) {
            QFile salida(esperado);
            ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
            salida.write(obtenido.toUtf8());
        }
        EXPECT_EQ(QString::fromUtf8(leer(esperado)), obtenido);
    }
    EXPECT_GE(casos, 4);
}

// The heading of every page, the serials under their line, the warehouse's first three tariffs in
// code order with their prices, and the differences with the line they were noted on.
TEST_P(InformeEntradaTest, LaEntradaGuardadaTraeEncabezadoSeriesTarifasYDiferencias)
{
    DocumentoEntrada entrada = documento();
    conDiferencia(entrada);
    const DatosImpresionEntrada datos = DatosImpresionEntrada::Leer(db->main, *empresa, grabar(entrada), true);
    const RowDataSource &lineas = *datos.lineas;
    ASSERT_EQ(lineas.rowCount(), 3);
    const auto campo = [](const RowDataSource &filas, int fila, const char *nombre) { return filas.value(fila, QString::fromLatin1(nombre)); };
    for (int fila = 0; fila < lineas.rowCount(); ++fila)
        EXPECT_EQ(campo(lineas, fila, "Encabezado").toString(),
                  QStringLiteral("Almacén: 1 - Las Palmas  Proveedor: 7 - Quesería El Pastor, S.L.  Fecha: 10-12-2026  Documento: ALB-7731"));
    EXPECT_EQ(campo(lineas, 0, "Lote").toString(), QStringLiteral("L-9"));
    EXPECT_EQ(campo(lineas, 0, "Caducidad").toDate(), QDate(2027, 6, 30));
    EXPECT_TRUE(campo(lineas, 1, "Caducidad").isNull()) << "a line without a lot prints no expiry";
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "Importe")), Currency::fromDouble(47.52));
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "PorcImpuesto")), Currency::fromDouble(3));

    const QStringList tarifas{campo(lineas, 0, "Tarifa1").toString(), campo(lineas, 0, "Tarifa2").toString(),
                              campo(lineas, 0, "Tarifa3").toString()};
    EXPECT_EQ(tarifas, (QStringList{QStringLiteral("General"), QStringLiteral("Promoción"), QStringLiteral("Mayoristas")}));
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "Pvp1")), Currency::fromDouble(9.95));
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "Pvp3")), Currency::fromDouble(7.5));
    EXPECT_TRUE(campo(lineas, 2, "Pvp1").isNull()) << "no price in a tariff prints blank";
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 2, "Pvp3")), Currency::fromDouble(89));

    ASSERT_EQ(datos.series->rowCount(), 2);
    EXPECT_EQ(campo(*datos.series, 0, "Num_Linea").toInt(), 3);
    EXPECT_EQ(campo(*datos.series, 1, "NroSerie").toString(), QStringLiteral("BD30-0004"));

    ASSERT_EQ(datos.diferencias->rowCount(), 1);
    EXPECT_EQ(campo(*datos.diferencias, 0, "Articulo").toInt(), 1002);
    EXPECT_EQ(campo(*datos.diferencias, 0, "Nota").toString(), QStringLiteral("Un saco roto"));
    EXPECT_EQ(Currency::fromVariant(campo(*datos.diferencias, 0, "Importe")), Currency::fromDouble(1.2));

    // 47,52 at 3 %, 3,60 at 7 % and 100,00 at 15 %.
    ASSERT_EQ(datos.impuestos->rowCount(), 3);
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "BaseImponible")), Currency::fromDouble(151.12));
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "Impuestos")), Currency::fromDouble(16.68));
    EXPECT_EQ(Currency::fromVariant(campo(lineas, 0, "Total")), Currency::fromDouble(167.8));
}

// A receipt of 43 lines is read with the statements of one of 3: the company, the header, the
// lines with their lots, the serials, the differences and the taxes, and the tariffs when asked.
TEST_P(InformeEntradaTest, LasSentenciasDeUnaEntradaNoCrecenConSusLineas)
{
    const ClaveEntrada corta = grabar(documento());
    const ClaveEntrada larga = grabar(documento(40));
    for (const bool tarifas : {false, true}) {
        SCOPED_TRACE(tarifas ? "con tarifas" : "sin tarifas");
        qint64 antes = db->main.statementCount();
        EXPECT_EQ(DatosImpresionEntrada::Leer(db->main, *empresa, corta, tarifas).lineas->rowCount(), 3);
        const qint64 deCorta = db->main.statementCount() - antes;
        antes = db->main.statementCount();
        EXPECT_EQ(DatosImpresionEntrada::Leer(db->main, *empresa, larga, tarifas).lineas->rowCount(), 43);
        EXPECT_EQ(db->main.statementCount() - antes, deCorta);
        EXPECT_EQ(deCorta, tarifas ? 7 : 6);
    }
}

// A format this version has no template for is refused by name, never printed in another one,
// and before anything is read; so is a receipt that is not stored.
TEST_P(InformeEntradaTest, UnFormatoQueFaltaOUnaEntradaQueNoEstaSeRechazan)
{
    const ClaveEntrada clave = grabar(documento());
    const struct
    {
        int formato;
        ClaveEntrada clave;
        const char *mensaje;
        int sentencias;
    } casos[] = {
        {1, clave, "El formato 1 de impresión de compras («Compras Reducido 2») todavía no está disponible en esta versión.", 0},
        {8, clave, "El formato 8 de impresión de compras («Compras Resumido 7») todavía no está disponible en esta versión.", 0},
        {14, clave, "No existe el formato 14 de impresión de compras: los formatos van del 0 al 13.", 0},
        {-1, clave, "No existe el formato -1 de impresión de compras: los formatos van del 0 al 13.", 0},
        {0, {1, 2026, 1, 9}, "No existe la entrada 9 del almacén 1 y el ejercicio 2026.", 1},
        {0, {1, 2025, 1, 1}, "No existe la entrada 1 del almacén 1 y el ejercicio 2025.", 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        const qint64 antes = db->main.statementCount();
        try {
            InformeEntrada::Paginas(db->main, *empresa, caso.clave, caso.formato, reloj.today());
            ADD_FAILURE() << "se imprimió";
        } catch (const ImpresionRechazada &rechazo) {
            EXPECT_EQ(rechazo.message(), QString::fromUtf8(caso.mensaje));
        }
        EXPECT_EQ(db->main.statementCount() - antes, caso.sentencias);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(InformeEntradaTest);

// A format is offered exactly when the program brings its template.
TEST(FormatosCompraTest, SoloSeOfrecenLosFormatosCuyaPlantillaTraeElPrograma)
{
    for (const FormatosCompra::Formato &formato : FormatosCompra::Todos())
        EXPECT_EQ(formato.disponible, QFile::exists(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Rpt/") + formato.plantilla()))
            << formato.indice;
}

} // namespace
