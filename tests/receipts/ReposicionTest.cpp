/*
 * Tests the warehouse replenishment records (preferences with their lines, and warehouse orders
 * with their lines) against a freshly installed schema, once per database engine through the
 * parametrized fixture. The fixture builds each record with a fixed company, warehouse, central
 * warehouse and date, so each test changes only what it checks. A scripted dialog service captures
 * every message a record shows, and the tests read its text, title and icon. Codes come from
 * counter tables keyed by company, year and warehouse. Several tests snapshot six tables with
 * contenido to show that a refused call wrote nothing, and one test runs four threads on separate
 * connections against the same counter.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"
#include "receipts/reposicion/clsAlmacen_Rep_PreF.h"
#include "receipts/reposicion/clsAlmacen_Rep_PreF_Lineas.h"
#include "receipts/reposicion/clsPedidos_Alm.h"
#include "receipts/reposicion/clsPedidos_Alm_Lineas.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <latch>
#include <thread>

namespace {

// Fixed keys that every helper fills in. Almacen is the store that asks and Central is the
// warehouse that serves, so the codes expected below carry the digits of warehouse 3.
constexpr int Empresa = 1;
constexpr int Almacen = 3;
constexpr int Central = 1;
const QDate Fecha(2015, 6, 30);
// Names of the counter tables. They are put into SQL text with QString::arg because a table name
// cannot be bound as a parameter.
const QString ContadorPreferencias = QStringLiteral("Contador_Reposicion_Pref");
const QString ContadorPedidos = QStringLiteral("Contador_Pedidos_Alm");

// Builds a Currency from a double, so the expected quantities are made the same way as the ones
// the records hold and read back.
Currency unidades(double valor) { return Currency::fromDouble(valor); }

class ReposicionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The schema must exist before the company row is inserted, and that row must exist before
        // cargarEmpresa, whose Cargar loads it. The company starts as a store, not as the central
        // office.
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (?, ?)"), {Empresa, QStringLiteral("Prueba")});
        empresa = cargarEmpresa(db->main, false);
    }

    // The company, as a store or as the central office.
    std::unique_ptr<clsEmpresa> cargarEmpresa(const Connection &conexion, bool oficinaCentral) const
    {
        // Uses EXPECT rather than ASSERT because a fatal gtest assertion cannot be used in a
        // function that returns a value. A failed load is reported, and the company is still
        // returned.
        auto cargada = std::make_unique<clsEmpresa>(conexion, reloj);
        cargada->setCodigo(Empresa);
        EXPECT_TRUE(cargada->Cargar()) << cargada->ultimoError().toStdString();
        // Set after Cargar, so this value is the one the records see whatever loading left.
        cargada->setParametro(QStringLiteral("OficinaCentral"), oficinaCentral);
        return cargada;
    }

    // A preference that is not yet stored. codigo is left as the record constructs it, so Insertar
    // or Dev_Codigo takes it from the counter.
    clsAlmacen_Rep_PreF preferencia(int almacen = Almacen, const QDate &fecha = Fecha)
    {
        clsAlmacen_Rep_PreF p(db->main, *empresa, dialogos);
        p.codAlmacen = almacen;
        p.fecha = fecha;
        p.codAlmacenD = Central;
        p.observaciones = QStringLiteral("Reponer antes del lunes");
        return p;
    }

    // Line of preference codigo for article articulo. unidadesVenta is half the units, and the
    // other quantities are fixed odd values (a fraction and a negative), so a read-back shows each
    // column is stored on its own. With cuantas 24 the line holds 24, 12, 0.125 and -1.
    clsAlmacen_Rep_PreF_Lineas lineaPreferencia(qint64 codigo, int articulo, double cuantas)
    {
        clsAlmacen_Rep_PreF_Lineas l(db->main, *empresa, dialogos);
        l.codAlmacen = Almacen;
        l.codigo = codigo;
        l.codArticulo = articulo;
        l.unidades = unidades(cuantas);
        l.unidadesVenta = unidades(cuantas / 2);
        l.unidadesResto = unidades(0.125);
        l.unidadesGen = unidades(-1);
        return l;
    }

    // Static, with the connection, company and dialog service passed in, so that worker threads
    // can build orders on their own connection. The member overload below passes the fixture's.
    // Every column gets a fixed value so that the stored row can be checked column by column.
    static clsPedidos_Alm pedido(const Connection &conexion, const clsEmpresa &deEmpresa, DialogService &mensajes, int almacen = Almacen,
                                 const QDate &fecha = Fecha)
    {
        clsPedidos_Alm p(conexion, deEmpresa, mensajes);
        p.fecha = fecha;
        p.hora = QTime(17, 45, 12);
        p.almPide = almacen;
        p.almSirve = Central;
        p.referencia = QStringLiteral("Campaña de verano");
        p.usuario = 5;
        p.enviado = true;
        return p;
    }
    clsPedidos_Alm pedido(int almacen = Almacen, const QDate &fecha = Fecha) { return pedido(db->main, *empresa, dialogos, almacen, fecha); }

    // The last code a counter gave; null without a row.
    QVariant ultimoDado(const QString &contador, int anio, int almacen) const
    {
        // The year is the record date's year, so a case that seeds a counter row must write it
        // with fecha.year() for this lookup and the records to find it.
        return db->main.scalar(QStringLiteral("SELECT Codigo FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ?").arg(contador),
                               {Empresa, anio, almacen});
    }

    // Reads the single value of a COUNT query. A null result converts to 0.
    int filas(const QString &sql, const QVariantList &valores = {}) const { return db->main.scalar(sql, valores).toInt(); }

    // Every row of the tables, as text, to show that a refused procedure changed nothing.
    QStringList contenido() const
    {
        QStringList todo;
        for (const QString &tabla : {QStringLiteral("Reposicion_Pref"), QStringLiteral("Reposicion_Pref_Lineas"), ContadorPreferencias,
                                     QStringLiteral("Pedidos_Almacen"), QStringLiteral("Pedidos_Almacen_Lineas"), ContadorPedidos}) {
            // Each column value becomes text joined by '|', prefixed with the table name. Two
            // snapshots are equal only if every row of every table matches.
            for (ResultSet fila = db->main.query(QStringLiteral("SELECT * FROM %1").arg(tabla)); fila.next();) {
                QStringList valores;
                for (const QString &campo : fila.fieldNames())
                    valores << fila.value(campo).toString();
                todo << tabla + QLatin1Char(':') + valores.join(QLatin1Char('|'));
            }
        }
        // Sorted because SELECT without ORDER BY promises no row order, and the two engines may
        // return rows in different orders.
        todo.sort();
        return todo;
    }

    // Manual clock held at one fixed moment, so anything the company reads from the clock is the
    // same on every run.
    ManualClock reloj{QDateTime(QDate(2015, 6, 30), QTime(9, 0))};
    // Collects the dialogs that records show instead of displaying them. Tests clear it and read
    // count, lastText and shown().
    ScriptedDialogService dialogos;
    std::unique_ptr<clsEmpresa> empresa;
};

// Each case of tests/data/receipts/reposicion/codigos.json: the codes a counter gives one after the
// other, each first asked for without reserving (which leaves the counter as it was) and then
// reserved; then, where the case has one, the refusal of the next, shown and changing nothing.
TEST_P(ReposicionTest, CodesFollowTheirWarehouseAndYearAndStopAtTheEndOfTheirRange)
{
    // Each case gives the record kind, warehouse, date and central-office flag, an optional last
    // code already given, the codes expected in order and an optional refusal message.
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/reposicion/codigos.json"));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    for (const QJsonValue &valor : QJsonDocument::fromJson(datos.readAll()).array()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const bool esPedido = caso.value(QStringLiteral("registro")).toString() == QLatin1String("pedido");
        const QString contador = esPedido ? ContadorPedidos : ContadorPreferencias;
        const QString titulo = esPedido ? QStringLiteral("clsPedidos_Alm::Dev_Codigo") : QStringLiteral("clsAlmacen_Rep_PreF::Dev_Codigo");
        const int almacen = caso.value(QStringLiteral("almacen")).toInt();
        const QDate fecha = QDate::fromString(caso.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
        // Every case starts from an empty counter table. The last code is seeded only when the
        // case has one, so a case without it checks the first code of a range.
        db->main.execute(QStringLiteral("DELETE FROM %1").arg(contador));
        if (caso.contains(QStringLiteral("ultimo")))
            db->main.execute(QStringLiteral("INSERT INTO %1 (Cod_Empresa, Cod_Ejercicio, Cod_Almacen, Codigo) VALUES (?, ?, ?, ?)").arg(contador),
                             {Empresa, fecha.year(), almacen, caso.value(QStringLiteral("ultimo")).toInteger()});
        // The case's central-office flag is applied to the shared company before this case's
        // records are built and asked for codes.
        empresa->setParametro(QStringLiteral("OficinaCentral"), caso.value(QStringLiteral("oficinaCentral")).toBool());
        dialogos.clear();
        clsAlmacen_Rep_PreF deAlmacen = preferencia(almacen, fecha);
        clsPedidos_Alm deAlmacenPide = pedido(almacen, fecha);
        // Both records are built for every case, but only the one matching the case's kind
        // answers. The lambda keeps the loop body the same for both kinds.
        const auto devCodigo = [&](bool reservar) { return esPedido ? deAlmacenPide.Dev_Codigo(reservar) : deAlmacen.Dev_Codigo(reservar); };

        for (const QJsonValue &codigo : caso.value(QStringLiteral("codigos")).toArray()) {
            // Asking without reserving must give the same code as the reserve that follows, and
            // must leave the counter row as it was. After the reserve, the counter holds exactly
            // the code just given.
            const QVariant antes = ultimoDado(contador, fecha.year(), almacen);
            EXPECT_EQ(devCodigo(false), codigo.toInteger());
            EXPECT_EQ(ultimoDado(contador, fecha.year(), almacen), antes);
            EXPECT_EQ(devCodigo(true), codigo.toInteger());
            EXPECT_EQ(ultimoDado(contador, fecha.year(), almacen).toLongLong(), codigo.toInteger());
        }
        // Codes inside the range show no dialog at all.
        EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();

        // Past the end of the range, the next request, reserved or not, returns no code. It shows
        // exactly one critical dialog titled with the method and leaves every table as it was.
        if (caso.contains(QStringLiteral("mensaje"))) {
            const QStringList antes = contenido();
            for (const bool reservar : {false, true}) {
                dialogos.clear();
                EXPECT_EQ(devCodigo(reservar), std::nullopt);
                ASSERT_EQ(dialogos.count(), 1);
                EXPECT_EQ(dialogos.lastText(), caso.value(QStringLiteral("mensaje")).toString());
                EXPECT_EQ(dialogos.shown().first().title, titulo);
                EXPECT_EQ(dialogos.shown().first().icon, DialogIcon::Critical);
            }
            EXPECT_EQ(contenido(), antes);
        }
    }
}

// Each company, year and warehouse counts its own codes.
TEST_P(ReposicionTest, EachCompanyYearAndWarehouseHasItsOwnCounter)
{
    // First codes for warehouse 3 in the fixture's year: 150300001 for preferences and 15030001
    // for orders. The two counters are separate tables, so one does not advance the other.
    ASSERT_EQ(preferencia().Dev_Codigo(true), 150300001);
    ASSERT_EQ(pedido().Dev_Codigo(true), 15030001);

    // Another warehouse or another year starts its own sequence. The warehouse digits change with
    // the warehouse (150400001), and the leading digits change with the year (160300001).
    EXPECT_EQ(preferencia(Almacen + 1).Dev_Codigo(true), 150400001);
    EXPECT_EQ(preferencia(Almacen, QDate(2016, 1, 1)).Dev_Codigo(true), 160300001);
    EXPECT_EQ(pedido(Almacen + 1).Dev_Codigo(true), 15040001);
    EXPECT_EQ(pedido(Almacen, QDate(2016, 1, 1)).Dev_Codigo(true), 16030001);

    // A second company with the same warehouse and year starts again at 15030001.
    db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (?, ?)"), {Empresa + 1, QStringLiteral("Otra")});
    clsEmpresa otra(db->main, reloj);
    otra.setCodigo(Empresa + 1);
    ASSERT_TRUE(otra.Cargar());
    EXPECT_EQ(pedido(db->main, otra, dialogos).Dev_Codigo(true), 15030001);

    // None of the calls above advanced the first counters, so each now gives its second code.
    EXPECT_EQ(preferencia().Dev_Codigo(true), 150300002);
    EXPECT_EQ(pedido().Dev_Codigo(true), 15030002);
}

TEST_P(ReposicionTest, APreferenceIsStoredPendingUnderItsCodeAndTakesItsLines)
{
    // Insertar takes the first code from the counter and writes the header with Pendiente set.
    clsAlmacen_Rep_PreF p = preferencia();
    ASSERT_TRUE(p.Insertar()) << dialogos.lastText().toStdString();
    EXPECT_EQ(p.codigo, 150300001);
    ResultSet fila = db->main.query(QStringLiteral("SELECT * FROM Reposicion_Pref"));
    ASSERT_TRUE(fila.next());
    EXPECT_EQ(fila.integer(QStringLiteral("Cod_Empresa")), Empresa);
    EXPECT_EQ(fila.integer(QStringLiteral("Cod_Almacen")), Almacen);
    EXPECT_EQ(fila.bigint(QStringLiteral("Codigo")), 150300001);
    EXPECT_EQ(fila.date(QStringLiteral("Fecha")), Fecha);
    EXPECT_EQ(fila.integer(QStringLiteral("Cod_AlmacenD")), Central);
    EXPECT_TRUE(fila.flag(QStringLiteral("Pendiente")));
    EXPECT_EQ(fila.text(QStringLiteral("Observaciones")), QStringLiteral("Reponer antes del lunes"));
    EXPECT_FALSE(fila.next());

    // Modificar rewrites the same row under the same code; the count below shows that no second
    // row appears.
    p.observaciones = QStringLiteral("Urgente");
    ASSERT_TRUE(p.Modificar());
    EXPECT_EQ(p.codigo, 150300001);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Observaciones FROM Reposicion_Pref WHERE Codigo = ?"), {p.codigo}).toString(),
              QStringLiteral("Urgente"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Reposicion_Pref")), 1);

    // The line is keyed by preference code and article. It is read back through a second record
    // built with zero units, so the values checked come only from Cargar.
    clsAlmacen_Rep_PreF_Lineas harina = lineaPreferencia(p.codigo, 10, 24);
    ASSERT_TRUE(harina.Insertar()) << dialogos.lastText().toStdString();
    clsAlmacen_Rep_PreF_Lineas leida = lineaPreferencia(p.codigo, 10, 0);
    ASSERT_TRUE(leida.Cargar());
    EXPECT_EQ(leida.unidades, unidades(24));
    EXPECT_EQ(leida.unidadesVenta, unidades(12));
    EXPECT_EQ(leida.unidadesResto, unidades(0.125));
    EXPECT_EQ(leida.unidadesGen, unidades(-1));

    harina.unidades = unidades(30.5);
    harina.unidadesGen = unidades(2);
    ASSERT_TRUE(harina.Modificar());
    ASSERT_TRUE(leida.Cargar());
    EXPECT_EQ(leida.unidades, unidades(30.5));
    EXPECT_EQ(leida.unidadesGen, unidades(2));

    // A line the preference does not have reads as none, with no units.
    clsAlmacen_Rep_PreF_Lineas ausente = lineaPreferencia(p.codigo, 99, 5);
    // The missing line fails without a dialog, unlike Eliminar of a missing line further down.
    EXPECT_FALSE(ausente.Cargar());
    EXPECT_EQ(ausente.unidades, Currency());
    EXPECT_EQ(dialogos.count(), 0);

    // After the delete the reader finds nothing. Deleting again fails with a message that names
    // the article, the preference code and the warehouse.
    ASSERT_TRUE(harina.Eliminar());
    EXPECT_FALSE(leida.Cargar());
    // A line that is not there is not reported deleted.
    EXPECT_FALSE(harina.Eliminar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("El artículo 10 no está en la preferencia de reposición 150300001 del almacén 3."));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsAlmacen_Rep_PreF_Lineas::Eliminar"));
}

// Modificar of a record that has no row stores it: a preference under the next code, a line as it is.
TEST_P(ReposicionTest, ModifyingWhatIsNotStoredInsertsIt)
{
    clsAlmacen_Rep_PreF nueva = preferencia();
    // With no stored row and no code, Modificar takes the first code, as Insertar would.
    ASSERT_TRUE(nueva.Modificar()) << dialogos.lastText().toStdString();
    EXPECT_EQ(nueva.codigo, 150300001);

    // One deleted meanwhile comes back under a new code.
    clsAlmacen_Rep_PreF borrada = preferencia();
    ASSERT_TRUE(borrada.Insertar());
    ASSERT_EQ(borrada.codigo, 150300002);
    // Code 150300002 is not reused after the delete. Modificar takes 150300003, which leaves two
    // rows: the first preference and the re-stored one.
    ASSERT_TRUE(borrada.Eliminar());
    borrada.observaciones = QStringLiteral("Otra vez");
    ASSERT_TRUE(borrada.Modificar());
    EXPECT_EQ(borrada.codigo, 150300003);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Reposicion_Pref WHERE Codigo = ? AND Observaciones = ?"),
                    {borrada.codigo, QStringLiteral("Otra vez")}),
              1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Reposicion_Pref")), 2);

    clsAlmacen_Rep_PreF_Lineas linea = lineaPreferencia(nueva.codigo, 10, 6);
    // A line with no stored row is inserted under the given preference and article, and no dialog
    // is shown.
    ASSERT_TRUE(linea.Modificar()) << dialogos.lastText().toStdString();
    clsAlmacen_Rep_PreF_Lineas leida = lineaPreferencia(nueva.codigo, 10, 0);
    ASSERT_TRUE(leida.Cargar());
    EXPECT_EQ(leida.unidades, unidades(6));
    EXPECT_EQ(dialogos.count(), 0);
}

// Anular takes the lines and the preference in one transaction, the lines in one statement however
// many they are; other preferences keep theirs.
TEST_P(ReposicionTest, CancellingAPreferenceDeletesItsLinesAndItWhole)
{
    // Stores a preference with lines for articles 1 to cuantas, each line holding as many units as
    // its article number.
    const auto conLineas = [&](int cuantas) {
        clsAlmacen_Rep_PreF p = preferencia();
        EXPECT_TRUE(p.Insertar());
        for (int articulo = 1; articulo <= cuantas; ++articulo)
            EXPECT_TRUE(lineaPreferencia(p.codigo, articulo, articulo).Insertar());
        return p;
    };
    clsAlmacen_Rep_PreF vecina = conLineas(2);
    clsAlmacen_Rep_PreF una = conLineas(1);
    clsAlmacen_Rep_PreF muchas = conLineas(6);

    // statementCount differences measure the statements each Anular issues. Equal counts for one
    // line and for six lines show that the lines go in a single statement.
    qint64 antes = db->main.statementCount();
    ASSERT_TRUE(una.Anular()) << dialogos.lastText().toStdString();
    const qint64 sentenciasConUna = db->main.statementCount() - antes;
    antes = db->main.statementCount();
    ASSERT_TRUE(muchas.Anular()) << dialogos.lastText().toStdString();
    EXPECT_EQ(db->main.statementCount() - antes, sentenciasConUna);

    const QString cuantas = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Codigo = ?");
    // Both cancelled preferences lose their header and their lines, while vecina keeps its header
    // and its 2 lines.
    for (const clsAlmacen_Rep_PreF *anulada : {&una, &muchas}) {
        EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref")), {anulada->codigo}), 0);
        EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref_Lineas")), {anulada->codigo}), 0);
    }
    EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref")), {vecina.codigo}), 1);
    EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref_Lineas")), {vecina.codigo}), 2);

    // Eliminar_Lineas leaves the header.
    ASSERT_TRUE(vecina.Eliminar_Lineas());
    EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref")), {vecina.codigo}), 1);
    EXPECT_EQ(filas(cuantas.arg(QStringLiteral("Reposicion_Pref_Lineas")), {vecina.codigo}), 0);
}

// A preference that is gone cannot be cancelled or deleted: lines left under its code stay, since the
// lines' delete goes back with the refusal.
TEST_P(ReposicionTest, CancellingAPreferenceThatIsGoneIsRefusedAndChangesNothing)
{
    clsAlmacen_Rep_PreF p = preferencia();
    ASSERT_TRUE(p.Insertar());
    ASSERT_TRUE(lineaPreferencia(p.codigo, 10, 1).Insertar());
    // Deleting the header directly leaves its line without a preference. The snapshot is taken
    // afterwards, so it includes that line.
    db->main.execute(QStringLiteral("DELETE FROM Reposicion_Pref"));
    const QStringList antes = contenido();

    // The refusal names the code and the warehouse. The line delete inside Anular's transaction is
    // undone, so the snapshot still matches.
    EXPECT_FALSE(p.Anular());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("La preferencia de reposición 150300001 del almacén 3 no existe."));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsAlmacen_Rep_PreF::Anular"));
    // Eliminar is refused as well, under its own title.
    EXPECT_FALSE(p.Eliminar());
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsAlmacen_Rep_PreF::Eliminar"));
    EXPECT_EQ(contenido(), antes);
}

// A preference line needs its preference's code.
TEST_P(ReposicionTest, ALineWithoutItsPreferenceIsRefused)
{
    // Code 0 is what the message treats as having no preference. Both Insertar and Modificar
    // refuse it, and nothing is written.
    EXPECT_FALSE(lineaPreferencia(0, 10, 1).Insertar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("La línea no tiene preferencia de reposición: guarde antes la preferencia."));
    EXPECT_FALSE(lineaPreferencia(0, 10, 1).Modificar());
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsAlmacen_Rep_PreF_Lineas::Modificar"));
    EXPECT_EQ(contenido(), QStringList());
}

TEST_P(ReposicionTest, AnOrderTakesTheNextCodeOrKeepsTheOneItCameWith)
{
    // As the central office, warehouse 12 in the date's year gets 16128001 as its first order
    // code.
    empresa->setParametro(QStringLiteral("OficinaCentral"), true);
    clsPedidos_Alm nuevo = pedido(12, QDate(2016, 2, 29));
    // Existe is false before the insert and true after it.
    EXPECT_EQ(nuevo.Existe(), false);
    ASSERT_TRUE(nuevo.Insertar()) << dialogos.lastText().toStdString();
    EXPECT_EQ(nuevo.codigo, 16128001);
    EXPECT_EQ(nuevo.Existe(), true);
    ResultSet fila = db->main.query(QStringLiteral("SELECT * FROM Pedidos_Almacen"));
    ASSERT_TRUE(fila.next());
    EXPECT_EQ(fila.integer(QStringLiteral("Cod_Empresa")), Empresa);
    EXPECT_EQ(fila.bigint(QStringLiteral("Codigo")), 16128001);
    EXPECT_EQ(fila.date(QStringLiteral("Fecha")), QDate(2016, 2, 29));
    // Hora is read back as a date-time, and only its time part is compared.
    EXPECT_EQ(fila.dateTime(QStringLiteral("Hora")).time(), QTime(17, 45, 12));
    EXPECT_EQ(fila.integer(QStringLiteral("Alm_Pide")), 12);
    EXPECT_EQ(fila.integer(QStringLiteral("Alm_Sirve")), Central);
    EXPECT_EQ(fila.text(QStringLiteral("Referencia")), QStringLiteral("Campaña de verano"));
    EXPECT_EQ(fila.integer(QStringLiteral("Usuario")), 5);
    EXPECT_TRUE(fila.flag(QStringLiteral("Enviado")));

    // An order that comes from a store keeps its code and leaves the counter alone.
    clsPedidos_Alm deTienda = pedido();
    deTienda.codigo = 15030007;
    ASSERT_TRUE(deTienda.Insertar());
    EXPECT_EQ(deTienda.codigo, 15030007);
    // A null result means no counter row was created for that warehouse and year.
    EXPECT_TRUE(ultimoDado(ContadorPedidos, 2015, Almacen).isNull());

    // The same code twice is refused under the order's title, and nothing changes.
    const QStringList antes = contenido();
    // A second insert of the same code is a key clash. The message is generic, and the title names
    // the order's method.
    EXPECT_FALSE(deTienda.Insertar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Ya existe un registro con la misma clave."));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsPedidos_Alm::Insertar"));
    EXPECT_EQ(contenido(), antes);
}

// An order that cannot be stored gives its code back: the counter stays and the next order takes it.
TEST_P(ReposicionTest, AFailedInsertGivesTheCodeBack)
{
    clsPedidos_Alm fallido = pedido();
    // A NUL character makes the insert fail with its own message. codigo goes back to 0, and no
    // counter row is left.
    fallido.referencia = QStringLiteral("con nulo") + QChar(u'\0');
    EXPECT_FALSE(fallido.Insertar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("El texto contiene un carácter nulo, que la base de datos no admite."));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsPedidos_Alm::Insertar"));
    EXPECT_EQ(fallido.codigo, 0);
    EXPECT_EQ(contenido(), QStringList());

    // A preference fails the same way and leaves no counter row either.
    clsAlmacen_Rep_PreF preferenciaFallida = preferencia();
    preferenciaFallida.observaciones = fallido.referencia;
    EXPECT_FALSE(preferenciaFallida.Insertar());
    EXPECT_EQ(preferenciaFallida.codigo, 0);
    EXPECT_EQ(contenido(), QStringList());

    // Since neither failure kept its code, the next order gets the first code of the range,
    // 15030001.
    clsPedidos_Alm bueno = pedido();
    ASSERT_TRUE(bueno.Insertar());
    EXPECT_EQ(bueno.codigo, 15030001);
}

TEST_P(ReposicionTest, OrderLinesKeepTheirLotOrNone)
{
    clsPedidos_Alm p = pedido();
    ASSERT_TRUE(p.Insertar());
    // The line's fields are set once and reused. The second insert differs only in its line number
    // and its lot.
    clsPedidos_Alm_Lineas linea(db->main, *empresa, dialogos);
    linea.codigo = p.codigo;
    linea.numLinea = 1;
    linea.codArticulo = 10;
    linea.bultos = 2;
    linea.unidades = unidades(24.5);
    linea.uxCaja = unidades(12);
    linea.uxFraccion = unidades(0.5);
    ASSERT_TRUE(linea.Insertar()) << dialogos.lastText().toStdString();
    linea.numLinea = 2;
    linea.codLote = 77;
    ASSERT_TRUE(linea.Insertar());

    ResultSet filas = db->main.query(QStringLiteral("SELECT * FROM Pedidos_Almacen_Lineas ORDER BY Num_Linea"));
    ASSERT_TRUE(filas.next());
    EXPECT_EQ(filas.bigint(QStringLiteral("Codigo")), p.codigo);
    EXPECT_EQ(filas.integer(QStringLiteral("Cod_Articulo")), 10);
    EXPECT_EQ(filas.integer(QStringLiteral("Bultos")), 2);
    EXPECT_EQ(filas.money(QStringLiteral("Unidades")), unidades(24.5));
    EXPECT_EQ(filas.money(QStringLiteral("UxCaja")), unidades(12));
    EXPECT_EQ(filas.money(QStringLiteral("UxFraccion")), unidades(0.5));
    // A line without a lot stores Cod_Lote as NULL, and lot 77 is stored as given.
    EXPECT_TRUE(filas.isNull(QStringLiteral("Cod_Lote")));
    ASSERT_TRUE(filas.next());
    EXPECT_EQ(filas.integer(QStringLiteral("Cod_Lote")), 77);
    EXPECT_FALSE(filas.next());

    // A line without its order, or numbered below 1, is refused.
    const QStringList antes = contenido();
    linea.numLinea = 0;
    EXPECT_FALSE(linea.Insertar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("El número de línea 0 no es válido: las líneas se numeran desde 1."));
    linea.codigo = 0;
    linea.numLinea = 3;
    EXPECT_FALSE(linea.Insertar());
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("La línea no tiene pedido: guarde antes el pedido."));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("clsPedidos_Alm_Lineas::Insertar"));
    EXPECT_EQ(contenido(), antes);
}

// Every hostile text of tests/data/hostile-strings.txt in the observations and the reference comes
// back as it was typed, through insert and modify alike, and touches no other record.
TEST_P(ReposicionTest, HostileTextsAreStoredAsTyped)
{
    // Texts loaded from the test data. An empty list would make the loop prove nothing, hence the
    // assertion.
    const QStringList textos = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(textos.isEmpty());
    // One preference is modified once per text while a new one is inserted per text. The final
    // counts therefore expect one preference more than the number of texts, and exactly one order
    // per text.
    clsAlmacen_Rep_PreF modificada = preferencia();
    ASSERT_TRUE(modificada.Insertar());
    const QString observaciones = QStringLiteral("SELECT Observaciones FROM Reposicion_Pref WHERE Codigo = ?");
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        clsAlmacen_Rep_PreF p = preferencia();
        p.observaciones = texto;
        ASSERT_TRUE(p.Insertar()) << dialogos.lastText().toStdString();
        EXPECT_EQ(db->main.scalar(observaciones, {p.codigo}).toString(), texto);

        modificada.observaciones = texto;
        ASSERT_TRUE(modificada.Modificar());
        EXPECT_EQ(db->main.scalar(observaciones, {modificada.codigo}).toString(), texto);

        clsPedidos_Alm o = pedido();
        o.referencia = texto;
        ASSERT_TRUE(o.Insertar()) << dialogos.lastText().toStdString();
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Referencia FROM Pedidos_Almacen WHERE Codigo = ?"), {o.codigo}).toString(), texto);
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Reposicion_Pref")), textos.size() + 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Pedidos_Almacen")), textos.size());
    EXPECT_EQ(dialogos.count(), 0);
}

// Workstations storing orders of one warehouse at once, each on its own connection, take every code
// of the range once and skip none.
TEST_P(ReposicionTest, ParallelWorkstationsTakeEveryCodeOnce)
{
    // 4 workstations times 5 orders gives 20 codes. They are expected to be 16128001 to 16128020,
    // with the counter left at 16128020.
    constexpr int puestos = 4;
    constexpr int pedidos = 5;
    // The latch holds each thread after it has opened its connection and loaded its company, so
    // that all threads start inserting together and contend for the counter.
    std::latch preparados(puestos);
    std::vector<QList<qint64>> codigos(puestos);
    std::vector<QStringList> errores(puestos);
    std::vector<std::thread> hilos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        hilos.emplace_back([&, puesto] {
            try {
                // Each thread has its own dialog service and connection and writes only its own
                // slot of codigos and errores, so the vectors need no lock.
                ScriptedDialogService mensajes;
                const Connection propia(DatabaseSession::open(db->mainSettings()));
                const std::unique_ptr<clsEmpresa> central = cargarEmpresa(propia, true);
                preparados.arrive_and_wait();
                for (int n = 0; n < pedidos; ++n) {
                    clsPedidos_Alm p = pedido(propia, *central, mensajes, 12, QDate(2016, 2, 29));
                    if (p.Insertar())
                        codigos[puesto] << p.codigo;
                    else
                        errores[puesto] << mensajes.lastText();
                }
            } catch (const std::exception &error) {
                errores[puesto] << QString::fromUtf8(error.what());
            }
        });
    }
    for (std::thread &hilo : hilos)
        hilo.join();

    QSet<qint64> todos;
    for (int puesto = 0; puesto < puestos; ++puesto) {
        EXPECT_EQ(errores[puesto], QStringList());
        for (qint64 codigo : codigos[puesto])
            todos.insert(codigo);
    }
    QSet<qint64> esperados;
    for (qint64 codigo = 16128001; codigo < 16128001 + puestos * pedidos; ++codigo)
        esperados.insert(codigo);
    // The union equals the expected range. Together with the count of 20 rows, this shows that no
    // code was given twice or skipped.
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Pedidos_Almacen")), puestos * pedidos);
    EXPECT_EQ(ultimoDado(ContadorPedidos, 2016, 12).toLongLong(), 16128000 + puestos * pedidos);
}

} // namespace

// Instantiates every TEST_P of the fixture once for each engine the macro covers.
INSTANTIATE_ON_BOTH_ENGINES(ReposicionTest);
