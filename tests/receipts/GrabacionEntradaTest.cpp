/*
 * Checks how GrabacionEntrada turns a receipt typed into the working tables through
 * TablasEntrada::Guardar_Linea into a stored receipt. Posting stores the lines, lots, serials and
 * taxes, moves stock, average cost and last purchase cost, takes the next number and empties the
 * working tables. Each test saves every line first and only then posts. Further tests cover
 * refused postings (a second posting, a lot the warehouse lacks), GrabarCambios on a stored
 * receipt, a failure injected at each statement, a statement count that does not grow with the
 * lines, and receipts and delivery notes posted from four threads at once.
 */
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "receipts/documento/TablasEntrada.h"
#include "receipts/grabacion/GrabacionEntrada.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <latch>
#include <thread>

namespace {

// User code given to every GrabacionEntrada built here, the fixture's and each thread's in the
// concurrent test.
constexpr int Usuario = 5;

Currency cifra(double valor) { return Currency::fromDouble(valor); }

LineaEntrada linea(int articulo, double unidades, double coste)
{
    LineaEntrada l;
    l.codArticulo = articulo;
    l.unidades = cifra(unidades);
    l.precio = cifra(coste);
    l.precioG = cifra(coste);
    // Amount rounded to two decimals. For enTrabajo's lines, 12 × 4,40 = 52,80, 3 × 1,20 = 3,60
    // and 2 × 50 = 100, which add up to the 156,40 set as its importe.
    l.importe = (l.unidades * l.precio).round(2);
    // precioG and importeCargado start equal to precio and importe; tests that need another cost
    // field, such as puCompra, set it afterwards.
    l.importeCargado = l.importe;
    return l;
}

// Warehouse 1 of tests/data/receipts: article 1001 keeps lots (36 in stock at an average of
// 4,0125), 1002 has never been in it, 1005 keeps serials (BD30-0001 and -0002 in the warehouse).
class GrabacionEntradaTest : public EngineTest
{
protected:
    // Every test starts from a fresh schema plus the three JSON files. A file that cannot be
    // opened stops SetUp at the ASSERT, which names the file.
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        // The working tables report refusals through the scripted dialogs, whose last text the
        // line saves print on failure.
        tablas = std::make_unique<TablasEntrada>(db->main, dialogos);
        grabacion = std::make_unique<GrabacionEntrada>(db->main, Usuario);
    }

    // A purchase typed into the working tables: 12 of 1001 in lot L-9, 3 of 1002, 2 serials of 1005.
    DocumentoEntrada enTrabajo(int tipo = TipoEntrada::Compra)
    {
        DocumentoEntrada documento;
        // Working key with code 0. The code Guardar_Linea gives the receipt is written back into
        // documento.clave.codigo, and Entradas.Cod_Trabajo is later checked against it.
        documento.clave = {1, 0, 1, 0};
        documento.tipo = tipo;
        documento.proveedor = 7;
        documento.documento = QStringLiteral("F-77");
        documento.fecha = QDate(2026, 12, 10);
        documento.fechaCont = documento.fecha;
        LineaEntrada conLote = linea(1001, 12, 4.4);
        conLote.lote = QStringLiteral("L-9");
        conLote.caducidad = QDate(2027, 6, 30);
        LineaEntrada conSeries = linea(1005, 2, 50);
        conSeries.nSeries = {QStringLiteral("S-1"), QStringLiteral("S-2")};
        documento.lineas = {conLote, linea(1002, 3, 1.2), conSeries};
        documento.importe = cifra(52.8 + 3.6 + 100);
        // Lines are saved one by one, numbered from 1. EXPECT rather than ASSERT lets a refused
        // line report the dialog text while the receipt is still returned.
        for (int n = 1; n <= documento.lineas.size(); ++n)
            EXPECT_TRUE(tablas->Guardar_Linea(documento, n)) << dialogos.lastText().toStdString();
        return documento;
    }

    ResultadoGrabacionEntrada grabar(const DocumentoEntrada &documento, const GrabacionEntrada *con = nullptr) const
    {
        // Posts through the fixture's GrabacionEntrada unless the caller passes its own, as each
        // thread of the concurrent test does for its own connection.
        return (con ? *con : *grabacion).Grabar(documento, 2, impuestos);
    }

    QString valor(const QString &sql, const QVariantList &valores = {}) const
    {
        // Numbers are normalised through Currency, so each engine's way of storing a cost of 4,40
        // compares as "4.4". Text that does not parse, such as a document number, comes back as it
        // was.
        const QVariant v = db->main.scalar(sql, valores);
        const std::optional<Currency> numero = Currency::parse(v.toString());
        return numero ? numero->toString() : v.toString();
    }
    int filas(const QString &tabla) const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(); }
    QString existencias(int articulo) const
    {
        return valor(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Empresa = 1 AND Cod_Almacen = 1 AND Cod_Articulo = ?"),
                     {articulo});
    }
    // What posting touches, for comparing before and after a refusal.
    QStringList estado() const
    {
        QStringList todo;
        // Row counts of the stored, working and numbering tables, plus the sums of stock and of
        // both costs. Any row written or amount moved by a refused posting therefore changes the
        // list.
        for (const char *consulta :
             {"SELECT COUNT(*) FROM Entradas", "SELECT COUNT(*) FROM Entradas_Lineas", "SELECT COUNT(*) FROM Entradas_Lotes",
              "SELECT COUNT(*) FROM Entradas_NSeries", "SELECT COUNT(*) FROM Entradas_Impuestos", "SELECT COUNT(*) FROM Entradas_Numeracion",
              "SELECT COUNT(*) FROM Entradas_Lineas_Temporal", "SELECT COUNT(*) FROM Entradas_Lotes_Temporal",
              "SELECT COUNT(*) FROM Entradas_NSeries_Temporal", "SELECT COUNT(*) FROM Entradas_Temporal",
              "SELECT COUNT(*) FROM Almacen_Lotes", "SELECT COUNT(*) FROM Almacen_NSeries WHERE Disponible <> 0",
              "SELECT SUM(Stock_Actual) FROM Almacen_Articulos", "SELECT SUM(P_Medio) FROM Almacen_Articulos",
              "SELECT SUM(PU_Compra) FROM Almacen_Articulos"})
            todo << valor(QString::fromLatin1(consulta));
        return todo;
    }

    ScriptedDialogService dialogos;
    std::unique_ptr<TablasEntrada> tablas;
    std::unique_ptr<GrabacionEntrada> grabacion;
    // One tax line of type 3 whose base, 156,40, is the receipt's total; the first test reads its
    // quota 4,69 back from Entradas_Impuestos.
    TablaImpuestosEntrada impuestos = [] {
        TablaImpuestosEntrada tabla;
        tabla.Sumar(3, cifra(156.4), cifra(4.69));
        return tabla;
    }();
};

TEST_P(GrabacionEntradaTest, PostingStoresTheReceiptAndMovesStockAndCosts)
{
    const DocumentoEntrada documento = enTrabajo();
    const ResultadoGrabacionEntrada resultado = grabar(documento);
    ASSERT_TRUE(resultado.correcto) << resultado.mensaje.toStdString();
    // The working key's zeros give way to 2026 and to number 1 in the stored key.
    EXPECT_EQ(resultado.clave, (ClaveEntrada{1, 2026, 1, 1}));

    EXPECT_EQ(valor(QStringLiteral("SELECT Documento FROM Entradas WHERE Codigo = 1")), QStringLiteral("F-77"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Cod_Trabajo FROM Entradas WHERE Codigo = 1")), QString::number(documento.clave.codigo));
    EXPECT_EQ(filas(QStringLiteral("Entradas_Lineas")), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT Lote FROM Entradas_Lotes WHERE Codigo = 1 AND Num_Linea = 1")), QStringLiteral("L-9"));
    EXPECT_EQ(filas(QStringLiteral("Entradas_NSeries")), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT Cuota FROM Entradas_Impuestos WHERE Tipo = 3")), QStringLiteral("4.69"));

    // 36 at 4,0125 and 12 at 4,40 average 4,109375.
    EXPECT_EQ(existencias(1001), QStringLiteral("48"));
    // The average is kept to four decimals, so 4,109375 reads back as 4.1094, while the last
    // purchase cost becomes the receipt's 4,40.
    EXPECT_EQ(valor(QStringLiteral("SELECT P_Medio FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001")),
              QStringLiteral("4.1094"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PU_Compra FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001")),
              QStringLiteral("4.4"));
    EXPECT_EQ(existencias(1002), QStringLiteral("3")) << "an article the warehouse never had gets its row";
    EXPECT_EQ(valor(QStringLiteral("SELECT P_Medio FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1002")),
              QStringLiteral("1.2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Cod_Articulo = 1001 AND Lote = 'L-9'")), QStringLiteral("12"));
    // The two serials already in the warehouse plus S-1 and S-2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Almacen_NSeries WHERE Cod_Articulo = 1005 AND Disponible <> 0")),
              QStringLiteral("4"));
    // Nothing of the posted receipt may remain in any of the four working tables.
    EXPECT_EQ(filas(QStringLiteral("Entradas_Temporal")) + filas(QStringLiteral("Entradas_Lineas_Temporal"))
                  + filas(QStringLiteral("Entradas_Lotes_Temporal")) + filas(QStringLiteral("Entradas_NSeries_Temporal")),
              0);

    // The next receipt of the warehouse and year takes the next number; the same lot grows.
    const ResultadoGrabacionEntrada siguiente = grabar(enTrabajo());
    ASSERT_TRUE(siguiente.correcto) << siguiente.mensaje.toStdString();
    EXPECT_EQ(siguiente.clave.codigo, 2);
    // The second 12 are added to the existing L-9 row (12 + 12 = 24) rather than creating a second
    // row.
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Cod_Articulo = 1001 AND Lote = 'L-9'")), QStringLiteral("24"));
    EXPECT_EQ(filas(QStringLiteral("Almacen_Lotes")), 1);
}

TEST_P(GrabacionEntradaTest, AReceiptIsNeverPostedTwice)
{
    const DocumentoEntrada documento = enTrabajo();
    ASSERT_TRUE(grabar(documento).correcto);
    // State after the first posting: the refused second posting must leave exactly this.
    const QStringList despues = estado();
    const ResultadoGrabacionEntrada otra = grabar(documento);
    EXPECT_FALSE(otra.correcto);
    EXPECT_EQ(otra.mensaje, QStringLiteral("La entrada %1 ya no está en las tablas de trabajo: otro puesto la ha confirmado o cancelado.")
                                .arg(documento.clave.codigo));
    EXPECT_EQ(estado(), despues);
}

// Goods sent back leave the warehouse by their lot and serials; a lot the warehouse lacks is refused.
TEST_P(GrabacionEntradaTest, AReturnTakesStockLotsAndSerialsOut)
{
    // The purchase leaves 1001 at 48 units with 12 in L-9 and makes S-1 and S-2 available.
    ASSERT_TRUE(grabar(enTrabajo()).correcto);
    DocumentoEntrada devolucion;
    devolucion.clave = {1, 0, 1, 0};
    devolucion.tipo = TipoEntrada::Devolucion;
    devolucion.proveedor = 7;
    devolucion.documento = QStringLiteral("DEV-1");
    devolucion.fecha = QDate(2026, 12, 11);
    LineaEntrada lote = linea(1001, -5, 4.4);
    lote.lote = QStringLiteral("L-9");
    lote.caducidad = QDate(2027, 6, 30);
    LineaEntrada serie = linea(1005, -1, 50);
    serie.nSeries = {QStringLiteral("S-2")};
    devolucion.lineas = {lote, serie};
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(tablas->Guardar_Linea(devolucion, n));
    // Average before the return, so the check below shows it unchanged.
    const QString medio = valor(QStringLiteral("SELECT P_Medio FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001"));
    ASSERT_TRUE(grabar(devolucion).correcto);
    // 48 − 5 = 43 in the warehouse and 12 − 5 = 7 in lot L-9.
    EXPECT_EQ(existencias(1001), QStringLiteral("43"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Lote = 'L-9'")), QStringLiteral("7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Disponible FROM Almacen_NSeries WHERE NSerie = 'S-2'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT P_Medio FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001")), medio)
        << "goods sent back leave the average as it was";

    // Clearing the code lets Guardar_Linea start a new working receipt, since the return's receipt
    // has just been posted.
    devolucion.clave.codigo = 0;
    devolucion.lineas = {lote};
    devolucion.lineas[0].lote = QStringLiteral("L-X");
    ASSERT_TRUE(tablas->Guardar_Linea(devolucion, 1));
    const QStringList antes = estado();
    const ResultadoGrabacionEntrada ajeno = grabar(devolucion);
    EXPECT_FALSE(ajeno.correcto);
    EXPECT_EQ(ajeno.mensaje, QStringLiteral("El lote L-X del artículo 1001 no está en el almacén 1."));
    EXPECT_FALSE(ajeno.falloBaseDatos) << "a refusal, not a failure";
    EXPECT_EQ(estado(), antes);
}

// A stored receipt changed: what it moved is moved back, the new one posted under the same number.
TEST_P(GrabacionEntradaTest, ChangingAStoredReceiptUndoesItAndPostsTheNewOneUnderItsNumber)
{
    DocumentoEntrada documento = enTrabajo();
    // puCompra carries the article's last purchase cost before this receipt: 4,15 for 1001, and 0
    // for articles the warehouse never costed. Undoing the receipt restores it. The lines are then
    // saved again so the working tables hold it.
    for (LineaEntrada &l : documento.lineas)
        l.puCompra = cifra(l.codArticulo == 1001 ? 4.15 : 0);
    for (int n = 1; n <= documento.lineas.size(); ++n)
        ASSERT_TRUE(tablas->Guardar_Linea(documento, n));
    const ResultadoGrabacionEntrada primera = grabar(documento);
    ASSERT_TRUE(primera.correcto) << primera.mensaje.toStdString();

    // The same receipt taken up again as a working receipt, 10 of 1001 at 4,60 in lot L-9 instead.
    DocumentoEntrada cambio;
    cambio.clave = {1, 0, 1, 0};
    cambio.proveedor = 7;
    cambio.documento = QStringLiteral("F-77");
    cambio.fecha = QDate(2026, 12, 10);
    LineaEntrada l = linea(1001, 10, 4.6);
    l.lote = QStringLiteral("L-9");
    l.caducidad = QDate(2027, 6, 30);
    l.puCompra = cifra(4.15);
    cambio.lineas = {l};
    ASSERT_TRUE(tablas->Guardar_Linea(cambio, 1));
    // The changed receipt is posted against the stored key, not as a new receipt.
    const ResultadoGrabacionEntrada cambiada = grabacion->GrabarCambios(cambio, primera.clave, 2, impuestos);
    ASSERT_TRUE(cambiada.correcto) << cambiada.mensaje.toStdString();
    EXPECT_EQ(cambiada.clave, primera.clave);
    EXPECT_EQ(filas(QStringLiteral("Entradas")), 1);
    EXPECT_EQ(filas(QStringLiteral("Entradas_Lineas")), 1);
    // 48 − 12 + 10 = 46 for 1001. All 3 units of 1002 leave because the change has no line for it.
    EXPECT_EQ(existencias(1001), QStringLiteral("46"));
    EXPECT_EQ(existencias(1002), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Lote = 'L-9'")), QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Almacen_NSeries WHERE Disponible <> 0")), QStringLiteral("2"))
        << "the serials the stored receipt brought are gone again";
    // 48 at 4,1094 less 12 at 4,40 is 36 at 4,0125 again; with 10 at 4,60: 190,45 / 46 = 4,1402.
    EXPECT_EQ(valor(QStringLiteral("SELECT P_Medio FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1001")), QStringLiteral("4.1402"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PU_Compra FROM Almacen_Articulos WHERE Cod_Almacen = 1 AND Cod_Articulo = 1002")), QStringLiteral("0"))
        << "an article the change leaves out gets its earlier cost back";
    EXPECT_EQ(valor(QStringLiteral("SELECT MAX(Ultimo) FROM Entradas_Numeracion")), QStringLiteral("1")) << "no number used";
}

// A statement refused at any point of a posting leaves nothing stored, no stock or cost moved, no
// number used and the working receipt whole; the receipt then posts. The statements are counted
// on a twin receipt posted first: all but BEGIN and COMMIT are refused in turn.
TEST_P(GrabacionEntradaTest, AFailureInjectedAtEachStatementLeavesNoTrace)
{
    // The twin's lot already exists when the receipt itself posts: it takes the same path.
    ASSERT_TRUE(grabar(enTrabajo()).correcto);
    // Two working receipts with the same lines. The twin measures how many statements a posting
    // takes; the other is posted under injected failures.
    const DocumentoEntrada documento = enTrabajo();
    const DocumentoEntrada gemelo = enTrabajo();
    const qint64 antesGemelo = db->main.statementCount();
    ASSERT_TRUE(grabar(gemelo).correcto);
    const qint64 sentencias = db->main.statementCount() - antesGemelo;
    const QStringList antes = estado();
    const std::shared_ptr<DatabaseSession> &sesion = db->main.session();
    // The loop runs from 2 to one before the count, leaving out the first and the last statement.
    for (qint64 sentencia = 2; sentencia < sentencias; ++sentencia) {
        SCOPED_TRACE(sentencia);
        // failStatement takes an absolute statement number, so the offset is added to the current
        // count. Passing 0 right after the posting clears it, so the checks that follow run
        // without failures.
        sesion->failStatement(db->main.statementCount() + sentencia);
        const ResultadoGrabacionEntrada resultado = grabar(documento);
        sesion->failStatement(0);
        EXPECT_FALSE(resultado.correcto);
        EXPECT_TRUE(resultado.mensaje.contains(QStringLiteral("Fallo provocado"))) << resultado.mensaje.toStdString();
        EXPECT_TRUE(resultado.falloBaseDatos);
        // antes was taken after the twin posted, so every failed attempt must leave exactly that
        // state.
        EXPECT_EQ(estado(), antes);
    }
    const ResultadoGrabacionEntrada resultado = grabar(documento);
    ASSERT_TRUE(resultado.correcto) << resultado.mensaje.toStdString();
    // Numbers 1 and 2 went to the first receipt and to the twin; no failed attempt used one up.
    EXPECT_EQ(resultado.clave.codigo, 3);
}

// The statements a receipt costs do not grow with its lines.
TEST_P(GrabacionEntradaTest, PostingCostsTheSameStatementsHoweverManyLines)
{
    // Each call types and posts a new receipt of the given number of lines. Lines alternate 1001,
    // each with its own lot L-n, and 1002. The call returns only the statements the posting itself
    // took.
    const auto sentencias = [&](int lineas) {
        DocumentoEntrada documento;
        documento.clave = {1, 0, 1, 0};
        documento.proveedor = 7;
        documento.documento = QStringLiteral("F-%1").arg(lineas);
        documento.fecha = QDate(2026, 12, 10);
        for (int n = 0; n < lineas; ++n) {
            LineaEntrada l = linea(n % 2 == 0 ? 1001 : 1002, 1, 2);
            if (n % 2 == 0)
                l.lote = QStringLiteral("L-%1").arg(n);
            documento.lineas << l;
        }
        for (int n = 1; n <= lineas; ++n)
            EXPECT_TRUE(tablas->Guardar_Linea(documento, n));
        const qint64 antes = db->main.statementCount();
        EXPECT_TRUE(grabar(documento).correcto);
        return db->main.statementCount() - antes;
    };
    EXPECT_EQ(sentencias(40), sentencias(4));
}

// Workstations posting receipts and storing delivery notes of the same articles at once: every
// receipt and note number once, none skipped, and the stock exactly what came in less what went out.
TEST_P(GrabacionEntradaTest, ReceiptsAndSalesAtOnceNumberWithoutGapsAndLeaveTheExactStock)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite writes one transaction at a time";
    constexpr int puestos = 4;   // two receive, two sell
    constexpr int documentos = 5;
    constexpr int serie = 1;
    // Series 1 of company 1, in which the delivery notes are numbered.
    db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (1, ?, 'A', 0)"), {serie});
    // Every thread waits here after its own setup, so the four start posting together.
    std::latch preparados(puestos);
    // Sized before any thread starts. Each thread writes only its own slot, so the vectors need no
    // lock.
    std::vector<QList<int>> numeros(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            try {
                ScriptedDialogService mensajes;
                // Each workstation has its own connection, clock, company and posting objects. It
                // shares only the fixture's tax table and helpers.
                Connection conexion(DatabaseSession::open(db->mainSettings()));
                ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
                clsEmpresa empresa(conexion, reloj);
                empresa.setCodigo(1);
                if (!empresa.Cargar())
                    throw std::runtime_error(empresa.ultimoError().toStdString());
                TablasEntrada entradas(conexion, mensajes);
                const GrabacionEntrada grabacionEntradas(conexion, Usuario);
                const GrabacionDocumento grabacionVentas(conexion, 1, Usuario, reloj);
                const bool recibe = puesto % 2 == 0;
                preparados.arrive_and_wait();
                for (int n = 0; n < documentos; ++n) {
                    if (recibe) {
                        DocumentoEntrada documento;
                        documento.clave = {1, 0, 1, 0};
                        documento.proveedor = 7;
                        documento.documento = QStringLiteral("P%1-%2").arg(puesto).arg(n);
                        documento.fecha = QDate(2026, 12, 10);
                        LineaEntrada l = linea(1001, 2, 4);
                        l.lote = QStringLiteral("L-P");
                        documento.lineas = {l, linea(1002, 1, 1)};
                        // A line that cannot be saved records the dialog text and skips to the
                        // next document, which then never reaches posting.
                        if (!entradas.Guardar_Linea(documento, 1) || !entradas.Guardar_Linea(documento, 2)) {
                            errores[puesto] << mensajes.lastText();
                            continue;
                        }
                        const ResultadoGrabacionEntrada resultado = grabar(documento, &grabacionEntradas);
                        if (resultado.correcto)
                            numeros[puesto] << resultado.clave.codigo;
                        else
                            errores[puesto] << resultado.mensaje;
                    } else {
                        DocumentoVenta nota;
                        nota.tipoDoc = TipoDoc::AlbaranFacturable;
                        nota.cabecera.serie = serie;
                        nota.cabecera.fecha = QDate(2026, 12, 13);
                        nota.cabecera.almacen = nota.cabecera.almacenStock = 1;
                        nota.cabecera.cliente = 430;
                        nota.cabecera.formaPago = 1;
                        LineaVenta vendida;
                        vendida.codArticulo = 1001;
                        vendida.unidades = cifra(1);
                        vendida.precio = cifra(9.95);
                        vendida.importeLinea = vendida.precio;
                        nota.lineas = {vendida};
                        TablasTrabajo tablas(conexion, empresa, mensajes);
                        // The delivery note's single line is saved to the sales working tables
                        // before GrabarNuevo posts it under that working code.
                        if (!tablas.Guardar_Temporal(nota, 1, false)) {
                            errores[puesto] << mensajes.lastText();
                            continue;
                        }
                        const ResultadoGrabacion resultado =
                            grabacionVentas.GrabarNuevo(nota, tablas.Codigo(), [](int) { return Currency::fromDouble(7); });
                        if (resultado.correcto())
                            numeros[puesto] << resultado.numero;
                        else
                            errores[puesto] << resultado.mensaje;
                    }
                }
            } catch (const std::exception &error) {
                // An exception, such as a company that fails to load, is recorded instead of
                // ending the thread, so the checks after join report it.
                errores[puesto] << QString::fromUtf8(error.what());
            }
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();
    // tipo 0 gathers the even, receiving workstations and tipo 1 the odd, selling ones. Each kind
    // must hold numbers 1 to 5 × 4 / 2 = 10, each exactly once.
    for (int tipo = 0; tipo < 2; ++tipo) {
        QList<int> todos;
        for (int puesto = tipo; puesto < puestos; puesto += 2) {
            EXPECT_EQ(errores[puesto], QStringList());
            todos += numeros[puesto];
        }
        std::sort(todos.begin(), todos.end());
        QList<int> seguidos;
        for (int numero = 1; numero <= documentos * puestos / 2; ++numero)
            seguidos << numero;
        EXPECT_EQ(todos, seguidos) << (tipo == 0 ? "receipts" : "delivery notes");
    }
    constexpr int recibidas = documentos * puestos / 2;
    // 36 to start with, 2 in with every receipt, 1 out with every note.
    EXPECT_EQ(existencias(1001), QString::number(36 + 2 * recibidas - recibidas));
    EXPECT_EQ(existencias(1002), QString::number(recibidas));
    EXPECT_EQ(valor(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Lote = 'L-P'")), QString::number(2 * recibidas));
    EXPECT_EQ(filas(QStringLiteral("Almacen_Lotes")), 1) << "one lot, however many postings created it at once";
}

INSTANTIATE_ON_BOTH_ENGINES(GrabacionEntradaTest);

} // namespace
