/*
 * Tests TablasTrabajo, which keeps a sales document being edited in the six working tables
 * Temp_FactExt and Temp_FactExt_*. The tests cover creating the header with the first line and
 * reusing it for later lines, separate documents per window and per session, rewriting a line's
 * serial, lot, location and kit rows, cancelling, holding and rolling back a failed save. The
 * fixture installs the schema, loads company 1 (whose articles live in company 3) and stores a
 * three-component kit there. Helpers build documents and the lines they should read back as;
 * filas(), filasDeLinea() and contenido() read the tables directly to count rows or prove them
 * untouched.
 */
#include "sales/ImpresionVenta.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"
#include "components/context/clsEmpresa.h"
#include "platform/schema/SalesSchema.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

#include <QFile>

#include <latch>
#include <thread>

namespace {

const QStringList TablasDeTrabajo{"Temp_FactExt", "Temp_FactExt_Lineas", "Temp_FactExt_NSeries", "Temp_FactExt_Lotes",
                                  "Temp_FactExt_Ubicaciones", "Temp_FactExt_KitComposicion"};
// The five line tables: TablasDeTrabajo without the header.
const QStringList TablasDeLinea = TablasDeTrabajo.mid(1);

constexpr int Usuario = 5;
constexpr int EmpresaArticulos = 3;
// The kit's article code; its components are stored under EmpresaArticulos, not under company 1.
constexpr int Kit = 100;

// Fills most fields the working rows keep with non-default values, so a field lost on the way back
// breaks the comparison.
LineaVenta articulo(int codigo, const QString &descripcion)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = descripcion;
    linea.bultos = 2;
    linea.unidades = Currency::fromDouble(12.5);
    linea.peso = Currency::fromDouble(0.25);
    linea.precio = Currency::fromDouble(9.99);
    linea.pDescuento = Currency::fromDouble(10);
    linea.descuento = Currency::fromDouble(12.49);
    linea.costo = Currency::fromDouble(6.1234);
    linea.cualidadX = 2;
    linea.cualidadY = 7;
    linea.pvpBase = Currency::fromDouble(11.5);
    linea.convenio = QStringLiteral("Convenio 3");
    linea.tipoSuministro = 1;
    return linea;
}

// A comment line: the LineaVenta::Comentario code with the text as its description; every other
// field keeps its default.
LineaVenta comentario(const QString &texto)
{
    LineaVenta linea;
    linea.codArticulo = LineaVenta::Comentario;
    linea.descripcion = texto;
    return linea;
}

// An article line with every kind of row a line can have: serials (one empty, not kept), a lot and
// two locations.
LineaVenta completa(int codigo)
{
    LineaVenta linea = articulo(codigo, QStringLiteral("Taladro"));
    linea.controlNSerie = true;
    // The empty middle serial is dropped on save, so the line reads back with SN-1 and SN-2.
    linea.nSeries = {QStringLiteral("SN-1"), QString(), QStringLiteral("SN-2")};
    linea.controlLotes = true;
    linea.codLote = 44;
    linea.lote = QStringLiteral("L-2026");
    linea.caducidad = QDate(2027, 3, 31);
    linea.tono = QStringLiteral("T1");
    linea.calibre = QStringLiteral("C2");
    // Two location rows, so a rewrite has to replace both of them.
    linea.ubicaciones = {{{"A", "01", "02", "", ""}, Currency::fromDouble(10)},
                         {{"B", "03", "", "", "X"}, Currency::fromDouble(2.5)}};
    return linea;
}

// What the working rows keep of a line: the article's controls come from the catalogue again,
// and an empty serial number is no serial.
LineaVenta guardada(LineaVenta linea)
{
    linea.controlLotes = linea.controlCaducidad = linea.controlNSerie = false;
    linea.nSeries.removeAll(QString());
    return linea;
}

QList<LineaVenta> guardadas(const QList<LineaVenta> &lineas)
{
    QList<LineaVenta> resultado;
    for (const LineaVenta &linea : lineas)
        resultado << guardada(linea);
    return resultado;
}

// Gives every header field a distinct value, so a field the header row drops or alters breaks the
// header comparison on read-back.
DocumentoVenta albaran(QList<LineaVenta> lineas)
{
    DocumentoVenta documento;
    documento.tipoDoc = TipoDoc::AlbaranFacturable;
    CabeceraVenta &c = documento.cabecera;
    c.serie = 2;
    c.tipo = OperacionVenta::Venta;
    c.fecha = QDate(2026, 12, 13);
    c.almacen = 1;
    c.almacenStock = 4;
    c.cliente = 430;
    c.agente = 6;
    c.agenteComV = Currency::fromDouble(2.5);
    c.agenteComC = Currency::fromDouble(1.25);
    c.formaPago = 3;
    c.dto1 = Currency::fromDouble(5);
    c.dto2 = Currency::fromDouble(12.3);
    c.tDto2 = CabeceraVenta::Importe;
    c.portes = CabeceraVenta::Debidos;
    c.vPortes = Currency::fromDouble(3);
    c.transportista = 9;
    c.entrega = {"Ferretería Roque", "Roque", "C/ Real 1", "38001", "Santa Cruz", "Tenerife", "922000000", "922000001",
                 "Roque", "Descargar por detrás", "B12345678"};
    c.observ = QStringLiteral("Entregar antes de las 10");
    c.transpBultos = 3;
    c.transpVolumen = 0.000125;
    c.transpPeso = 12.75;
    c.recogerEnAlmacen = true;
    c.codIgic = 3;
    c.refCliente = 9876543210;
    c.porcIncremento = Currency::fromDouble(1.5);
    documento.lineas = std::move(lineas);
    // The total is set directly rather than derived from the lines, to check it is stored as
    // given.
    documento.totales.importe = Currency::fromDouble(112.41);
    return documento;
}

class TablasTrabajoTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Company 1 points at company 3 for its articles, which is where the kit and its
        // components are looked up.
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (1, 'Demo', ?)"),
                         {EmpresaArticulos});
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // The header row's Usuario is expected to be this value, as the first test checks.
        empresa->setParametro(QStringLiteral("UsuarioActual"), Usuario);
        tablas = std::make_unique<TablasTrabajo>(db->main, *empresa, dialogos);
        // A kit whose components sort by family, then description: 103, 102, 101.
        const QString articuloSql = QStringLiteral("INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion, Familia_1) VALUES (?, ?, ?, ?)");
        db->main.execute(articuloSql, {EmpresaArticulos, 101, QStringLiteral("Broca"), 2});
        db->main.execute(articuloSql, {EmpresaArticulos, 102, QStringLiteral("Batería"), 1});
        db->main.execute(articuloSql, {EmpresaArticulos, 103, QStringLiteral("Arnés"), 1});
        const QString componenteSql = QStringLiteral("INSERT INTO Articulos_Kit2_Lineas (Cod_Empresa, Cod_Principal, Cod_Articulo, Unidades) VALUES (?, ?, ?, ?)");
        db->main.execute(componenteSql, {EmpresaArticulos, Kit, 101, 2});
        db->main.execute(componenteSql, {EmpresaArticulos, Kit, 102, 1});
        db->main.execute(componenteSql, {EmpresaArticulos, Kit, 103, 4});
        // The same kit under the company's own code must not be the one taken.
        db->main.execute(componenteSql, {1, Kit, 999, 1});
    }

    int filas(const QString &tabla, qint64 codigo, int numLinea = 0) const
    {
        // Counts company 1's rows for a document code; when numLinea is positive, only that line's
        // rows.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Empresa = 1 AND Codigo = ?").arg(tabla);
        QVariantList valores{codigo};
        if (numLinea > 0) {
            sql += QStringLiteral(" AND Num_Linea = ?");
            valores << numLinea;
        }
        return db->main.scalar(sql, valores).toInt();
    }

    // Rows of a line in each line table, in the order of TablasDeLinea.
    QList<int> filasDeLinea(qint64 codigo, int numLinea) const
    {
        QList<int> cuenta;
        for (const QString &tabla : TablasDeLinea)
            cuenta << filas(tabla, codigo, numLinea);
        return cuenta;
    }

    // Everything the six tables hold, row by row, to show that a call left them as they were.
    QStringList contenido() const
    {
        QStringList todo;
        for (const Table &tabla : SalesSchema::workingTables()) {
            // Each declared column of each working table is read as text and joined with '|', one
            // entry per row.
            for (ResultSet fila = db->main.query(QStringLiteral("SELECT * FROM %1").arg(tabla.name)); fila.next();) {
                QStringList valores;
                for (const Column &columna : tabla.columns)
                    valores << fila.value(columna.name).toString();
                todo << tabla.name + QLatin1Char(':') + valores.join(QLatin1Char('|'));
            }
        }
        // Sorted, so the comparison does not depend on the order in which rows come back.
        todo.sort();
        return todo;
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<TablasTrabajo> tablas;
};

TEST_P(TablasTrabajoTest, TheFirstLineCreatesTheHeaderAndTheNextLinesReuseIt)
{
    const DocumentoVenta documento = albaran({articulo(7, "Martillo"), comentario("Frágil")});
    // Before the first save the window has no document, so its code is 0.
    ASSERT_EQ(tablas->Codigo(), 0);

    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, false));
    const qint64 codigo = tablas->Codigo();
    ASSERT_GT(codigo, 0);
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 2, false));

    EXPECT_EQ(tablas->Codigo(), codigo);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), 1);
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT Cod_Empresa, Usuario, TipoDoc, Fecha, Fecha_Envio, Cliente "
                                                       "FROM Temp_FactExt WHERE Codigo = ?"), {codigo});
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.integer(QStringLiteral("Cod_Empresa")), 1);
    EXPECT_EQ(cabecera.integer(QStringLiteral("Usuario")), Usuario);
    EXPECT_EQ(cabecera.integer(QStringLiteral("TipoDoc")), TipoDoc::AlbaranFacturable);
    EXPECT_EQ(cabecera.date(QStringLiteral("Fecha")), QDate(2026, 12, 13));
    // Fecha_Envio takes the document date as well.
    EXPECT_EQ(cabecera.date(QStringLiteral("Fecha_Envio")), QDate(2026, 12, 13));
    EXPECT_EQ(cabecera.integer(QStringLiteral("Cliente")), 430);
    EXPECT_EQ(filas(QStringLiteral("Temp_FactExt_Lineas"), codigo), 2);
    EXPECT_EQ(dialogos.count(), 0);
}

// Orphan rows under the code the next header will get (left by another program) are not taken
// into the new document.
TEST_P(TablasTrabajoTest, ANewDocumentStartsWithNoRowsButItsOwn)
{
    db->main.execute(QStringLiteral("INSERT INTO Temp_FactExt_Lineas (Cod_Empresa, Codigo, Num_Linea, Cod_Articulo) VALUES (1, 1, 5, 8)"));
    db->main.execute(QStringLiteral("INSERT INTO Temp_FactExt_NSeries (Cod_Empresa, Codigo, Num_Linea, Orden, NSerie) VALUES (1, 1, 1, 1, 'X')"));

    ASSERT_TRUE(tablas->Guardar_Temporal(albaran({articulo(7, "Martillo")}), 1, false));

    ASSERT_EQ(tablas->Codigo(), 1);
    EXPECT_EQ(filasDeLinea(1, 1), (QList<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(filas(QStringLiteral("Temp_FactExt_Lineas"), 1), 1);
}

// Two workstations of one user: each window keeps writing its own document.
TEST_P(TablasTrabajoTest, TwoSessionsOfOneUserEditTwoDocuments)
{
    // A second connection to the same database plays another workstation of the same user.
    const Connection otraSesion(DatabaseSession::open(db->mainSettings()));
    TablasTrabajo otras(otraSesion, *empresa, dialogos);
    const DocumentoVenta primero = albaran({articulo(1, "Primero 1"), articulo(2, "Primero 2")});
    const DocumentoVenta segundo = albaran({articulo(3, "Segundo 1"), articulo(4, "Segundo 2")});

    // Saves alternate between the two sessions, so each has to keep track of its own code.
    ASSERT_TRUE(tablas->Guardar_Temporal(primero, 1, false));
    ASSERT_TRUE(otras.Guardar_Temporal(segundo, 1, false));
    ASSERT_TRUE(tablas->Guardar_Temporal(primero, 2, false));
    ASSERT_TRUE(otras.Guardar_Temporal(segundo, 2, false));

    ASSERT_NE(tablas->Codigo(), otras.Codigo());
    for (const auto &[codigo, documento] : {std::pair{tablas->Codigo(), primero}, std::pair{otras.Codigo(), segundo}}) {
        // Both documents are read through the first TablasTrabajo: Leer goes by the code it is
        // given, whichever session wrote the rows.
        const std::optional<DocumentoVenta> leido = tablas->Leer(codigo);
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->lineas, guardadas(documento.lineas));
    }
}

// Many workstations of one user start documents at the same moment: none writes into another's.
TEST_P(TablasTrabajoTest, ParallelWorkstationsOfOneUserNeverShareADocument)
{
    constexpr int puestos = 8;
    constexpr int documentos = 10;
    // Every thread waits here until all 8 have their connection, so their first saves start
    // together.
    std::latch preparados(puestos);
    std::vector<std::vector<std::pair<qint64, QString>>> creados(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            const Connection propia(DatabaseSession::open(db->mainSettings()));
            ScriptedDialogService propios;
            // Each thread has its own connection, dialog service and TablasTrabajo; only empresa
            // is shared among them.
            TablasTrabajo suyas(propia, *empresa, propios);
            preparados.arrive_and_wait();
            for (int n = 0; n < documentos; ++n) {
                const QString texto = QStringLiteral("Puesto %1, documento %2").arg(puesto).arg(n);
                // A document counts only if both of its lines saved. Its code is recorded before
                // Olvidar, after which the next save starts a new header.
                if (suyas.Guardar_Temporal(albaran({comentario(texto), comentario(texto)}), 1, false)
                    && suyas.Guardar_Temporal(albaran({comentario(texto), comentario(texto)}), 2, false))
                    creados[puesto].emplace_back(suyas.Codigo(), texto);
                suyas.Olvidar();
            }
            // Any dialog text from a failed save is kept per thread, and it must be empty.
            errores[puesto] = propios.texts();
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    QSet<qint64> codigos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        EXPECT_EQ(errores[puesto], QStringList());
        ASSERT_EQ(creados[puesto].size(), std::size_t(documentos));
        for (const auto &[codigo, texto] : creados[puesto]) {
            codigos.insert(codigo);
            ResultSet lineas = db->main.query(QStringLiteral("SELECT Descripcion FROM Temp_FactExt_Lineas WHERE Codigo = ?"), {codigo});
            int n = 0;
            for (; lineas.next(); ++n)
                EXPECT_EQ(lineas.text(QStringLiteral("Descripcion")), texto);
            // Each code holds exactly the two lines with its own text; a shared header would show
            // four lines or another thread's text.
            EXPECT_EQ(n, 2) << texto.toStdString();
        }
    }
    // 8 workstations × 10 documents must give 80 distinct codes.
    EXPECT_EQ(codigos.size(), puestos * documentos);
}

// Whatever line n held before, after a save it holds what the last save wrote, once.
TEST_P(TablasTrabajoTest, SavingALineAgainLeavesTheRowsOfTheLastSaveOnly)
{
    LineaVenta sinLote = completa(7);
    // A full line, but without lot control.
    sinLote.controlLotes = false;
    LineaVenta soloCaducidad = articulo(7, "Yogur");
    soloCaducidad.controlCaducidad = true;
    LineaVenta kit = articulo(Kit, "Kit taladro");
    // A full line whose article has no composition, later saved with the kit flag on.
    LineaVenta noEsKit = completa(7);
    struct Caso
    {
        const char *nombre;
        LineaVenta antes;
        bool kitAntes;
        LineaVenta despues;
        bool kitDespues;
        QList<int> filas;   // Lineas, NSeries, Lotes, Ubicaciones, KitComposicion
    };
    // In the first case, two non-empty serials, one lot and two locations give {1, 2, 1, 2, 0};
    // saving the same line again must not double them.
    const Caso casos[] = {
        {"la misma línea dos veces", completa(7), false, completa(7), false, {1, 2, 1, 2, 0}},
        {"un kit guardado dos veces con su composición", kit, true, kit, true, {1, 0, 0, 0, 3}},
        {"un cambio sin tocar el kit conserva su composición", kit, true, articulo(Kit, "Kit"), false, {1, 0, 0, 0, 3}},
        {"un artículo que no es kit no deja composición", kit, true, noEsKit, true, {1, 2, 1, 2, 0}},
        {"un comentario no deja series, lote, ubicaciones ni kit", completa(Kit), true, comentario("Nota"), false, {1, 0, 0, 0, 0}},
        {"sin control de lote ni caducidad se borra el lote anterior", completa(7), false, sinLote, false, {1, 2, 0, 2, 0}},
        {"con caducidad y sin lote se guarda la fila de lote", articulo(7, "Yogur"), false, soloCaducidad, false, {1, 0, 1, 0, 0}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DocumentoVenta documento = albaran({articulo(1, "Primera"), caso.antes, articulo(3, "Tercera")});
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(tablas->Guardar_Temporal(documento, n, caso.kitAntes));
        documento.lineas[1] = caso.despues;

        ASSERT_TRUE(tablas->Guardar_Temporal(documento, 2, caso.kitDespues));

        EXPECT_EQ(filasDeLinea(tablas->Codigo(), 2), caso.filas);
        for (const int vecina : {1, 3})
            EXPECT_EQ(filasDeLinea(tablas->Codigo(), vecina), (QList<int>{1, 0, 0, 0, 0}));
        const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
        ASSERT_TRUE(leido);
        ASSERT_EQ(leido->lineas.size(), 3);
        EXPECT_EQ(leido->lineas[1].descripcion, caso.despues.descripcion);
        // Serials come back only in cases that keep serial rows, and without the empty one.
        EXPECT_EQ(leido->lineas[1].nSeries, (caso.filas[1] ? QStringList{"SN-1", "SN-2"} : QStringList()));
        // Each case cancels its document, so the next case starts a new one.
        ASSERT_TRUE(tablas->Borrar_Temporal(documento));
    }
    EXPECT_EQ(dialogos.count(), 0);
}

// The components of a kit come from the articles company, in the catalogue's order.
TEST_P(TablasTrabajoTest, AKitLineTakesItsComponentsFromTheArticlesCompanyInCatalogueOrder)
{
    // With the kit flag on, article 100's components come from company 3; company 1's component
    // 999 must not appear.
    ASSERT_TRUE(tablas->Guardar_Temporal(albaran({articulo(Kit, "Kit taladro")}), 1, true));

    QList<std::pair<int, Currency>> componentes;
    for (ResultSet fila = db->main.query(QStringLiteral("SELECT Cod_Articulo, Unidades FROM Temp_FactExt_KitComposicion "
                                                        "WHERE Codigo = ? AND Num_Linea = 1 ORDER BY Orden"),
                                         {tablas->Codigo()});
         fila.next();)
        componentes.append({fila.integer(QStringLiteral("Cod_Articulo")), fila.money(QStringLiteral("Unidades"))});
    // Family 1 comes before family 2, then description decides: Arnés, then Batería, then Broca.
    EXPECT_EQ(componentes, (QList<std::pair<int, Currency>>{{103, Currency::fromDouble(4)}, {102, Currency::fromDouble(1)},
                                                             {101, Currency::fromDouble(2)}}));
}

// Typed texts reach the tables as they were typed and come back so, in every text the document
// keeps; none of them changes what a statement does.
TEST_P(TablasTrabajoTest, TypedTextsComeBackAsTyped)
{
    const QStringList hostiles = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    // An empty list would leave the loop proving nothing.
    ASSERT_FALSE(hostiles.isEmpty());
    for (const QString &texto : hostiles) {
        SCOPED_TRACE(texto.toStdString());
        LineaVenta linea = completa(7);
        linea.descripcion = texto;
        // The text also goes in as the line's only serial.
        linea.nSeries = {texto};
        DocumentoVenta documento = albaran({linea, comentario(texto)});
        documento.cabecera.observ = texto;
        documento.cabecera.observ2 = texto;
        documento.cabecera.entrega.observ = texto;

        ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, false));
        ASSERT_TRUE(tablas->Guardar_Temporal(documento, 2, false));

        const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
        ASSERT_TRUE(leido);
        EXPECT_EQ(leido->cabecera, documento.cabecera);
        EXPECT_EQ(leido->lineas, guardadas(documento.lineas));
        // Cancelled after each text, so every text is checked in a fresh document.
        ASSERT_TRUE(tablas->Borrar_Temporal(documento));
    }

    // Short texts in every field of the header and of a line, each as long as its column allows.
    const QString corto = QStringLiteral("O'B;--\"%");
    LineaVenta linea = completa(7);
    linea.convenio = linea.lote = linea.tono = linea.calibre = corto;
    // Two non-empty serials of different lengths.
    linea.nSeries = {corto, corto + corto};
    linea.ubicaciones = {{{corto, corto, corto, corto, corto}, Currency::fromDouble(1)}};
    DocumentoVenta documento = albaran({linea});
    CabeceraVenta &c = documento.cabecera;
    c.entrega = {corto, corto, corto, corto, corto, corto, corto, corto, corto, corto, corto};
    c.observSuministro = c.infoUbicacion = corto;
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, false));
    const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->cabecera, documento.cabecera);
    EXPECT_EQ(leido->lineas, guardadas(documento.lineas));
    // The tables these texts could name still exist after every save.
    for (const QString &tabla : {QStringLiteral("Clientes"), QStringLiteral("Facturas")})
        EXPECT_TRUE(db->main.tableExists(tabla));
    EXPECT_EQ(dialogos.count(), 0);
}

// Cancelling removes the document from every working table, and only that document.
TEST_P(TablasTrabajoTest, CancelLeavesNoWorkingRowAndAnEmptyDocument)
{
    // Another window on the same connection; its rows must survive this window's cancel.
    TablasTrabajo otraVentana(db->main, *empresa, dialogos);
    const DocumentoVenta ajeno = albaran({completa(7)});
    ASSERT_TRUE(otraVentana.Guardar_Temporal(ajeno, 1, false));
    const QStringList delOtro = contenido();
    LineaVenta kit = completa(Kit);
    DocumentoVenta documento = albaran({kit, comentario("Nota")});
    // Non-zero totals, so the reset to empty totals is visible.
    documento.totales = {Currency::fromDouble(5), Currency::fromDouble(2), Currency::fromDouble(6)};
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, true));
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 2, false));
    const qint64 codigo = tablas->Codigo();

    ASSERT_TRUE(tablas->Borrar_Temporal(documento));

    for (const QString &tabla : TablasDeTrabajo)
        EXPECT_EQ(filas(tabla, codigo), 0) << tabla.toStdString();
    // The other window's rows are all still there, unchanged.
    EXPECT_EQ(contenido(), delOtro);
    EXPECT_EQ(tablas->Codigo(), 0);
    // Borrar_Temporal also empties the document it is passed.
    EXPECT_TRUE(documento.lineas.isEmpty());
    EXPECT_EQ(documento.totales, TotalesVenta());
    EXPECT_FALSE(tablas->Leer(codigo));

    // The next line starts another document.
    documento.lineas = {articulo(7, "Otra vez")};
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, false));
    // The new document gets a code other than the cancelled one.
    EXPECT_NE(tablas->Codigo(), codigo);
    EXPECT_EQ(dialogos.count(), 0);
}

// The header row follows the screen: a header change, a later line and the hold all rewrite it,
// so a held document comes back with the header it had and its real total.
TEST_P(TablasTrabajoTest, TheHeaderRowFollowsTheHeaderAndTheHold)
{
    DocumentoVenta documento = albaran({articulo(7, "Martillo"), articulo(8, "Clavos")});
    ASSERT_TRUE(tablas->Actualizar_Cabecera(documento));   // no line yet: nothing to write
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt")).toInt(), 0);
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, false));
    const qint64 codigo = tablas->Codigo();
    // Reads back by the first save's code. A failed read gives a default document, so the
    // comparisons fail instead of dereferencing nothing.
    const auto leido = [&] {
        std::optional<DocumentoVenta> documentoLeido = tablas->Leer(codigo);
        return documentoLeido ? *documentoLeido : DocumentoVenta();
    };

    documento.cabecera.observ = QStringLiteral("Cambiada tras la primera línea");
    documento.cabecera.dto1 = Currency::fromDouble(7.5);
    documento.cabecera.entrega.direccion = QStringLiteral("C/ Nueva 2");
    ASSERT_TRUE(tablas->Actualizar_Cabecera(documento));
    EXPECT_EQ(leido().cabecera, documento.cabecera);

    documento.cabecera.cliente = 431;
    documento.totales.importe = Currency::fromDouble(250.5);
    ASSERT_TRUE(tablas->Guardar_Temporal(documento, 2, false));
    EXPECT_EQ(leido().cabecera, documento.cabecera);
    EXPECT_EQ(leido().totales.importe, Currency::fromDouble(250.5));

    documento.cabecera.observ2 = QStringLiteral("Justo antes de la espera");
    documento.totales.importe = Currency::fromDouble(260.75);
    // Espera writes the latest header and total, then releases the window's code.
    ASSERT_TRUE(tablas->Espera(documento));

    EXPECT_EQ(tablas->Codigo(), 0);
    const DocumentoVenta retomado = leido();
    EXPECT_EQ(retomado.tipoDoc, documento.tipoDoc);
    EXPECT_EQ(retomado.cabecera, documento.cabecera);
    EXPECT_EQ(retomado.totales.importe, Currency::fromDouble(260.75));
    EXPECT_EQ(retomado.lineas, guardadas(documento.lineas));
    EXPECT_EQ(dialogos.count(), 0);
}

// Each save is one transaction: when any of its statements fails, nothing of it stays, the error
// is shown, and the window keeps the code it had.
TEST_P(TablasTrabajoTest, AFailedSaveLeavesNothingOfItself)
{
    // Each line table is taken away in turn, once on the first line (when the save also creates
    // the header) and once on a later line.
    for (const QString &tabla : TablasDeLinea) {
        for (const bool primera : {true, false}) {
            SCOPED_TRACE(tabla.toStdString() + (primera ? " en la primera línea" : " en una línea posterior"));
            DocumentoVenta documento = albaran({completa(Kit), completa(Kit)});
            if (!primera) {
                ASSERT_TRUE(tablas->Guardar_Temporal(documento, 1, true));
            }
            const qint64 codigo = tablas->Codigo();
            // A snapshot of every working row, to compare after the failed save.
            const QStringList antes = contenido();
            documento.cabecera.observ = QStringLiteral("Cambio que no debe quedar");
            // Header and total changes that have to be rolled back with the rest.
            documento.totales.importe = Currency::fromDouble(999);
            // The table goes away for a moment: every statement on it fails.
            db->main.execute(QStringLiteral("ALTER TABLE %1 RENAME TO Retirada").arg(tabla));

            // A kit line with serials, lot and locations, saved with the kit flag on, so the save
            // writes to every line table.
            const bool guardada = tablas->Guardar_Temporal(documento, primera ? 1 : 2, true);

            db->main.execute(QStringLiteral("ALTER TABLE Retirada RENAME TO %1").arg(tabla));
            EXPECT_FALSE(guardada);
            EXPECT_EQ(contenido(), antes);
            // The window keeps the code it had: 0 in the first-line case, since no header stayed.
            EXPECT_EQ(tablas->Codigo(), codigo);
            // Exactly one dialog: the error.
            ASSERT_EQ(dialogos.count(), 1);
            EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("¡ Atención !"));
            EXPECT_FALSE(dialogos.lastText().isEmpty());
            dialogos.clear();

            // Once the table is back the same save goes through.
            ASSERT_TRUE(tablas->Guardar_Temporal(documento, primera ? 1 : 2, true));
            // Cancelled, so the next iteration starts from a new document.
            ASSERT_TRUE(tablas->Borrar_Temporal(documento));
        }
    }
}

INSTANTIATE_ON_BOTH_ENGINES(TablasTrabajoTest);

} // namespace
