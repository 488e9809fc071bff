/*
 * Tests GrabacionDocumento, which stores a sales document from its working tables into the
 * delivery-note tables. Alongside the header it writes the lines, lots, per-type taxes and stock
 * movements, and it deletes the working rows. The fixture seeds company 1, an open series 2 and a
 * blocked series 9, stock for article 1 and its lot 7 in warehouse 4, and a five-line document.
 * enEdicion writes that document line by line into TablasTrabajo and returns its working code;
 * grabar then stores it under that code. The tests check the header totals, refusal codes and
 * messages, rollback after a failed statement, number allocation under concurrent workstations,
 * statement counts, stock limits, changes to stored notes and signed credits.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QSet>

#include <latch>
#include <thread>

namespace {

// Company, user, series and stock warehouse codes that the SetUp rows and the queries below share.
constexpr int Empresa = 1;
constexpr int Usuario = 5;
constexpr int Serie = 2;
constexpr int AlmacenStock = 4;

// The line amount is units × price with no discount. Article 3 is taxed at type 1 and all others
// at type 2, which igic() maps to 3 % and 7 %.
LineaVenta articulo(int codigo, double unidades, double precio, int tipoSuministro = 0)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = QStringLiteral("Artículo %1 'con comillas'").arg(codigo);
    linea.unidades = Currency::fromDouble(unidades);
    linea.precio = Currency::fromDouble(precio);
    linea.importeLinea = Currency::fromDouble(unidades * precio);
    linea.tipoImpuestoAplicado = codigo == 3 ? 1 : 2;
    linea.tipoSuministro = tipoSuministro;
    return linea;
}

// Ties the line to lot 7, the one row SetUp seeds in Almacen_Lotes for article 1.
LineaVenta conLote(LineaVenta linea)
{
    linea.controlLotes = true;
    linea.codLote = 7;
    linea.lote = QStringLiteral("L-1");
    return linea;
}

// Tax percentage by type: 3 for type 1 and 7 for any other type.
GrabacionDocumento::Porcentaje igic()
{
    return [](int tipo) { return Currency::fromDouble(tipo == 1 ? 3 : 7); };
}

class GrabacionDocumentoTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Company 1 also serves as its own article company.
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (?, 'Demo', ?)"),
                         {Empresa, Empresa});
        // Series 2 is open; series 9 is blocked and series 8 does not exist, for the refusal
        // cases.
        db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (?, ?, 'A', 0), (?, 9, 'B', 1)"),
                         {Empresa, Serie, Empresa});
        // Only article 1 has a stock row, starting at 100; article 2's row must be created by the
        // store.
        db->main.execute(QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual) VALUES (?, ?, 1, 100)"),
                         {Empresa, AlmacenStock});
        db->main.execute(QStringLiteral("INSERT INTO Almacen_Lotes (Cod_Empresa, Codigo, Cod_Almacen, Cod_Articulo, Lote, Stock)"
                                        " VALUES (?, 7, ?, 1, 'L-1', 50)"),
                         {Empresa, AlmacenStock});
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(Empresa);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setParametro(QStringLiteral("UsuarioActual"), Usuario);

        // The date equals the clock's day; observ and the descriptions carry single quotes, which
        // the stored text must keep.
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &c = documento.cabecera;
        c.serie = Serie;
        c.fecha = QDate(2026, 12, 13);
        c.almacen = 1;
        c.almacenStock = AlmacenStock;
        c.cliente = 430;
        c.formaPago = 3;
        c.observ = QStringLiteral("Entregar 'antes' de las 10");
        // Article 1 on two lines, a pending-delivery line that moves no stock, article 2 without a
        // stock row, and a comment.
        LineaVenta nota;
        nota.codArticulo = LineaVenta::Comentario;
        nota.descripcion = QStringLiteral("Nota");
        // Lines: 4 × 10 with lot, 1.5 × 20, a comment, 6 × 10, and 2 × 5 of article 3 with supply
        // type 1.
        documento.lineas = {conLote(articulo(1, 4, 10)), articulo(2, 1.5, 20), nota, articulo(1, 6, 10),
                            articulo(3, 2, 5, 1)};
    }

    // Keeps the document in the working tables as the window does; answers its code.
    qint64 enEdicion()
    {
        TablasTrabajo tablas(db->main, *empresa, dialogos);
        // Guardar_Temporal takes the 1-based line position, so every line, the comment included,
        // gets its own working row.
        for (int n = 1; n <= documento.lineas.size(); ++n)
            EXPECT_TRUE(tablas.Guardar_Temporal(documento, n, false)) << dialogos.texts().join(' ').toStdString();
        return tablas.Codigo();
    }

    ResultadoGrabacion grabar(qint64 codigo)
    {
        // A new GrabacionDocumento per call, on the fixture's connection and clock.
        return GrabacionDocumento(db->main, Empresa, Usuario, reloj).GrabarNuevo(documento, codigo, igic());
    }

    int filas(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1"))
    {
        // The condition is pasted into the SQL text, so callers pass literal conditions.
        return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).toInt();
    }
    Currency stock(int articulo)
    {
        return Currency::fromVariant(db->main.scalar(
            QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"),
            {Empresa, AlmacenStock, articulo}));
    }
    Currency pendiente(int articulo)
    {
        return Currency::fromVariant(db->main.scalar(
            QStringLiteral("SELECT Pend_Servir FROM Almacen_Articulos WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo = ?"),
            {Empresa, AlmacenStock, articulo}));
    }
    Currency stockLote(int lote)
    {
        return Currency::fromVariant(
            db->main.scalar(QStringLiteral("SELECT Stock FROM Almacen_Lotes WHERE Cod_Empresa = ? AND Codigo = ?"), {Empresa, lote}));
    }
    int siguienteNumero()
    {
        // The number the series would give next, read without taking it; it shows whether a failed
        // store used a number.
        return NumeracionDocumentos(db->main).Estimado(Empresa, Serie, TipoDoc::AlbaranFacturable, documento.cabecera.fecha);
    }
    // Rows of the working document, per table.
    QList<int> filasDeTrabajo(qint64 codigo)
    {
        QList<int> resultado;
        // Header, lines and lots of the working document; a full one here counts {1, 5, 1}.
        for (const char *tabla : {"Temp_FactExt", "Temp_FactExt_Lineas", "Temp_FactExt_Lotes"})
            resultado << filas(QString::fromLatin1(tabla), QStringLiteral("Codigo = %1").arg(codigo));
        return resultado;
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    std::unique_ptr<clsEmpresa> empresa;
    DocumentoVenta documento;
};

TEST_P(GrabacionDocumentoTest, StoringNewWritesTheFamilyTaxesAndStockAndConsumesTheWorkingRows)
{
    // The first note of the series in 2026 gets number 1.
    const qint64 codigo = enEdicion();
    const ResultadoGrabacion resultado = grabar(codigo);
    ASSERT_EQ(resultado.codigo, CodigoGrabacion::Correcto) << resultado.mensaje.toStdString();
    EXPECT_EQ(resultado.mensaje, QString());
    EXPECT_EQ(resultado.numero, 1);
    EXPECT_EQ(resultado.ejercicio, 2026);

    // The stored note's key: company, year, series, number and document type.
    const QString clave = QStringLiteral("Cod_Empresa = 1 AND Cod_Ejercicio = 2026 AND Serie = 2 AND Codigo = 1 AND TipoDoc = 2");
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT Cliente, FormaPago, Observ, Usuario, Hora, ImporteB, Impuestos, Total FROM Albaranes_F WHERE ") + clave);
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.integer(QStringLiteral("Cliente")), 430);
    EXPECT_EQ(cabecera.integer(QStringLiteral("FormaPago")), 3);
    EXPECT_EQ(cabecera.text(QStringLiteral("Observ")), documento.cabecera.observ);
    EXPECT_EQ(cabecera.integer(QStringLiteral("Usuario")), Usuario);
    EXPECT_EQ(cabecera.dateTime(QStringLiteral("Hora")), reloj.now());
    // 100 + 30 at 7 %, 10 at 3 %.
    EXPECT_EQ(cabecera.money(QStringLiteral("ImporteB")), Currency::fromDouble(140));
    EXPECT_EQ(cabecera.money(QStringLiteral("Impuestos")), Currency::fromDouble(9.4));
    EXPECT_EQ(cabecera.money(QStringLiteral("Total")), Currency::fromDouble(149.4));

    // All five lines are stored, the comment included; only the first line has a lot.
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas"), clave), 5);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lotes"), clave), 1);
    ResultSet tipos = db->main.query(QStringLiteral("SELECT Tipo, Base, Importe FROM Albaranes_F_Impuestos WHERE ") + clave + QStringLiteral(" ORDER BY Tipo"));
    QList<std::tuple<int, Currency, Currency>> impuestos;
    while (tipos.next())
        impuestos << std::tuple{tipos.integer(QStringLiteral("Tipo")), tipos.money(QStringLiteral("Base")), tipos.money(QStringLiteral("Importe"))};
    EXPECT_EQ(impuestos, (QList<std::tuple<int, Currency, Currency>>{{1, Currency::fromDouble(10), Currency::fromDouble(0.3)},
                                                                     {2, Currency::fromDouble(130), Currency::fromDouble(9.1)}}));

    // Article 1 loses 4 + 6 = 10; lot 7 loses its 4.
    EXPECT_EQ(stock(1), Currency::fromDouble(90));
    // Article 2 had no stock row, so a row is created and goes negative.
    EXPECT_EQ(stock(2), Currency::fromDouble(-1.5));
    EXPECT_EQ(stockLote(7), Currency::fromDouble(46));
    // Pending delivery: no stock out, but the article is owed.
    EXPECT_EQ(stock(3), Currency());
    EXPECT_EQ(pendiente(3), Currency::fromDouble(2));
    // Storing deletes the working header, lines and lots.
    EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{0, 0, 0}));

    // The same working document cannot be stored twice.
    const ResultadoGrabacion otra = grabar(codigo);
    EXPECT_EQ(otra.codigo, CodigoGrabacion::SinDocumentoTrabajo);
    EXPECT_FALSE(otra.mensaje.isEmpty());
    EXPECT_EQ(siguienteNumero(), 2);
    EXPECT_EQ(stock(1), Currency::fromDouble(90));
}

// Every refusal has its code and a message, and stores nothing.
TEST_P(GrabacionDocumentoTest, ARefusedDocumentStoresNothingAndSaysWhy)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(DocumentoVenta &)> cambio;
        int codigo;
    };
    const QList<Caso> casos{
        {"sin cliente", [](DocumentoVenta &d) { d.cabecera.cliente = 0; }, CodigoGrabacion::SinCliente},
        {"sin serie", [](DocumentoVenta &d) { d.cabecera.serie = 0; }, CodigoGrabacion::SinSerie},
        {"serie inexistente", [](DocumentoVenta &d) { d.cabecera.serie = 8; }, CodigoGrabacion::SerieNoValida},
        {"serie bloqueada", [](DocumentoVenta &d) { d.cabecera.serie = 9; }, CodigoGrabacion::SerieNoValida},
        {"sin forma de pago", [](DocumentoVenta &d) { d.cabecera.formaPago = 0; }, CodigoGrabacion::SinFormaPago},
        {"fecha anterior", [](DocumentoVenta &d) { d.cabecera.fecha = QDate(2026, 12, 1); }, CodigoGrabacion::FechaNoCorrelativa},
        {"tipo sin familia", [](DocumentoVenta &d) { d.tipoDoc = 7; }, CodigoGrabacion::TipoNoAlmacenable},
    };
    // A stored note dated the 10th sets the series' last date.
    const DocumentoVenta valido = documento;
    documento.cabecera.fecha = QDate(2026, 12, 10);
    ASSERT_TRUE(grabar(enEdicion()).correcto());
    documento = valido;

    // A single working document is reused by every case; a refused store must leave all its rows.
    const qint64 codigo = enEdicion();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DocumentoVenta cambiado = valido;
        // Each case changes one field of a copy of the valid document.
        caso.cambio(cambiado);
        const ResultadoGrabacion resultado = GrabacionDocumento(db->main, Empresa, Usuario, reloj).GrabarNuevo(cambiado, codigo, igic());
        EXPECT_EQ(resultado.codigo, caso.codigo);
        EXPECT_FALSE(resultado.mensaje.isEmpty());
        EXPECT_EQ(resultado.numero, 0);
        // Only the note dated the 10th is stored, and number 2 is still the next.
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), 1);
        EXPECT_EQ(siguienteNumero(), 2);
        EXPECT_EQ(stock(1), Currency::fromDouble(90));
        EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{1, 5, 1}));
    }
    // After all refusals, the untouched working document stores as number 2.
    EXPECT_EQ(grabar(codigo).numero, 2);
}

// A statement that fails halfway leaves everything as it was: no number used, no stored row, no
// stock moved, the working document intact; once the fault is gone the same document stores whole.
TEST_P(GrabacionDocumentoTest, AFailureAtAnyStatementLeavesNoTrace)
{
    // Table and event pairs that get a failing BEFORE trigger in turn, covering every statement
    // kind the store issues.
    const QList<std::pair<const char *, const char *>> averias{
        {"Numeracion_Documentos", "INSERT"}, {"Albaranes_F", "INSERT"},          {"Albaranes_F_Lineas", "INSERT"},
        {"Albaranes_F_Lotes", "INSERT"},     {"Albaranes_F_Impuestos", "INSERT"}, {"Almacen_Articulos", "UPDATE"},
        {"Almacen_Articulos", "INSERT"},     {"Almacen_Lotes", "UPDATE"},     {"Temp_FactExt_Lineas", "DELETE"},   {"Temp_FactExt_Lotes", "DELETE"},
        {"Temp_FactExt", "DELETE"},
    };
    // SQLite raises from the trigger body; the other engine's triggers call a plpgsql function,
    // created once here.
    const bool sqlite = GetParam() == Engine::SQLite;
    if (!sqlite)
        db->main.execute(QStringLiteral("CREATE FUNCTION averia() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'avería'; END $$"));
    const qint64 codigo = enEdicion();
    for (const auto &[tabla, suceso] : averias) {
        SCOPED_TRACE(std::string(tabla) + " " + suceso);
        // The trigger is always named averia and is dropped at the end of each pass, so only one
        // table fails at a time.
        db->main.execute(sqlite ? QStringLiteral("CREATE TRIGGER averia BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'avería'); END")
                                      .arg(QLatin1String(tabla), QLatin1String(suceso))
                                : QStringLiteral("CREATE TRIGGER averia BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION averia()")
                                      .arg(QLatin1String(tabla), QLatin1String(suceso)));
        const ResultadoGrabacion resultado = grabar(codigo);
        EXPECT_EQ(resultado.codigo, CodigoGrabacion::ErrorBaseDatos);
        // The database's own error text reaches the result message.
        EXPECT_TRUE(resultado.mensaje.contains(QStringLiteral("avería"))) << resultado.mensaje.toStdString();
        EXPECT_EQ(siguienteNumero(), 1);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), 0);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas")), 0);
        EXPECT_EQ(stock(1), Currency::fromDouble(100));
        EXPECT_EQ(stockLote(7), Currency::fromDouble(50));
        // The row that would be created for article 2 is not left behind.
        EXPECT_EQ(filas(QStringLiteral("Almacen_Articulos")), 1);
        EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{1, 5, 1}));
        db->main.execute(sqlite ? QStringLiteral("DROP TRIGGER averia")
                                : QStringLiteral("DROP TRIGGER averia ON %1").arg(QLatin1String(tabla)));
    }
    // With no trigger left, the same working document stores whole as number 1.
    const ResultadoGrabacion resultado = grabar(codigo);
    EXPECT_EQ(resultado.codigo, CodigoGrabacion::Correcto) << resultado.mensaje.toStdString();
    EXPECT_EQ(resultado.numero, 1);
    EXPECT_EQ(stock(1), Currency::fromDouble(90));
}

// Many workstations store delivery notes of one series at once: every note whole, numbers once
// each with no gap, and every stock movement counted.
TEST_P(GrabacionDocumentoTest, ParallelWorkstationsStoreDistinctNumbersWithoutGapsAndCountEveryMovement)
{
    constexpr int puestos = 6;
    constexpr int notas = 8;
    // Each note: 1 of article 1 with lot, 1 of article 1 without, 0.5 of article 2; all are type
    // 2, so one tax row per note.
    documento.lineas = {conLote(articulo(1, 1, 10)), articulo(1, 1, 10), articulo(2, 0.5, 4)};
    // Every thread opens its own connection and tables before the latch, so all start storing at
    // once.
    std::latch preparados(puestos);
    std::vector<QList<int>> numeros(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            const Connection propia(DatabaseSession::open(db->mainSettings()));
            ScriptedDialogService propios;
            TablasTrabajo tablas(propia, *empresa, propios);
            const GrabacionDocumento grabacion(propia, Empresa, Usuario, reloj);
            preparados.arrive_and_wait();
            for (int n = 0; n < notas; ++n) {
                for (int linea = 1; linea <= documento.lineas.size(); ++linea)
                    tablas.Guardar_Temporal(documento, linea, false);
                const ResultadoGrabacion resultado = grabacion.GrabarNuevo(documento, tablas.Codigo(), igic());
                // Olvidar is called before the next round of Guardar_Temporal writes.
                tablas.Olvidar();
                if (resultado.correcto())
                    numeros[puesto] << resultado.numero;
                else
                    errores[puesto] << resultado.mensaje;
            }
            // Dialog texts raised by the working tables count as errors too.
            errores[puesto] << propios.texts();
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    QSet<int> todos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        EXPECT_EQ(errores[puesto], QStringList());
        for (int numero : numeros[puesto])
            todos.insert(numero);
    }
    constexpr int total = puestos * notas;
    // 6 × 8 = 48 distinct numbers must cover 1 to 48 with no gap.
    EXPECT_EQ(todos.size(), total);
    for (int numero = 1; numero <= total; ++numero)
        EXPECT_TRUE(todos.contains(numero)) << numero;
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), total);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas")), total * 3);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Impuestos")), total);
    EXPECT_EQ(filas(QStringLiteral("Temp_FactExt")), 0);
    // Worked: 100 − 2 × 48 = 4 for article 1, −0.5 × 48 = −24 for article 2, and 50 − 48 = 2 for
    // lot 7.
    EXPECT_EQ(stock(1), Currency::fromDouble(100 - 2 * total));
    EXPECT_EQ(stock(2), Currency::fromDouble(-0.5 * total));
    EXPECT_EQ(stockLote(7), Currency::fromDouble(50 - total));
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lotes")), total);
}

// A statement refused at any point of storing leaves no stored row, no stock moved, no number used
// and the working document as it was; the document then stores whole. The statements are counted
// on a twin document stored first: all but the first and the last (BEGIN and COMMIT) are refused
// in turn.
TEST_P(GrabacionDocumentoTest, AFailureInjectedAtEachStatementLeavesNoTrace)
{
    // A twin document is stored first to count how many statements one store costs.
    const qint64 gemelo = enEdicion();
    const qint64 antes = db->main.statementCount();
    ASSERT_TRUE(grabar(gemelo).correcto());
    const qint64 sentencias = db->main.statementCount() - antes;
    const qint64 codigo = enEdicion();
    const std::shared_ptr<DatabaseSession> &sesion = db->main.session();
    // Statement 1 (BEGIN) and the last one (COMMIT) are skipped; each other statement is made to
    // fail in turn.
    for (qint64 sentencia = 2; sentencia < sentencias; ++sentencia) {
        SCOPED_TRACE(sentencia);
        // failStatement takes an absolute statement count, so adding the current count targets the
        // given statement of the next store; 0 disarms it.
        sesion->failStatement(db->main.statementCount() + sentencia);
        const ResultadoGrabacion resultado = grabar(codigo);
        sesion->failStatement(0);
        EXPECT_EQ(resultado.codigo, CodigoGrabacion::ErrorBaseDatos);
        EXPECT_TRUE(resultado.mensaje.contains(QStringLiteral("Fallo provocado"))) << resultado.mensaje.toStdString();
        // The state must remain exactly as the twin left it: number 2 next, its rows and its stock
        // moves.
        EXPECT_EQ(siguienteNumero(), 2);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), 1);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas")), 5);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Impuestos")), 2);
        EXPECT_EQ(stock(1), Currency::fromDouble(90));
        EXPECT_EQ(stockLote(7), Currency::fromDouble(46));
        EXPECT_EQ(pendiente(3), Currency::fromDouble(2));
        EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{1, 5, 1}));
    }
    // Then the document stores as number 2 and article 1 drops by another 10 to 80.
    const ResultadoGrabacion resultado = grabar(codigo);
    EXPECT_TRUE(resultado.correcto()) << resultado.mensaje.toStdString();
    EXPECT_EQ(resultado.numero, 2);
    EXPECT_EQ(stock(1), Currency::fromDouble(80));
    EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{0, 0, 0}));
}

// The statements a document costs do not grow with its lines.
TEST_P(GrabacionDocumentoTest, StoringCostsTheSameFewStatementsHoweverManyLines)
{
    const auto sentencias = [&](int lineas) {
        documento.lineas.clear();
        for (int n = 0; n < lineas; ++n)
            documento.lineas << (n == 0 ? conLote(articulo(1, 1, 10)) : articulo(n % 5 + 1, 1, 10));
        const qint64 codigo = enEdicion();
        const qint64 antes = db->main.statementCount();
        EXPECT_TRUE(grabar(codigo).correcto());
        return db->main.statementCount() - antes;
    };
    // Eight lines cost at most 12 statements, and forty lines cost exactly the same count.
    const qint64 ocho = sentencias(8);
    EXPECT_LE(ocho, 12);
    EXPECT_EQ(sentencias(40), ocho);
}

TEST_P(GrabacionDocumentoTest, EveryCodeHasItsMessage)
{
    // Mensaje must be empty for Correcto and only for it.
    for (int codigo : GrabacionDocumento::Codigos()) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(GrabacionDocumento::Mensaje(codigo).isEmpty(), codigo == CodigoGrabacion::Correcto);
    }
    EXPECT_FALSE(GrabacionDocumento::Mensaje(12).isEmpty());
}

// With stock refused below zero, a note that would leave an article or its lot short stores nothing.
TEST_P(GrabacionDocumentoTest, ShortStockIsRefusedWhenTheCompanyForbidsIt)
{
    // Article 2 gets a stock row so its limit can be checked; the loop gives it 200.
    db->main.execute(QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo) VALUES (?, ?, 2)"),
                     {Empresa, AlmacenStock});
    struct Caso
    {
        const char *nombre;
        const char *cambio;
        int codigo;
    };
    // The note takes 10 of article 1, 4 of them from lot 7, and 1.5 of article 2.
    const QList<Caso> casos{
        {"articulo corto", "UPDATE Almacen_Articulos SET Stock_Actual = 9 WHERE Cod_Articulo = 1", CodigoGrabacion::SinExistencias},
        {"compra minima lo cubre", "UPDATE Almacen_Articulos SET Stock_Actual = 9, Stock_MiniCompra = 1 WHERE Cod_Articulo = 1",
         CodigoGrabacion::Correcto},
        {"lote corto", "UPDATE Almacen_Lotes SET Stock = 3", CodigoGrabacion::SinExistencias},
        {"lote de otro articulo", "UPDATE Almacen_Lotes SET Cod_Articulo = 2", CodigoGrabacion::LoteAjeno},
        {"suficiente", "UPDATE Almacen_Lotes SET Stock = 4", CodigoGrabacion::Correcto},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Every case starts from 200 units and lot 7 at 50 for article 1, then applies its one
        // change.
        db->main.execute(QStringLiteral("UPDATE Almacen_Articulos SET Stock_Actual = 200, Stock_MiniCompra = 0"));
        db->main.execute(QStringLiteral("UPDATE Almacen_Lotes SET Stock = 50, Cod_Articulo = 1"));
        db->main.execute(QString::fromLatin1(caso.cambio));
        const qint64 codigo = enEdicion();
        GrabacionDocumento grabacion(db->main, Empresa, Usuario, reloj);
        // Without this switch, short stock is simply taken below zero, as the first test shows.
        grabacion.setRechazarSinExistencias(true);
        const int antes = filas(QStringLiteral("Albaranes_F"));
        const ResultadoGrabacion resultado = grabacion.GrabarNuevo(documento, codigo, igic());
        EXPECT_EQ(resultado.codigo, caso.codigo) << resultado.mensaje.toStdString();
        // A refused case adds no stored note; an accepted one adds exactly one.
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), antes + (resultado.correcto() ? 1 : 0));
        if (!resultado.correcto()) {
            EXPECT_FALSE(resultado.mensaje.isEmpty());
            EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{1, 5, 1}));
            // Clears the working header that the refusal left, before the next case writes its
            // own.
            db->main.execute(QStringLiteral("DELETE FROM Temp_FactExt"));
        }
    }
}

// Stock kept near the most a row can hold: a note that would take an article's stock, its stock
// pending delivery or a lot's stock past it is refused whole (no number used, nothing moved), and
// one that reaches it exactly is stored and reads back.
TEST_P(GrabacionDocumentoTest, StockIsNeverTakenPastWhatItsRowCanHold)
{
    // The note takes 10 of article 1, 4 of them from lot 7, and leaves 2 of article 3 pending.
    db->main.execute(QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo) VALUES (?, ?, 3)"),
                     {Empresa, AlmacenStock});
    struct Caso
    {
        const char *nombre;
        const char *columna;   // Table.Column = the stored value before the note
        const char *donde;
        const char *valor;
        const char *despues;   // the value once stored; empty: refused
        QString articulos;     // the articles the refusal names
    };
    // A stored value is refused if it would move past what the row holds. Worked: the
    // exact-maximum case goes from -922337203685467 by −10 to -922337203685477 and is stored; the
    // others would reach -922337203685480, 922337203685478 and -922337203685478.
    const QList<Caso> casos{
        {"existencia", "Almacen_Articulos.Stock_Actual", "Cod_Articulo = 1", "-922337203685470", "", QStringLiteral("1")},
        {"pendiente de servir", "Almacen_Articulos.Pend_Servir", "Cod_Articulo = 3", "922337203685476", "", QStringLiteral("3")},
        {"lote", "Almacen_Lotes.Stock", "Codigo = 7", "-922337203685474", "", QStringLiteral("1 (lote L-1)")},
        {"justo en el máximo", "Almacen_Articulos.Stock_Actual", "Cod_Articulo = 1", "-922337203685467", "-922337203685477", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db->main.execute(QStringLiteral("UPDATE Almacen_Articulos SET Stock_Actual = 100, Pend_Servir = 0"));
        db->main.execute(QStringLiteral("UPDATE Almacen_Lotes SET Stock = 50"));
        // Splits "Table.Column" to build the seeding update and the read-back query.
        const QStringList columna = QString::fromLatin1(caso.columna).split(u'.');
        db->main.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(columna[0], columna[1], QLatin1String(caso.donde)),
                         {QString::fromLatin1(caso.valor)});
        const auto guardado = [&] {
            return db->main.query(QStringLiteral("SELECT %2 FROM %1 WHERE %3").arg(columna[0], columna[1], QLatin1String(caso.donde)));
        };
        const qint64 codigo = enEdicion();
        const ResultadoGrabacion resultado = grabar(codigo);
        const bool rechazado = !caso.articulos.isEmpty();
        ResultSet fila = guardado();
        ASSERT_TRUE(fila.next());
        // A refused store leaves the seeded value; an accepted one leaves the expected result.
        EXPECT_EQ(fila.money(columna[1]), Currency::parse(QString::fromLatin1(rechazado ? caso.valor : caso.despues)).value());
        if (!rechazado) {
            EXPECT_EQ(resultado.codigo, CodigoGrabacion::Correcto) << resultado.mensaje.toStdString();
            continue;
        }
        EXPECT_EQ(resultado.codigo, CodigoGrabacion::ExistenciaExcedida) << resultado.mensaje.toStdString();
        // The message names every offending article, lot rows as article and lot.
        EXPECT_EQ(resultado.mensaje, QStringLiteral("La existencia sobrepasaría el máximo que se puede guardar.\nArtículos: ") + caso.articulos);
        EXPECT_EQ(siguienteNumero(), 1);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), 0);
        EXPECT_EQ(filasDeTrabajo(codigo), (QList<int>{1, 5, 1}));
        db->main.execute(QStringLiteral("DELETE FROM Temp_FactExt"));
    }
}

TEST_P(GrabacionDocumentoTest, ADocumentFromAnOrderMustComeToTheOrdersTotal)
{
    // Computed total is 149.4; an external total that differs by 0.01 is refused.
    documento.cabecera.importeTotalExterno = Currency::fromDouble(149.41);
    const qint64 codigo = enEdicion();
    EXPECT_EQ(grabar(codigo).codigo, CodigoGrabacion::ImporteExternoDistinto);
    documento.cabecera.importeTotalExterno = Currency::fromDouble(149.4);
    EXPECT_TRUE(grabar(codigo).correcto());
}

// Changing a stored note replaces its rows and its stock under the key it was stored with.
TEST_P(GrabacionDocumentoTest, StoringChangesReplacesTheDocumentAndItsStockUnderItsKey)
{
    // Note 1 is dated the 13th; note 2, on the 14th, takes 10 more of article 1.
    const ResultadoGrabacion primero = grabar(enEdicion());
    ASSERT_TRUE(primero.correcto());
    documento.cabecera.fecha = QDate(2026, 12, 14);
    ASSERT_TRUE(grabar(enEdicion()).correcto());

    // The first note now sells 1 of article 1 (its lot line) and 3 of article 2.
    documento.cabecera.fecha = QDate(2026, 12, 13);
    documento.lineas = {conLote(articulo(1, 1, 10)), articulo(2, 3, 20)};
    // GrabarCambios stores the working document over the note with the given key.
    const auto cambiar = [&](const ClaveVenta &clave) {
        return GrabacionDocumento(db->main, Empresa, Usuario, reloj).GrabarCambios(documento, enEdicion(), clave, igic());
    };
    const ResultadoGrabacion cambio = cambiar(primero.clave());
    ASSERT_TRUE(cambio.correcto()) << cambio.mensaje.toStdString();
    EXPECT_EQ(cambio.clave(), primero.clave());
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F")), 2);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas"), QStringLiteral("Codigo = 1")), 2);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lotes"), QStringLiteral("Codigo = 1")), 1);
    // Note 1's 10 units come back and 1 goes out; note 2's 10 stay: 100 − 10 − 1 = 89.
    EXPECT_EQ(stock(1), Currency::fromDouble(100 - 10 - 1));
    EXPECT_EQ(stock(2), Currency::fromDouble(-1.5 - 3));
    EXPECT_EQ(stockLote(7), Currency::fromDouble(50 - 4 - 1));
    // Only note 2's pending 2 remains; note 1's is undone.
    EXPECT_EQ(pendiente(3), Currency::fromDouble(2));
    // A change uses no number.
    EXPECT_EQ(siguienteNumero(), 3);

    struct Caso
    {
        const char *nombre;
        ClaveVenta clave;
        QDate fecha;
        std::function<void()> preparar;
        int codigo;
    };
    // A change must keep the year and stay between its neighbours' dates; an invoiced note
    // (Factura_Codigo set) cannot be changed.
    const QList<Caso> casos{
        {"no existe", {2026, Serie, 9, TipoDoc::AlbaranFacturable}, QDate(2026, 12, 13), [] {}, CodigoGrabacion::DocumentoNoExiste},
        {"otro ejercicio", primero.clave(), QDate(2027, 1, 2), [] {}, CodigoGrabacion::EjercicioDistinto},
        {"despues del siguiente", primero.clave(), QDate(2026, 12, 15), [] {}, CodigoGrabacion::FechaNoCorrelativa},
        {"antes del anterior", {2026, Serie, 2, TipoDoc::AlbaranFacturable}, QDate(2026, 12, 12), [] {}, CodigoGrabacion::FechaNoCorrelativa},
        {"facturado", primero.clave(), QDate(2026, 12, 13),
         [&] { db->main.execute(QStringLiteral("UPDATE Albaranes_F SET Factura_Codigo = 5 WHERE Codigo = 1")); },
         CodigoGrabacion::AlbaranFacturado},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.preparar();
        documento.cabecera.fecha = caso.fecha;
        documento.lineas = {articulo(1, 50, 10)};
        const ResultadoGrabacion resultado = cambiar(caso.clave);
        EXPECT_EQ(resultado.codigo, caso.codigo);
        EXPECT_FALSE(resultado.mensaje.isEmpty());
        // Every refused change of 50 units leaves the stock and lines from the accepted change.
        EXPECT_EQ(stock(1), Currency::fromDouble(89));
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F_Lineas"), QStringLiteral("Codigo = 1")), 2);
    }

    // The last note moved to a later day: a new note may not be dated before it.
    documento.cabecera.fecha = QDate(2026, 12, 20);
    documento.lineas = {articulo(2, 1, 20)};
    // Note 2 moves to the 20th and becomes the series' last date.
    ASSERT_TRUE(cambiar({2026, Serie, 2, TipoDoc::AlbaranFacturable}).correcto());
    documento.cabecera.fecha = QDate(2026, 12, 19);
    EXPECT_EQ(grabar(enEdicion()).codigo, CodigoGrabacion::FechaNoCorrelativa);
}

// The header keeps the regime the document was shown with, and each line the tax type it was
// taxed at: its own, the document's, or none without tax.
TEST_P(GrabacionDocumentoTest, TheStoredRegimeAndEachLinesTaxTypeAreTheDocuments)
{
    struct Caso
    {
        const char *nombre;
        RegimenVenta regimen;
        int codIgic;
        QList<int> impuestosLineas;   // per line, the comment's included
        QStringList tipos;            // type:base:quota
        int modelo;
        int inversion;
        int causa;
    };
    using R = RegimenImpuesto;
    // Each case sets the regime and the header tax type; expected per-line types include the
    // comment's 0, and tax rows are written "type:base:quota".
    const QList<Caso> casos{
        {"con IGIC, cada línea su tipo", {R::AlmacenIgic, false, R::ConImpuesto, R::ConImpuesto, 0}, R::TipoEstipulado,
         {2, 2, 0, 2, 1}, {"1:10:0.3", "2:130:9.1"}, 0, 0, 0},
        {"inversión del sujeto pasivo con el tipo del documento", {R::AlmacenIgic, false, R::ConImpuesto, R::ConImpuesto, 1}, 1,
         {1, 1, 0, 1, 1}, {"1:140:4.2"}, 0, 1, 0},
        {"exenta elegida a mano con su causa", {R::AlmacenIgic, false, R::ConImpuesto, R::Exenta, 2}, R::TipoEstipulado,
         {0, 0, 0, 0, 0}, {"0:140:0"}, 0, 0, 2},
        {"exportación desde un almacén de IVA", {1, false, R::Exportacion, R::Exportacion, 0}, R::TipoEstipulado,
         {0, 0, 0, 0, 0}, {"0:140:0"}, 1, 0, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        documento.regimen = caso.regimen;
        documento.cabecera.codIgic = caso.codIgic;
        const ResultadoGrabacion resultado = grabar(enEdicion());
        ASSERT_TRUE(resultado.correcto()) << resultado.mensaje.toStdString();
        const QVariantList clave{resultado.ejercicio, resultado.serie, resultado.numero};
        ResultSet cabecera = db->main.query(QStringLiteral("SELECT Modelo_Impuesto, ImpuestosTipoOperacion, ImpuestoTipoNoExenta,"
                                                           " ImpuestosCausaExenta, ImporteB, Impuestos, Total FROM Albaranes_F"
                                                           " WHERE Cod_Ejercicio = ? AND Serie = ? AND Codigo = ?"),
                                            clave);
        ASSERT_TRUE(cabecera.next());
        EXPECT_EQ(cabecera.integer(QStringLiteral("Modelo_Impuesto")), caso.modelo);
        EXPECT_EQ(cabecera.integer(QStringLiteral("ImpuestosTipoOperacion")), caso.regimen.aplicado);
        EXPECT_EQ(cabecera.integer(QStringLiteral("ImpuestoTipoNoExenta")), caso.inversion);
        EXPECT_EQ(cabecera.integer(QStringLiteral("ImpuestosCausaExenta")), caso.causa);
        const Currency impuestos = cabecera.money(QStringLiteral("Impuestos"));
        EXPECT_EQ(cabecera.money(QStringLiteral("Total")), cabecera.money(QStringLiteral("ImporteB")) + impuestos);
        // Taxes are zero only when the applied regime is not ConImpuesto.
        EXPECT_EQ(impuestos.isZero(), caso.regimen.aplicado != R::ConImpuesto);

        QList<int> impuestosLineas;
        for (ResultSet l = db->main.query(QStringLiteral("SELECT Impuesto FROM Albaranes_F_Lineas WHERE Cod_Ejercicio = ? AND Serie = ?"
                                                         " AND Codigo = ? ORDER BY Num_Linea"),
                                          clave);
             l.next();)
            impuestosLineas << l.integer(QStringLiteral("Impuesto"));
        EXPECT_EQ(impuestosLineas, caso.impuestosLineas);
        QStringList tipos;
        for (ResultSet t = db->main.query(QStringLiteral("SELECT Tipo, Base, Importe FROM Albaranes_F_Impuestos WHERE Cod_Ejercicio = ?"
                                                         " AND Serie = ? AND Codigo = ? ORDER BY Tipo"),
                                          clave);
             t.next();)
            tipos << QStringLiteral("%1:%2:%3").arg(t.integer(QStringLiteral("Tipo"))).arg(t.money(QStringLiteral("Base")).toString(),
                                                                                        t.money(QStringLiteral("Importe")).toString());
        EXPECT_EQ(tipos, caso.tipos);
    }
}

// A credit is typed as it is and stored signed: negative quantities, bases, taxes and total; its
// goods come back to stock, and changing it undoes exactly what it did.
TEST_P(GrabacionDocumentoTest, ACreditIsStoredSignedAndChangedAsTyped)
{
    documento.cabecera.tipo = OperacionVenta::Abono;
    // The credit is typed with positive quantities and stored with its sign flipped.
    const ResultadoGrabacion abono = grabar(enEdicion());
    ASSERT_TRUE(abono.correcto()) << abono.mensaje.toStdString();
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT ImporteB, Impuestos, Total FROM Albaranes_F WHERE Codigo = ?"), {abono.numero});
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.money(QStringLiteral("ImporteB")), Currency::fromDouble(-140));
    EXPECT_EQ(cabecera.money(QStringLiteral("Impuestos")), Currency::fromDouble(-9.4));
    EXPECT_EQ(cabecera.money(QStringLiteral("Total")), Currency::fromDouble(-149.4));
    // Worked: 4 + 1.5 + 0 + 6 + 2 = 13.5 units, stored as −13.5.
    EXPECT_EQ(Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Unidades) FROM Albaranes_F_Lineas WHERE Codigo = ?"),
                                                    {abono.numero})),
              Currency::fromDouble(-13.5));
    EXPECT_EQ(Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT SUM(Base) FROM Albaranes_F_Impuestos WHERE Codigo = ?"),
                                                    {abono.numero})),
              Currency::fromDouble(-140));
    // The goods come back: 100 + 10 for article 1 and 50 + 4 for the lot.
    EXPECT_EQ(stock(1), Currency::fromDouble(110));
    EXPECT_EQ(stockLote(7), Currency::fromDouble(54));

    // The credit is changed to 2 of article 1: its 10 are undone and 2 come back, giving 102, and
    // the lot gets 52.
    documento.lineas = {conLote(articulo(1, 2, 10))};
    const ResultadoGrabacion cambio
        = GrabacionDocumento(db->main, Empresa, Usuario, reloj).GrabarCambios(documento, enEdicion(), abono.clave(), igic());
    ASSERT_TRUE(cambio.correcto()) << cambio.mensaje.toStdString();
    EXPECT_EQ(stock(1), Currency::fromDouble(102));
    EXPECT_EQ(stockLote(7), Currency::fromDouble(52));
    // Worked: 2 × 10 = 20 at 7 % gives 21.4, stored negative.
    EXPECT_EQ(Currency::fromVariant(db->main.scalar(QStringLiteral("SELECT Total FROM Albaranes_F WHERE Codigo = ?"), {abono.numero})),
              Currency::fromDouble(-21.4));
}

} // namespace

// Runs every GrabacionDocumentoTest case on both engines.
INSTANTIATE_ON_BOTH_ENGINES(GrabacionDocumentoTest);
