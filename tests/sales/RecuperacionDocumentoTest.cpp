/*
 * Tests RecuperacionDocumento, which brings held documents, stored delivery notes and XML files
 * into the window's document (ventana) and its working rows (TablasTrabajo). The tests also cover
 * ConsultaDocumentosVenta, which lists documents for the picker. The fixture loads articles from
 * JSON, sets the current user and wires each RecuperacionDocumento to the article price look-up
 * and the customer check. enEspera and guardado build the inputs; coincidenLasTablas then checks
 * that the window and its working rows agree. Further tests inject a statement failure at each
 * step of a load and race several workstations for one held document. Every test runs on both
 * database engines.
 */
#include "sales/ClientesDePrueba.h"

#include "support/TextosHostiles.h"
#include "components/catalogue/DatosVentaArticulo.h"
#include "platform/schema/DataLoader.h"
#include "sales/recuperacion/DocumentoXml.h"
#include "sales/consulta/ConsultaDocumentosVenta.h"
#include "sales/recuperacion/RecuperacionDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/DatabaseSession.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <latch>
#include <thread>

namespace {

// Stored as the current user in SetUp. Held documents belong to this user unless a test reassigns
// them.
constexpr int Usuario = 5;
constexpr int Serie = 2;
// A customer the window accepts; the default customer of the window's header.
constexpr int ClienteNormal = 8;
// A customer the customer check refuses as blocked until a test clears its flag.
constexpr int ClienteBloqueado = 2;

Currency importe(const char *decimal)
{
    return *Currency::parse(QString::fromLatin1(decimal));
}

// The stored description is only a placeholder. Articles 101 and 102 come back with their
// catalogue descriptions.
LineaVenta articulo(int codigo, const char *unidades, const char *precio, const char *descuento = "0")
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = QStringLiteral("Guardado %1").arg(codigo);
    linea.unidades = importe(unidades);
    linea.precio = importe(precio);
    linea.pDescuento = importe(descuento);
    return linea;
}

LineaVenta comentario(const QString &texto)
{
    LineaVenta linea;
    linea.codArticulo = LineaVenta::Comentario;
    linea.descripcion = texto;
    return linea;
}

// A stored line as other parts of the suite may leave it.
struct FilaGuardada
{
    // Negative codes are special lines: -100 and -101 are taxes, -1 is a comment, as the filter
    // test uses them.
    int articulo;
    const char *unidades;
    QString descripcion;
    // Kit comment and promotion lines are among those a load leaves out.
    bool comentarioKit = false;
    int tipoPromocion = 0;
    const char *ubicacion = nullptr;   // units taken from location "A-1"
};

class RecuperacionTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        // The article data is loaded in one committed transaction, so every workstation connection
        // sees it.
        QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/recuperacion/articulos.json"));
        ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
        Transaction carga = db->main.transaction();
        DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        carga.commit();
        // The held-document queries filter by this user.
        parametro(QStringLiteral("UsuarioActual"), Usuario);
        precios = std::make_unique<DatosVentaArticulo>(db->main, *empresa);
        tablas = std::make_unique<TablasTrabajo>(db->main, *empresa, dialogos);
        // By default the window is a billable delivery note for the accepted customer.
        ventana.tipoDoc = TipoDoc::AlbaranFacturable;
        ventana.cabecera = cabecera(ClienteNormal);
    }

    void TearDown() override
    {
        // Released before the base fixture tears down the connection and company they were built
        // on.
        tablas.reset();
        precios.reset();
        ClientesTest::TearDown();
    }

    static CabeceraVenta cabecera(int cliente)
    {
        CabeceraVenta c;
        c.serie = Serie;
        // A fixed date and warehouse 1 for both warehouses. The copy test checks which of these a
        // load keeps.
        c.fecha = QDate(2026, 12, 13);
        c.almacen = 1;
        c.almacenStock = 1;
        c.cliente = cliente;
        c.formaPago = 1;
        return c;
    }

    RecuperacionDocumento recuperacion(int tipoSuministro = 0)
    {
        // Each call builds a fresh RecuperacionDocumento. The look-up wraps
        // DatosVentaArticulo::Consultar and copies its last error on failure, and customers are
        // checked by the window's document kind.
        RecuperacionDocumento::Entorno entorno;
        entorno.consultar = [this](const ConsultaPrecio &consulta, QString &error) {
            std::optional<PrecioVenta> precio = precios->Consultar(consulta);
            if (!precio)
                error = precios->ultimoError();
            return precio;
        };
        entorno.decimales = 2;
        // Passed through to the load; the negation test passes 1.
        entorno.tipoSuministro = tipoSuministro;
        entorno.aceptarCliente = [this](int cliente) { return clientes->Validar_Cliente(cliente, documento(ventana.tipoDoc)); };
        return RecuperacionDocumento(db->main, *empresa, dialogos, entorno);
    }

    // A document the user left on hold, as the window leaves it.
    qint64 enEspera(int cliente, const QList<LineaVenta> &lineas)
    {
        // A separate set of working tables gives the held document a code of its own, distinct
        // from the window's.
        TablasTrabajo otra(db->main, *empresa, dialogos);
        DocumentoVenta documento;
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        documento.cabecera = cabecera(cliente);
        documento.cabecera.observ = QStringLiteral("En espera de %1").arg(cliente);
        documento.lineas = lineas;
        // Lines are saved one by one, numbered from 1, as the window saves them while typing.
        for (int n = 1; n <= lineas.size(); ++n)
            EXPECT_TRUE(otra.Guardar_Temporal(documento, n, false));
        // The code is read before Espera puts the document on hold.
        const qint64 codigo = otra.Codigo();
        EXPECT_TRUE(otra.Espera(documento));
        return codigo;
    }

    // A stored delivery note with the given rows, written as other parts of the suite may (batch
    // invoicing, for one, leaves Fecha_Envio unset).
    DocumentoElegido guardado(int codigo, const QList<FilaGuardada> &filas, int cliente = ClienteNormal,
                              QDate fecha = QDate(2026, 12, 1))
    {
        // Company 1 and year 2026 identify the document together with the series, code and kind.
        const QVariantList clave{1, 2026, Serie, codigo, TipoDoc::AlbaranFacturable};
        // Warehouse 1, payment method 2 and discount 3: the header test expects exactly these
        // values in a copy.
        db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Fecha, Cliente,"
                                        " Almacen, FormaPago, Observ, Dto1) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 2, ?, 3)"),
                         clave + QVariantList{fecha, cliente, QStringLiteral("Guardado 'con comillas'")});
        int numero = 0;
        for (const FilaGuardada &fila : filas) {
            ++numero;
            // Every line is stored at price 7 with a 10 % discount and a cost of 3, which the
            // negation, repricing and change tests rely on.
            db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Num_Linea,"
                                            " Cod_Articulo, Descripcion, Unidades, Precio, PDescuento, Costo, ComentarioKit, Tipo_Promocion,"
                                            " TipoSuministro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 10, 3, ?, ?, 1)"),
                             clave + QVariantList{numero, fila.articulo, fila.descripcion, QVariant::fromValue(importe(fila.unidades)),
                                                  fila.comentarioKit, fila.tipoPromocion});
            // A location row only when the row names units; it takes location A-1 as order 1 on
            // that line.
            if (fila.ubicacion)
                db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Ubicaciones (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc,"
                                                " Num_Linea, Orden, Ubic1, Ubic2, Unidades) VALUES (?, ?, ?, ?, ?, ?, 1, 'A', '1', ?)"),
                                 clave + QVariantList{numero, QVariant::fromValue(importe(fila.ubicacion))});
        }
        return DocumentoElegido::Definitivo(TipoDoc::AlbaranFacturable, 2026, Serie, codigo, TipoDoc::AlbaranFacturable);
    }

    // The stock warehouse of the window's documents controls locations.
    void almacenConUbicaciones()
    {
        // Warehouse 1 has no row until this call. Before it, a load treats the warehouse as one
        // without locations.
        db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre, ControlUbicacion) VALUES (1, 1, 'Central', 1)"));
    }

    bool existeEspera(qint64 codigo)
    {
        // A held document exists only while it keeps both its line rows and its single header row.
        return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas WHERE Codigo = ?"), {codigo}).toInt() > 0
               && db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt WHERE Codigo = ?"), {codigo}).toInt() == 1;
    }

    // The window's document is what its working rows hold, totals rebuilt from its lines.
    void coincidenLasTablas()
    {
        EXPECT_EQ(ventana.totales, TotalesDocumento::Calcular(ventana.lineas));
        // A zero code would mean the window has no working rows to compare.
        ASSERT_NE(tablas->Codigo(), 0);
        const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
        ASSERT_TRUE(leido.has_value());
        EXPECT_EQ(leido->cabecera, ventana.cabecera);
        ASSERT_EQ(leido->lineas.size(), ventana.lineas.size());
        // Lines are compared field by field, in order, including their locations.
        for (qsizetype i = 0; i < ventana.lineas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(leido->lineas[i].codArticulo, ventana.lineas[i].codArticulo);
            EXPECT_EQ(leido->lineas[i].descripcion, ventana.lineas[i].descripcion);
            EXPECT_EQ(leido->lineas[i].unidades, ventana.lineas[i].unidades);
            EXPECT_EQ(leido->lineas[i].precio, ventana.lineas[i].precio);
            EXPECT_EQ(leido->lineas[i].ubicaciones, ventana.lineas[i].ubicaciones);
        }
    }

    QStringList descripciones() const
    {
        QStringList textos;
        for (const LineaVenta &linea : ventana.lineas)
            textos << linea.descripcion;
        return textos;
    }

    // Built in SetUp on the base fixture's connection and company.
    std::unique_ptr<DatosVentaArticulo> precios;
    std::unique_ptr<TablasTrabajo> tablas;
    // The window's document, which every load fills in place.
    DocumentoVenta ventana;
};

// Two held documents chosen together: the one of a blocked customer is refused and stays on hold;
// the other comes in and leaves the hold. Once the customer is unblocked the first one comes in too.
TEST_P(RecuperacionTest, AHeldDocumentLeavesTheHoldOnlyWhenItCameIn)
{
    // An empty customer in the window lets a load take the held document's customer.
    ventana.cabecera.cliente = 0;
    const qint64 bloqueado = enEspera(ClienteBloqueado, {articulo(101, "2", "9.5"), comentario(QStringLiteral("Nota 'uno'"))});
    const qint64 normal = enEspera(ClienteNormal, {articulo(102, "3", "4", "10")});

    // The result counts the documents brought in: one of the two.
    EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(bloqueado), DocumentoElegido::Espera(normal)}, {}, ventana, *tablas), 1);
    EXPECT_TRUE(dialogos.texts().join(' ').contains(QStringLiteral("pertenece a un cliente bloqueado"))) << dialogos.texts().join(' ').toStdString();
    EXPECT_TRUE(existeEspera(bloqueado));
    EXPECT_FALSE(existeEspera(normal));
    EXPECT_EQ(ventana.cabecera.cliente, ClienteNormal);
    EXPECT_EQ(ventana.cabecera.observ, QStringLiteral("En espera de %1").arg(ClienteNormal));
    ASSERT_EQ(ventana.lineas.size(), 1);
    EXPECT_EQ(ventana.lineas[0].codArticulo, 102);
    EXPECT_EQ(ventana.lineas[0].precio, importe("4"));
    // 3 × 4 = 12, less 10 % = 10.8.
    EXPECT_EQ(ventana.lineas[0].importeLinea, importe("10.8"));
    // The family comes from the catalogue's article data, not from the held line.
    EXPECT_EQ(ventana.lineas[0].familia1, 5);
    coincidenLasTablas();

    // Clearing the flag lets the second attempt accept the same held document.
    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = 0 WHERE Codigo = ?"), {ClienteBloqueado});
    dialogos.clear();
    EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(bloqueado)}, {}, ventana, *tablas), 1) << dialogos.texts().join(' ').toStdString();
    EXPECT_FALSE(existeEspera(bloqueado));
    EXPECT_EQ(ventana.cabecera.cliente, ClienteBloqueado);
    // The second load appends to the lines already in the window, after the first load's line.
    EXPECT_EQ(descripciones(), (QStringList{QStringLiteral("Gofio de millo 1 kg"), QStringLiteral("Aceite de oliva 1 l"),
                                            QStringLiteral("Nota 'uno'")}));
    coincidenLasTablas();
}

// A failure at any statement of the load leaves the window's document, its working rows and the
// held document as they were, whether the window had lines or none.
TEST_P(RecuperacionTest, ALoadIsAllOrNothingAtEveryStatement)
{
    // The same checks run with one line already in the window and with an empty window.
    for (const bool conLineas : {true, false}) {
        SCOPED_TRACE(conLineas ? "con líneas" : "vacía");
        qint64 propio = 0;
        qint64 espera = 0;
        DocumentoVenta antes;
        const auto preparar = [&] {
            // Every working table is emptied, so each attempt starts from the same rows.
            for (const char *tabla : {"Temp_FactExt", "Temp_FactExt_Lineas", "Temp_FactExt_NSeries", "Temp_FactExt_Lotes",
                                      "Temp_FactExt_Ubicaciones", "Temp_FactExt_KitComposicion"})
                db->main.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
            ventana.lineas = conLineas ? QList<LineaVenta>{articulo(101, "1", "10")} : QList<LineaVenta>();
            ventana.totales = TotalesDocumento::Calcular(ventana.lineas);
            // Olvidar detaches the working tables from their current code before the window's own
            // line is saved.
            tablas->Olvidar();
            if (conLineas)
                ASSERT_TRUE(tablas->Guardar_Temporal(ventana, 1, false));
            propio = tablas->Codigo();
            espera = enEspera(ClienteNormal, {articulo(102, "3", "4"), comentario(QStringLiteral("Nota")), articulo(101, "1", "9")});
            antes = ventana;
            dialogos.clear();
        };
        const auto cargadoEntero = [&] {
            EXPECT_FALSE(existeEspera(espera));
            EXPECT_EQ(ventana.lineas.size(), conLineas ? 4 : 3);
            coincidenLasTablas();
        };

        preparar();
        // A clean load first, to count how many statements a load executes.
        const qint64 inicio = db->main.statementCount();
        ASSERT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas), 1);
        const qint64 sentencias = db->main.statementCount() - inicio;
        cargadoEntero();

        int fallidos = 0;
        // Each pass arms the session to fail the statement paso positions past the present count,
        // one statement later each time.
        for (qint64 paso = 1; paso <= sentencias; ++paso) {
            SCOPED_TRACE(paso);
            preparar();
            db->main.session()->failStatement(db->main.statementCount() + paso);
            const int cargados = recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas);
            // Zero disarms the injection, so the checks below run normally.
            db->main.session()->failStatement(0);
            // The transaction's own statements are not made to fail: there the load goes through.
            if (cargados == 1) {
                cargadoEntero();
                continue;
            }
            ++fallidos;
            EXPECT_EQ(ventana, antes);
            EXPECT_EQ(tablas->Codigo(), propio);
            EXPECT_TRUE(existeEspera(espera));
            // With lines there are two headers, the window's and the held one, and 1 + 3 = 4 line
            // rows. Without lines only the held document's 1 and 3 remain.
            EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), conLineas ? 2 : 1);
            EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")).toInt(), conLineas ? 4 : 3);
            EXPECT_FALSE(dialogos.texts().isEmpty());
        }
        // More than half of the steps must produce a real failure, so the loop cannot pass by
        // mostly missing the load.
        EXPECT_GT(fallidos, sentencias / 2);
    }
}

// Two workstations take the same held document: the one that comes second, after it had read the
// document, finds it gone and brings in nothing.
TEST_P(RecuperacionTest, AHeldDocumentComesInOnce)
{
    const qint64 espera = enEspera(ClienteNormal, {articulo(102, "3", "4")});
    DocumentoVenta otra;
    otra.tipoDoc = TipoDoc::AlbaranFacturable;
    otra.cabecera = cabecera(ClienteNormal);
    TablasTrabajo otrasTablas(db->main, *empresa, dialogos);

    // An empty customer makes the load take the held document's customer.
    ventana.cabecera.cliente = 0;
    RecuperacionDocumento::Entorno entorno;
    // Errors from the look-up are ignored here; the lambda returns only the price.
    entorno.consultar = [this](const ConsultaPrecio &consulta, QString &) { return precios->Consultar(consulta); };
    // Between reading the document and writing it, the other workstation takes it.
    entorno.aceptarCliente = [&](int) {
        EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, otra, otrasTablas), 1);
        return true;
    };
    EXPECT_EQ(RecuperacionDocumento(db->main, *empresa, dialogos, entorno).Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas), 0);
    EXPECT_TRUE(dialogos.lastText().contains(QStringLiteral("ya se ha recuperado en otro puesto"))) << dialogos.lastText().toStdString();
    EXPECT_TRUE(ventana.lineas.isEmpty());
    // A zero code means the loser created no working rows of its own.
    EXPECT_EQ(tablas->Codigo(), 0);
    EXPECT_EQ(otra.lineas.size(), 1);
    // The single line row left is the one the winning workstation wrote for its window.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")).toInt(), 1);
}

// A working document is offered among the held ones, and taken, only when no window of a running
// program has it open: put on hold, or left by a program whose session has ended. One a window has
// open stays with that window, which goes on saving it.
TEST_P(RecuperacionTest, ADocumentOpenInAWindowOfARunningProgramIsNeitherOfferedNorTaken)
{
    enum class Sesion { Abierta, Cerrada, Ninguna };
    struct Caso
    {
        const char *nombre;
        bool enEspera;
        Sesion sesion;
        bool ofrecido;
    };
    const Caso casos[] = {
        {"abierto en una ventana de un programa que sigue", false, Sesion::Abierta, false},
        {"abierto por un programa que ya terminó", false, Sesion::Cerrada, true},
        {"abierto por un programa que no dejó sesión", false, Sesion::Ninguna, true},
        {"dejado en espera por un programa que sigue", true, Sesion::Abierta, true},
    };
    const ConsultaDocumentosVenta lista(db->main, *empresa);
    // Each case gets the next process number from 4001, so no session row matches another case.
    qint64 proceso = 4000;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const TablasTrabajo::Puesto puesto{QStringLiteral("caja-2"), ++proceso};
        // A session row marks the program as running. Setting Fin afterwards marks it as ended.
        if (caso.sesion != Sesion::Ninguna)
            db->main.execute(QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio) VALUES (?, ?, 'Zelvorin', ?, 'principal', ?)"),
                             {Usuario, puesto.host, puesto.proceso, QDateTime(QDate(2026, 12, 13), QTime(8, 0))});
        if (caso.sesion == Sesion::Cerrada)
            db->main.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ? WHERE Host = ? AND Proceso = ?"),
                             {QDateTime(QDate(2026, 12, 13), QTime(8, 30)), puesto.host, puesto.proceso});
        // Working tables tagged with that program's host and process, as its window would hold
        // them.
        TablasTrabajo suyas(db->main, *empresa, dialogos, puesto);
        DocumentoVenta suyo;
        suyo.tipoDoc = TipoDoc::AlbaranFacturable;
        suyo.cabecera = cabecera(ClienteNormal);
        suyo.lineas = {articulo(102, "3", "4")};
        ASSERT_TRUE(suyas.Guardar_Temporal(suyo, 1, false));
        const qint64 codigo = suyas.Codigo();
        if (caso.enEspera)
            ASSERT_TRUE(suyas.Espera(suyo));

        QList<qint64> ofrecidos;
        // The window's own code is excluded from the list, so its working document is never
        // offered to itself.
        for (const DocumentoListado &documento : lista.EnEspera(TipoDoc::AlbaranFacturable, Usuario, tablas->Codigo()))
            ofrecidos << documento.clave.codigo;
        EXPECT_EQ(ofrecidos.contains(codigo), caso.ofrecido);
        dialogos.clear();
        // A document is taken exactly when it is offered.
        EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(codigo)}, {}, ventana, *tablas), caso.ofrecido ? 1 : 0);
        if (!caso.ofrecido) {
            EXPECT_EQ(dialogos.lastText(), QStringLiteral("Error al recuperar el documento\r\nEl documento en espera %1 está abierto en otra "
                                                          "ventana: termínelo o déjelo en espera allí.").arg(codigo));
            // Saving a second line must still succeed, proving the refused load left the owner's
            // rows alone.
            suyo.lineas << articulo(101, "1", "10");
            EXPECT_TRUE(suyas.Guardar_Temporal(suyo, 2, false)) << "the window that has it open goes on saving it";
        }
    }
}

// Workstations that take the same held document at the same moment: one takes it, each of the
// others is told it is gone, and its rows leave once.
TEST_P(RecuperacionTest, ParallelWorkstationsTakeAHeldDocumentOnce)
{
    // Two lines, so a load that took the document only in part would leave line rows behind.
    const qint64 espera = enEspera(ClienteNormal, {articulo(102, "3", "4"), articulo(101, "1", "10")});
    constexpr int puestos = 4;
    std::latch preparados(puestos);
    std::vector<QString> resultados(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            try {
                // Each thread opens its own session, then waits for the others so all transactions
                // overlap.
                const Connection propia(DatabaseSession::open(db->mainSettings()));
                preparados.arrive_and_wait();
                Transaction transaccion = propia.transaction();
                // TomarEnEspera reports a lost race by throwing DatabaseError, whose message is
                // recorded.
                TablasTrabajo::TomarEnEspera(propia, 1, Usuario, espera);
                transaccion.commit();
                resultados[puesto] = QStringLiteral("tomado");
            } catch (const DatabaseError &error) {
                resultados[puesto] = error.message();
            }
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    const QString ido = QStringLiteral("El documento en espera %1 ya se ha recuperado en otro puesto.").arg(espera);
    // Exactly one winner; every other thread gets the gone message.
    EXPECT_EQ(std::count(resultados.begin(), resultados.end(), QStringLiteral("tomado")), 1) << resultados[0].toStdString();
    EXPECT_EQ(std::count(resultados.begin(), resultados.end(), ido), puestos - 1);
    // The winner removed the header and all line rows, and no other held document exists in this
    // test.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), 0);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas")).toInt(), 0);
}

// With the tariffs to be checked, the clerk confirms them first; a No brings in nothing.
TEST_P(RecuperacionTest, TheTariffsAreConfirmedFirst)
{
    // With this parameter set, a load first shows the selected tariffs for confirmation.
    parametro(QStringLiteral("FactExt_VerificarTarifa"), true);
    const qint64 espera = enEspera(ClienteNormal, {articulo(102, "3", "4")});
    dialogos.clear();
    // No answer is scripted, so the confirmation does not accept and nothing is brought in.
    EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas), 0);
    ASSERT_EQ(dialogos.texts().size(), 1);
    // The message lists the selected tariffs; the check covers only its start.
    EXPECT_TRUE(dialogos.texts()[0].startsWith(QStringLiteral("Las tarifas seleccionadas para este documento son:\r\r     1 - General")))
        << dialogos.texts()[0].toStdString();
    EXPECT_TRUE(existeEspera(espera));
    EXPECT_TRUE(ventana.lineas.isEmpty());

    // A Yes to the same question lets the load go through.
    dialogos.answer(DialogButton::Yes);
    EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas), 1);
    EXPECT_FALSE(existeEspera(espera));
    coincidenLasTablas();
}

// Only the user's own held documents, and never the window's own.
TEST_P(RecuperacionTest, AnotherUsersHeldDocumentIsNotFound)
{
    const qint64 espera = enEspera(ClienteNormal, {articulo(102, "3", "4")});
    // Reassigning the held document to user 6 hides it from user 5.
    db->main.execute(QStringLiteral("UPDATE Temp_FactExt SET Usuario = 6 WHERE Codigo = ?"), {espera});
    EXPECT_EQ(recuperacion().Recuperar({DocumentoElegido::Espera(espera)}, {}, ventana, *tablas), 0);
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Documento no encontrado.")});
    EXPECT_TRUE(existeEspera(espera));
    EXPECT_TRUE(ventana.lineas.isEmpty());
}

// Which stored lines come back into a window.
TEST_P(RecuperacionTest, LineFilters)
{
    struct Caso
    {
        FilaGuardada fila;
        bool vuelve;
    };
    // Trace: both tax codes, kit comments, promotion lines, zero quantities and a -1 line whose
    // text is exactly AHORRO PROMOCION are left out. The same text followed by more words, plain
    // comments and returns are brought in.
    const QList<Caso> casos{
        {{101, "2", QStringLiteral("artículo")}, true},
        {{-100, "1", QStringLiteral("tasa -100")}, false},
        {{-101, "1", QStringLiteral("tasa -101")}, false},
        {{101, "1", QStringLiteral("comentario de kit"), true}, false},
        {{102, "1", QStringLiteral("promoción"), false, 1}, false},
        {{-1, "0", QStringLiteral("AHORRO PROMOCION")}, false},
        {{-1, "0", QStringLiteral("AHORRO PROMOCION y más")}, true},
        {{-1, "0", QStringLiteral("comentario")}, true},
        {{102, "0", QStringLiteral("cantidad cero")}, false},
        {{102, "-3", QStringLiteral("devolución")}, true},
        // An article without a description of its own keeps the stored one.
        {{103, "1", QStringLiteral("descripción guardada")}, true},
    };
    QList<FilaGuardada> filas;
    QStringList esperados;
    for (const Caso &caso : casos) {
        filas << caso.fila;
        // Articles 101 and 102 take their catalogue descriptions. Every other line that comes back
        // keeps the stored text.
        if (caso.vuelve)
            esperados << (caso.fila.articulo == 101   ? QStringLiteral("Aceite de oliva 1 l")
                          : caso.fila.articulo == 102 ? QStringLiteral("Gofio de millo 1 kg")
                                                      : caso.fila.descripcion);
    }
    // All rows belong to one stored document, so the kept lines come back in their stored order.
    EXPECT_EQ(recuperacion().Recuperar({guardado(1, filas)}, {}, ventana, *tablas), 1) << dialogos.texts().join(' ').toStdString();
    EXPECT_EQ(descripciones(), esperados);
    coincidenLasTablas();
}

// Negation turns line and location quantities round together; a line that then gives goods back
// takes no supply type.
TEST_P(RecuperacionTest, Negation)
{
    struct Caso
    {
        const char *nombre;
        bool negar;
        int operacion;
        const char *guardadas;
        const char *unidades;
        int tipoSuministro;
    };
    // Trace: a sale of 3 negated gives -3 and, as a return, supply type 0. A stored return of -2
    // negated gives 2 with the load's supply type 1. A credit keeps 3 unless negated.
    const QList<Caso> casos{
        {"venta", false, OperacionVenta::Venta, "3", "3", 1},
        {"venta negada", true, OperacionVenta::Venta, "3", "-3", 0},
        {"devolución guardada", false, OperacionVenta::Venta, "-2", "-2", 0},
        {"devolución negada", true, OperacionVenta::Venta, "-2", "2", 1},
        // A credit signs the quantities itself and keeps the stored supply type of what it delivers.
        {"abono", false, OperacionVenta::Abono, "3", "3", 0},
        {"abono negado", true, OperacionVenta::Abono, "3", "-3", 1},
    };
    // Locations are loaded only into a warehouse that controls them.
    almacenConUbicaciones();
    int codigo = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from an empty window and detached working tables.
        ventana = {};
        ventana.tipoDoc = TipoDoc::AlbaranFacturable;
        ventana.cabecera = cabecera(ClienteNormal);
        ventana.cabecera.tipo = caso.operacion;
        tablas->Olvidar();
        OpcionesRecuperacion opciones;
        opciones.negar = caso.negar;
        // Each case stores its own document, with the location units equal to the line's.
        const DocumentoElegido elegido = guardado(++codigo, {{101, caso.guardadas, QStringLiteral("x"), false, 0, caso.guardadas}});
        // The load's supply type is 1, so a 0 shows that the line took none.
        ASSERT_EQ(recuperacion(1).Recuperar({elegido}, opciones, ventana, *tablas), 1) << dialogos.texts().join(' ').toStdString();
        ASSERT_EQ(ventana.lineas.size(), 1);
        const LineaVenta &linea = ventana.lineas[0];
        EXPECT_EQ(linea.unidades, importe(caso.unidades));
        ASSERT_EQ(linea.ubicaciones.size(), 1);
        EXPECT_EQ(linea.ubicaciones[0].unidades, importe(caso.unidades));
        EXPECT_EQ(linea.tipoSuministro, caso.tipoSuministro);
        // A credit made from one document refers to it.
        EXPECT_EQ(ventana.cabecera.refCliente, caso.operacion == OperacionVenta::Venta ? 0 : codigo);
        // The stored price and discount stay: 7 at 10 %.
        EXPECT_EQ(linea.precio, importe("7"));
        // The line amount is worked out again from the stored price of 7 and discount of 10 % at
        // the new sign.
        EXPECT_EQ(linea.importeLinea, PreciosVenta::Calcular_Importe(linea.unidades, importe("7"), importe("10")));
        coincidenLasTablas();
    }
}

// A copy brings its locations only into a stock warehouse that controls them, when the clerk says so.
TEST_P(RecuperacionTest, LocationsOfACopy)
{
    const DocumentoElegido elegido = guardado(1, {{101, "2", QStringLiteral("a"), false, 0, "2"}});
    // Each call clears the window, loads the copy and returns the first line's location count.
    // value(0) yields an empty default line when nothing came in, counting 0.
    const auto ubicaciones = [&] {
        ventana.lineas.clear();
        tablas->Olvidar();
        EXPECT_EQ(recuperacion().Recuperar({elegido}, {}, ventana, *tablas), 1) << dialogos.texts().join(' ').toStdString();
        return ventana.lineas.value(0).ubicaciones.size();
    };
    // Warehouse 1 has no Almacenes row yet, so it does not control locations.
    EXPECT_EQ(ubicaciones(), 0);
    EXPECT_TRUE(dialogos.texts().isEmpty()) << "a warehouse without locations asks nothing";

    almacenConUbicaciones();
    // Once the warehouse controls locations the clerk is asked, and a No leaves them out.
    dialogos.answer(DialogButton::No);
    EXPECT_EQ(ubicaciones(), 0);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("¿Desea cargar las ubicaciones.?"));
    dialogos.answer(DialogButton::Yes);
    EXPECT_EQ(ubicaciones(), 1);
    coincidenLasTablas();

    // A document being changed keeps them without asking.
    dialogos.clear();
    OpcionesRecuperacion cambio;
    cambio.modificando = true;
    ventana.lineas.clear();
    tablas->Olvidar();
    ASSERT_EQ(recuperacion().Recuperar({elegido}, cambio, ventana, *tablas), 1);
    EXPECT_EQ(ventana.lineas[0].ubicaciones.size(), 1);
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

// A stored line without a price, and every line when current prices are asked for, is priced by the
// look-up as entry would price it; the discount stays.
TEST_P(RecuperacionTest, RepricingGoesThroughTheLookUp)
{
    const DocumentoElegido elegido = guardado(1, {{101, "2", QStringLiteral("a")}, {102, "1", QStringLiteral("b")}});
    // A price of -1 marks a stored line that has no price of its own.
    db->main.execute(QStringLiteral("UPDATE Albaranes_F_Lineas SET Precio = -1 WHERE Cod_Articulo = 101"));
    ASSERT_EQ(recuperacion().Recuperar({elegido}, {}, ventana, *tablas), 1) << dialogos.texts().join(' ').toStdString();
    ASSERT_EQ(ventana.lineas.size(), 2);
    // The look-up's price of 10 replaces it while the stored 10 % discount stays: 2 × 10, less 10
    // %, is 18.
    EXPECT_EQ(ventana.lineas[0].precio, importe("10"));
    EXPECT_EQ(ventana.lineas[0].pDescuento, importe("10"));
    EXPECT_EQ(ventana.lineas[0].importeLinea, importe("18"));
    // Article 102 had a stored price, so it keeps 7.
    EXPECT_EQ(ventana.lineas[1].precio, importe("7"));

    OpcionesRecuperacion actuales;
    actuales.preciosActuales = true;
    // The window is not cleared, so the second load appends two lines after the first two.
    ASSERT_EQ(recuperacion().Recuperar({elegido}, actuales, ventana, *tablas), 1);
    ASSERT_EQ(ventana.lineas.size(), 4);
    EXPECT_EQ(ventana.lineas[2].precio, importe("10"));
    EXPECT_EQ(ventana.lineas[3].precio, importe("4"));
    // 1 × 4, less 10 %, is 3.6.
    EXPECT_EQ(ventana.lineas[3].importeLinea, importe("3.6"));
    coincidenLasTablas();
}

// A copy takes the stored header's values but not its date or warehouses; a change takes it whole.
TEST_P(RecuperacionTest, HeaderOfACopyAndOfAChange)
{
    const DocumentoElegido elegido = guardado(1, {{101, "2", QStringLiteral("a")}});
    // The window's own warehouse must survive a copy.
    ventana.cabecera.almacen = 3;
    ASSERT_EQ(recuperacion().Recuperar({elegido}, {}, ventana, *tablas), 1);
    EXPECT_EQ(ventana.cabecera.observ, QStringLiteral("Guardado 'con comillas'"));
    EXPECT_EQ(ventana.cabecera.dto1, importe("3"));
    EXPECT_EQ(ventana.cabecera.formaPago, 2);
    // The copy keeps the window's date instead of the stored one.
    EXPECT_EQ(ventana.cabecera.fecha, QDate(2026, 12, 13));
    EXPECT_EQ(ventana.cabecera.almacen, 3);

    OpcionesRecuperacion cambio;
    cambio.modificando = true;
    ventana = {};
    ventana.tipoDoc = TipoDoc::AlbaranFacturable;
    ventana.cabecera = cabecera(ClienteNormal);
    tablas->Olvidar();
    ASSERT_EQ(recuperacion().Recuperar({elegido}, cambio, ventana, *tablas), 1);
    // A change takes the stored date and warehouse.
    EXPECT_EQ(ventana.cabecera.fecha, QDate(2026, 12, 1));
    EXPECT_EQ(ventana.cabecera.almacen, 1);
    // A change keeps the stored cost.
    EXPECT_EQ(ventana.lineas[0].costo, importe("3"));
}

// The picker's lists: stored documents by the filters, newest first; the user's own held documents of
// the window's kind, but for the window's own.
TEST_P(RecuperacionTest, PickerLists)
{
    // Three stored documents with no lines, dated the 1st, 5th and 10th, with customer 6 on the
    // middle one.
    guardado(1, {}, ClienteNormal, QDate(2026, 12, 1));
    guardado(2, {}, 6, QDate(2026, 12, 5));
    guardado(3, {}, ClienteNormal, QDate(2026, 12, 10));
    const ConsultaDocumentosVenta lista(db->main, *empresa);
    const auto codigos = [&](FiltroDocumentos filtro) {
        filtro.tipoDoc = TipoDoc::AlbaranFacturable;
        QList<qint64> resultado;
        for (const DocumentoListado &documento : lista.Definitivos(filtro))
            resultado << documento.clave.codigo;
        return resultado;
    };
    // Newest first: the 10th, the 5th, then the 1st.
    EXPECT_EQ(codigos({}), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(codigos({.cliente = ClienteNormal}), (QList<qint64>{3, 1}));
    EXPECT_EQ(codigos({.serie = 9}), QList<qint64>());
    // The date filters include both ends: from the 2nd gives the 10th and the 5th, and up to the
    // 5th gives the 5th and the 1st.
    EXPECT_EQ(codigos({.desde = QDate(2026, 12, 2)}), (QList<qint64>{3, 2}));
    EXPECT_EQ(codigos({.hasta = QDate(2026, 12, 5)}), (QList<qint64>{2, 1}));
    // A limit of 1 keeps only the newest.
    EXPECT_EQ(codigos({.limite = 1}), QList<qint64>{3});
    const QList<DocumentoListado> segundo = lista.Definitivos({.tipoDoc = TipoDoc::AlbaranFacturable, .cliente = 6});
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_EQ(segundo[0].clave, DocumentoElegido::Definitivo(TipoDoc::AlbaranFacturable, 2026, Serie, 2, TipoDoc::AlbaranFacturable));
    // The customer's name carries quotes and a semicolon, checked as read back.
    EXPECT_EQ(segundo[0].nombreCliente, QStringLiteral("Bodega \"El Túnel\"; O'Brien"));
    EXPECT_EQ(segundo[0].fecha, QDate(2026, 12, 5));
    EXPECT_TRUE(lista.Definitivos({.tipoDoc = TipoDoc::Presupuesto}).isEmpty());

    // Three held documents: one of the user, one moved to user 6 and one moved to another kind.
    // Only the first may be listed.
    const qint64 propio = enEspera(ClienteNormal, {articulo(101, "1", "10")});
    const qint64 otroUsuario = enEspera(ClienteNormal, {articulo(101, "1", "10")});
    db->main.execute(QStringLiteral("UPDATE Temp_FactExt SET Usuario = 6 WHERE Codigo = ?"), {otroUsuario});
    const qint64 factura = enEspera(ClienteNormal, {articulo(101, "1", "10")});
    db->main.execute(QStringLiteral("UPDATE Temp_FactExt SET TipoDoc = 1 WHERE Codigo = ?"), {factura});
    const QList<DocumentoListado> enEsperaLista = lista.EnEspera(TipoDoc::AlbaranFacturable, Usuario, 0);
    ASSERT_EQ(enEsperaLista.size(), 1);
    EXPECT_EQ(enEsperaLista[0].clave, DocumentoElegido::Espera(propio));
    EXPECT_EQ(enEsperaLista[0].nombreCliente, QStringLiteral("Sin límite de riesgo"));
    // Passing the document as the window's own code hides it.
    EXPECT_TRUE(lista.EnEspera(TipoDoc::AlbaranFacturable, Usuario, propio).isEmpty());
}

// Document files.
class RecuperacionXmlTest : public RecuperacionTest
{
protected:
    struct LineaFichero
    {
        // Article code, bar code and description are written as text, so a test can give any
        // string, including hostile ones.
        QString codArticulo;
        QString codBarras;
        QString descripcion;
        QString unidades = QStringLiteral("1");
        // A comma as the decimal separator; the default price is 2.5.
        QString precio = QStringLiteral("2,5");
    };

    // Each call overwrites the same file in the temporary folder. Series 2 and code 77 appear as
    // 002-77 in the not-found message.
    QString fichero(const QString &observ, const QList<LineaFichero> &lineas)
    {
        QFile salida(carpeta.filePath(QStringLiteral("pedido.xml")));
        EXPECT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QXmlStreamWriter xml(&salida);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Documento"));
        xml.writeStartElement(QStringLiteral("Cabecera"));
        xml.writeTextElement(QStringLiteral("Serie"), QStringLiteral("2"));
        xml.writeTextElement(QStringLiteral("Codigo"), QStringLiteral("77"));
        // The discount uses a comma and the external total a point; the test expects both to be
        // read as amounts.
        xml.writeTextElement(QStringLiteral("Dto1"), QStringLiteral("2,5"));
        xml.writeTextElement(QStringLiteral("Observ"), observ);
        xml.writeTextElement(QStringLiteral("ImpTotalExt"), QStringLiteral("12.34"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Lineas"));
        for (const LineaFichero &linea : lineas) {
            xml.writeStartElement(QStringLiteral("Linea"));
            xml.writeTextElement(QStringLiteral("Cod_Articulo"), linea.codArticulo);
            xml.writeTextElement(QStringLiteral("Cod_Barras"), linea.codBarras);
            xml.writeTextElement(QStringLiteral("Descripcion"), linea.descripcion);
            xml.writeTextElement(QStringLiteral("Unidades"), linea.unidades);
            xml.writeTextElement(QStringLiteral("Precio"), linea.precio);
            xml.writeEndElement();
        }
        xml.writeEndDocument();
        return salida.fileName();
    }

    QTemporaryDir carpeta;
};

// The found articles come in with the file's prices; the unknown bar codes, one with a quote, are
// listed together at the end, and the quote reaches no SQL.
TEST_P(RecuperacionXmlTest, UnknownBarCodesAreListedAndTheRestComesIn)
{
    // Trace: the first bar code is found and comes in at the default 2,5. The quoted code and 999
    // are unknown. The -1 line is a comment. O'Brien-7 is found at 3 × 4.25 = 12.75.
    const QString ruta = fichero(QStringLiteral("Pedido de O'Brien"),
                                 {{QStringLiteral("0"), QStringLiteral("8410000000011"), QString(), QStringLiteral("2")},
                                  {QStringLiteral("0"), QStringLiteral("  X' OR '1'='1 "), QStringLiteral("Desconocido 'uno'")},
                                  {QStringLiteral("-1"), QString(), QStringLiteral("Portes 'pagados'")},
                                  {QStringLiteral("0"), QStringLiteral("O'Brien-7"), QString(), QStringLiteral("3"), QStringLiteral("4.25")},
                                  {QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("Otro")}});
    ASSERT_TRUE(recuperacion().RecuperarXml(ruta, false, ventana, *tablas));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Artículos no encontrados:\r\nDocumento: 002-77\r\n"
                                                           "X' OR '1'='1 - Desconocido 'uno'\r\n999 - Otro")});
    EXPECT_EQ(descripciones(), (QStringList{QStringLiteral("Aceite de oliva 1 l"), QStringLiteral("Portes 'pagados'"),
                                            QStringLiteral("Gofio de millo 1 kg")}));
    EXPECT_EQ(ventana.lineas[0].precio, importe("2.5"));
    EXPECT_EQ(ventana.lineas[2].precio, importe("4.25"));
    EXPECT_EQ(ventana.lineas[2].importeLinea, importe("12.75"));
    EXPECT_EQ(ventana.cabecera.observ, QStringLiteral("Pedido de O'Brien"));
    EXPECT_EQ(ventana.cabecera.dto1, importe("2.5"));
    EXPECT_EQ(ventana.cabecera.importeTotalExterno, importe("12.34"));
    // Exactly two bar-code rows remain after the load, so the quoted code neither matched a row
    // nor added one.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos_CBarras")).toInt(), 2);
    coincidenLasTablas();
}

// Hostile texts as observations, comments and bar codes are kept as they are or listed as not found.
TEST_P(RecuperacionXmlTest, HostileTextsAreKeptOrListed)
{
    // The hostile texts come from the source tree; an empty list would make the loop prove
    // nothing.
    const QStringList hostiles = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(hostiles.isEmpty());
    for (const QString &texto : hostiles) {
        SCOPED_TRACE(texto.toStdString());
        ventana = {};
        ventana.tipoDoc = TipoDoc::AlbaranFacturable;
        ventana.cabecera = cabecera(ClienteNormal);
        tablas->Olvidar();
        dialogos.clear();
        // The text is used as the observations, as a comment line and as an unknown bar code, next
        // to one known article.
        const QString ruta = fichero(texto, {{QStringLiteral("-1"), QString(), texto},
                                             {QStringLiteral("0"), texto, QStringLiteral("d")},
                                             {QStringLiteral("0"), QStringLiteral("8410000000011"), QString()}});
        ASSERT_TRUE(recuperacion().RecuperarXml(ruta, false, ventana, *tablas)) << dialogos.texts().join(' ').toStdString();
        // XML keeps line ends as line feeds.
        const QString guardado = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(ventana.cabecera.observ, guardado);
        // Two lines: the comment and the known article. The unknown code is only listed.
        ASSERT_EQ(ventana.lineas.size(), 2);
        EXPECT_EQ(ventana.lineas[0].descripcion, guardado);
        ASSERT_EQ(dialogos.texts().size(), 1);
        // The listed code is trimmed, and its description is d.
        EXPECT_TRUE(dialogos.texts()[0].endsWith(guardado.trimmed() + QStringLiteral(" - d")));
        coincidenLasTablas();
    }
}

// A file that is not well-formed, too large or too deep, holds a value that is not a number or a
// line beyond its limits changes nothing.
TEST_P(RecuperacionXmlTest, AFileThatCannotBeReadChangesNothing)
{
    // Each case pairs a file's content with the start of the single message it must produce.
    const QList<std::pair<QByteArray, QString>> casos{
        {"<Documento><Cabecera><Serie>2</Serie></Documento>", QStringLiteral("Error al leer fichero Articulos en XML: ")},
        {"", QStringLiteral("Error al leer fichero Articulos en XML: ")},
        {"<Documento><Lineas><Linea><Cod_Articulo>0</Cod_Articulo><Unidades>1'5</Unidades></Linea></Lineas></Documento>",
         QStringLiteral("Error al leer fichero Articulos en XML: El elemento Unidades debe ser un importe: \"1'5\".")},
        // Nesting is refused whatever its depth, without reading it recursively.
        {QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000),
         QStringLiteral("Error al leer fichero Articulos en XML: El fichero anida más de %1 elementos").arg(DocumentoXml::ProfundidadMaxima)},
        {"<Documento><Lineas><Linea><Cod_Articulo>0</Cod_Articulo><Unidades>1<Unidades>2</Unidades></Unidades></Linea></Lineas></Documento>",
         QStringLiteral("Error al leer fichero Articulos en XML: El elemento Unidades no puede contener otros elementos.")},
        {QByteArray(DocumentoXml::TamanoMaximo + 1, ' '), QStringLiteral("Error al leer fichero Articulos en XML: El fichero ocupa más de")},
        // A line beyond a line's limits is refused before its amount is worked out.
        {"<Documento><Lineas><Linea><Cod_Articulo>0</Cod_Articulo><Cod_Barras>8410000000011</Cod_Barras>"
         "<Unidades>900000000000</Unidades><Precio>900000000000</Precio></Linea></Lineas></Documento>",
         QStringLiteral("Error al recuperar el documento\r\nLínea 1 del fichero: Las unidades de la línea")},
    };
    // The same file name is rewritten for each case, and dialogs are cleared so exactly one
    // message is counted.
    for (const auto &[contenido, mensaje] : casos) {
        SCOPED_TRACE(contenido.toStdString());
        QFile salida(carpeta.filePath(QStringLiteral("malo.xml")));
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        salida.write(contenido);
        salida.close();
        dialogos.clear();
        EXPECT_FALSE(recuperacion().RecuperarXml(salida.fileName(), false, ventana, *tablas));
        ASSERT_EQ(dialogos.texts().size(), 1);
        EXPECT_TRUE(dialogos.texts()[0].startsWith(mensaje)) << dialogos.texts()[0].toStdString();
        // The window and its working rows stay empty after every refused file.
        EXPECT_TRUE(ventana.lineas.isEmpty());
        EXPECT_EQ(tablas->Codigo(), 0);
    }
    // No header row was left behind by any of the refused files.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), 0);
}

// Both suites run against each database engine.
INSTANTIATE_ON_BOTH_ENGINES(RecuperacionTest);
INSTANTIATE_ON_BOTH_ENGINES(RecuperacionXmlTest);

} // namespace
