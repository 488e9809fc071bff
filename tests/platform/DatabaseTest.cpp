/*
 * Runs each test on both engines through the EngineTest fixture, whose db offers a main and an
 * accounting connection; SetUp first creates Notas with one column of each typed kind. The tests
 * drive Connection's execute, scalar, query, insertReturning and call. They check that bound text
 * arrives unchanged, that typed columns read back exactly and take defaults, and that engine and
 * data faults become DatabaseError carrying message, engine text and statement. They also check
 * that a Transaction rolls back unless committed, even across both connections, and that
 * placeholders must match the values given.
 */
#include "support/TestDatabase.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Routines.h"
#include "platform/schema/SchemaUpgrader.h"

#include <QDate>

#include <vector>

namespace {

// Identity Id plus one column of each typed kind, with an empty third list; the tests set only
// some columns, so the rest show their defaults.
const Table notes{QStringLiteral("Notas"),
                  {Column::identity("Id"), Column::text("Texto"), Column::money("Importe"), Column::date("Fecha"),
                   Column::dateTime("Momento"), Column::flag("Activa")},
                  {}};

class DatabaseTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SchemaUpgrader::createTables(db->main, {notes});
    }

    // Used after refused statements to prove they stored nothing.
    int countNotes() const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toInt(); }
};

TEST_P(DatabaseTest, HostileTextIsStoredAndFoundUnchanged)
{
    // Quotes, comment markers, look-alike placeholders, non-ASCII and four-byte characters and a
    // null QString are all bound as values. Each must therefore read back unchanged and match
    // itself by equality exactly once.
    const QStringList texts = {
        QStringLiteral("O'Donnell"),
        QStringLiteral("'; DROP TABLE Notas; --"),
        QStringLiteral("-- comentario /* y más */"),
        QStringLiteral("comillas \"dobles\" y `graves` \\ barra"),
        QStringLiteral("ñandú € 1.234,50 ¿sí?"),
        QString::fromUtf8("emoji 😀 y 𝄞 de cuatro bytes"),
        QStringLiteral("?, :nombre, $1 que parecen parámetros"),
        QString(),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QVariant id = db->main.insertReturning(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?) RETURNING Id"), {text});
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Texto FROM Notas WHERE Id = ?"), {id}).toString(), text);
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas WHERE Texto = ?"), {text}).toInt(), 1);
    }
    EXPECT_EQ(countNotes(), texts.size());
}

TEST_P(DatabaseTest, TextWithNulIsRefusedAndNothingIsStored)
{
    // The NUL character must be refused with DatabaseError rather than stored cut short, and the
    // zero count shows no row was left behind.
    const QString withNul = QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("después");
    EXPECT_THROW(db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {withNul}), DatabaseError);
    EXPECT_EQ(countNotes(), 0);
}

TEST_P(DatabaseTest, TypedValuesRoundTripExactly)
{
    struct Case
    {
        Currency amount;
        QDate date;
        QDateTime moment;
        bool active;
    };
    // Edge values: a raw amount beyond 32 bits, a single negative unit, the leap day 2024-02-29,
    // 1900-01-01 and its midnight, and 02:30 on 2025-03-30.
    const QList<Case> cases = {
        {Currency::fromRaw(12345678912), QDate(2024, 2, 29), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), true},
        {Currency::fromRaw(-1), QDate(1900, 1, 1), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), false},
        {Currency::fromRaw(26750), QDate(2000, 1, 1), QDateTime(QDate(2025, 3, 30), QTime(2, 30, 0)), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount.toString().toStdString());
        const QVariant id = db->main.insertReturning(
            QStringLiteral("INSERT INTO Notas (Importe, Fecha, Momento, Activa) VALUES (?, ?, ?, ?) RETURNING Id"),
            {QVariant::fromValue(c.amount), c.date, c.moment, c.active});
        // The select names columns in other letter cases than the readers below, so ResultSet
        // finds columns regardless of case.
        ResultSet row = db->main.query(QStringLiteral("SELECT importe, FECHA, Momento, activa FROM Notas WHERE Id = ?"), {id});
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.money(QStringLiteral("Importe")), c.amount);
        EXPECT_EQ(row.date(QStringLiteral("fecha")), c.date);
        EXPECT_EQ(row.dateTime(QStringLiteral("MOMENTO")), c.moment);
        EXPECT_EQ(row.flag(QStringLiteral("Activa")), c.active);
        EXPECT_FALSE(row.next());
    }
    // Dates compare as dates in SQL on both engines.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas WHERE Fecha > ?"), {QDate(1999, 12, 31)}).toInt(), 2);
}

TEST_P(DatabaseTest, ColumnsTakeTheirDefaultsInsteadOfNull)
{
    // Only Texto is given, so the other columns must take their defaults: zero, 1900-01-01, its
    // start of day and false, stored as values rather than NULL.
    db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("sin más")});
    ResultSet row = db->main.query(QStringLiteral("SELECT Importe, Fecha, Momento, Activa FROM Notas"));
    ASSERT_TRUE(row.next());
    EXPECT_TRUE(row.money(QStringLiteral("Importe")).isZero());
    EXPECT_EQ(row.date(QStringLiteral("Fecha")), QDate(1900, 1, 1));
    EXPECT_EQ(row.dateTime(QStringLiteral("Momento")), QDate(1900, 1, 1).startOfDay());
    EXPECT_FALSE(row.flag(QStringLiteral("Activa")));
    EXPECT_FALSE(row.isNull(QStringLiteral("Importe")));
}

TEST_P(DatabaseTest, ExecuteAnswersTheAffectedRows)
{
    // Activa is true for i = 0, 2 and 4, so the update reports 3 rows; the delete matches none and
    // reports 0.
    for (int i = 0; i < 5; ++i)
        db->main.execute(QStringLiteral("INSERT INTO Notas (Texto, Activa) VALUES (?, ?)"), {QString::number(i), i % 2 == 0});
    EXPECT_EQ(db->main.execute(QStringLiteral("UPDATE Notas SET Texto = ? WHERE Activa = ?"), {QStringLiteral("x"), true}), 3);
    EXPECT_EQ(db->main.execute(QStringLiteral("DELETE FROM Notas WHERE Texto = ?"), {QStringLiteral("nada")}), 0);
}

TEST_P(DatabaseTest, EngineErrorsCarryTheEngineMessageAndTheStatement)
{
    try {
        // The missing table makes the engine raise the error itself; the message must name it in
        // whatever case the engine uses, and statement keeps the SQL as sent.
        db->main.execute(QStringLiteral("INSERT INTO NoExiste (A) VALUES (?)"), {1});
        FAIL() << "sin error";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("noexiste"), Qt::CaseInsensitive)) << error.message().toStdString();
        EXPECT_TRUE(error.statement().contains(QStringLiteral("NoExiste")));
    }
}

// The errors that typed data can cause read in Spanish, by their SQL state; the engine's own words
// stay for the log. SQLite holds any number or text length, so only a repeated key reaches it.
TEST_P(DatabaseTest, DataErrorsReadInSpanishAndKeepTheEnginesWords)
{
    // Codigo is the key and Corto holds three characters; the row with Codigo 1 makes the later
    // insert of 1 a repeated key.
    SchemaUpgrader::createTables(db->main, {Table{QStringLiteral("Claves"), {Column::integer("Codigo"), Column::text("Corto", 3)}, {"Codigo"}}});
    db->main.execute(QStringLiteral("INSERT INTO Claves (Codigo) VALUES (1)"));
    struct Caso
    {
        const char *nombre;
        QString sql;
        QVariantList valores;
        bool soloPostgres;
        QString mensaje;
    };
    const QList<Caso> casos{
        {"número demasiado grande", QStringLiteral("INSERT INTO Notas (Importe) VALUES (?)"), {QStringLiteral("10000000000000000")}, true,
         QStringLiteral("Un valor numérico sobrepasa el máximo que admite la base de datos.")},
        {"texto demasiado largo", QStringLiteral("INSERT INTO Claves (Codigo, Corto) VALUES (2, ?)"), {QStringLiteral("abcd")}, true,
         QStringLiteral("Un texto es más largo de lo que admite su campo en la base de datos.")},
        {"clave repetida", QStringLiteral("INSERT INTO Claves (Codigo) VALUES (?)"), {1}, false,
         QStringLiteral("Ya existe un registro con la misma clave.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.soloPostgres && GetParam() != Engine::PostgreSQL)
            continue;
        try {
            db->main.execute(caso.sql, caso.valores);
            ADD_FAILURE() << "sin error";
        } catch (const DatabaseError &error) {
            // message is the fixed Spanish text for the case, engineMessage keeps the engine's
            // different, non-empty words, and statement is the SQL unchanged.
            EXPECT_EQ(error.message(), caso.mensaje);
            EXPECT_NE(error.engineMessage(), caso.mensaje);
            EXPECT_FALSE(error.engineMessage().isEmpty());
            EXPECT_EQ(error.statement(), caso.sql);
        }
    }
    EXPECT_EQ(countNotes(), 0);
}

// A stored amount that Currency cannot hold is an error in Spanish naming the field, on every
// engine, never a different amount or an error of another kind.
TEST_P(DatabaseTest, AStoredAmountBeyondWhatCurrencyHoldsIsADatabaseError)
{
    // 999999999999999 fits the column but not Currency, whose largest amount is about
    // 922337203685477, so the read below must fail.
    db->main.execute(QStringLiteral("INSERT INTO Notas (Importe) VALUES (?)"), {QStringLiteral("999999999999999")});
    ResultSet row = db->main.query(QStringLiteral("SELECT Importe FROM Notas"));
    ASSERT_TRUE(row.next());
    try {
        row.money(QStringLiteral("Importe"));
        ADD_FAILURE() << "sin error";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("del campo Importe sobrepasa el máximo que el programa puede manejar.")))
            << error.message().toStdString();
    }
}

TEST_P(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The scope ends without commit, so the insert is rolled back, as the zero count shows.
        Transaction transaction = db->main.transaction();
        db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("perdida")});
    }
    EXPECT_EQ(countNotes(), 0);

    Transaction outer = db->main.transaction();
    db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("fuera")});
    {
        // The inner transaction ends uncommitted inside the outer one. Its write is undone while
        // the outer write survives the commit, leaving only "fuera".
        Transaction inner = db->main.transaction();
        db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("dentro")});
    }
    outer.commit();
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Texto FROM Notas")).toString(), QStringLiteral("fuera"));
    EXPECT_EQ(countNotes(), 1);
}

TEST_P(DatabaseTest, AnInjectedFailureRefusesExactlyTheStatementNamed)
{
    // failStatement takes a number on the statementCount scale: with the counter at n, the next
    // execute is n+1 and the one after, refused here, is n+2.
    const qint64 next = db->main.statementCount() + 2;
    db->main.session()->failStatement(next);
    db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("antes")});
    EXPECT_THROW(db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("falla")}),
                 DatabaseError);
    db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QStringLiteral("despues")});
    // The injection is reset to 0 before counting; the refused insert stored nothing, so only
    // "antes" and "despues" remain.
    db->main.session()->failStatement(0);
    EXPECT_EQ(countNotes(), 2);
}

TEST_P(DatabaseTest, MainAndAccountingWritesCommitAsOne)
{
    SchemaUpgrader::createTables(db->accounting, {notes});
    const QString insertMain = QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)");
    // Accounting statements name their table through table(), not as plain Notas.
    const QString insertAccounting = QStringLiteral("INSERT INTO %1 (Texto) VALUES (?)").arg(db->accounting.table(QStringLiteral("Notas")));
    const auto countBoth = [](const Connection &main, const Connection &accounting) {
        return std::pair(main.scalar(QStringLiteral("SELECT COUNT(*) FROM Notas")).toInt(),
                         accounting.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + accounting.table(QStringLiteral("Notas"))).toInt());
    };

    // A plain exception after the main write; leaving the scope uncommitted rolls that write back.
    try {
        Transaction transaction = db->main.transaction();
        db->main.execute(insertMain, {QStringLiteral("factura")});
        throw std::runtime_error("fallo entre las dos escrituras");
    } catch (const std::runtime_error &) {
    }
    // The accounting failure comes before commit. The (0, 0) count below shows that the
    // transaction taken on main also undoes the accounting insert.
    try {
        Transaction transaction = db->main.transaction();
        db->main.execute(insertMain, {QStringLiteral("factura")});
        db->accounting.execute(insertAccounting, {QStringLiteral("asiento")});
        db->accounting.execute(QStringLiteral("INSERT INTO NoExiste (A) VALUES (1)"));
        transaction.commit();
    } catch (const DatabaseError &) {
    }
    EXPECT_EQ(countBoth(db->main, db->accounting), std::pair(0, 0));

    {
        Transaction transaction = db->main.transaction();
        db->main.execute(insertMain, {QStringLiteral("factura")});
        db->accounting.execute(insertAccounting, {QStringLiteral("asiento")});
        transaction.commit();
    }
    // A second workstation sees both writes.
    auto [otherMain, otherAccounting] = Connection::open(db->mainSettings(), db->accountingSettings());
    EXPECT_EQ(countBoth(otherMain, otherAccounting), std::pair(1, 1));
}

TEST_P(DatabaseTest, PreparedStatementsAreReusedAndCounted)
{
    const QString sql = QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)");
    auto session = db->main.session();
    // Preparing the same SQL twice yields the same object from the session.
    EXPECT_EQ(session->prepare(sql).get(), session->prepare(sql).get());

    const qint64 before = db->main.statementCount();
    for (int i = 0; i < 50; ++i)
        db->main.execute(sql, {QString::number(i)});
    // statementCount rises by one per execute, even when the statement was prepared before.
    EXPECT_EQ(db->main.statementCount() - before, 50);
    EXPECT_EQ(countNotes(), 50);
}

TEST_P(DatabaseTest, SameQueryCanBeWalkedTwiceAtOnce)
{
    for (int i = 1; i <= 3; ++i)
        db->main.execute(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?)"), {QString::number(i)});
    const QString sql = QStringLiteral("SELECT Texto FROM Notas ORDER BY Id");
    QStringList pairs;
    // Each inner query reruns the same SQL while the outer one is still open, so the two must not
    // share a cursor: 3 by 3 gives 9 pairs, the last "33".
    ResultSet outer = db->main.query(sql);
    while (outer.next()) {
        ResultSet inner = db->main.query(sql);
        while (inner.next())
            pairs << outer.text(QStringLiteral("Texto")) + inner.text(QStringLiteral("Texto"));
    }
    EXPECT_EQ(pairs.size(), 9);
    EXPECT_EQ(pairs.last(), QStringLiteral("33"));
}

TEST_P(DatabaseTest, RoutinesRunByNameOnEveryEngine)
{
    // Registers a C++ function under a name; call finds it regardless of letter case, as
    // NOTAS_INSERTAR shows, passes the map as params and answers its result.
    Routines::add(QStringLiteral("Notas_Insertar"), [](const Connection &connection, const QVariantMap &params) {
        return connection.insertReturning(QStringLiteral("INSERT INTO Notas (Texto) VALUES (?) RETURNING Id"), {params.value("Texto")});
    });
    const QVariant id = db->main.call(QStringLiteral("NOTAS_INSERTAR"), {{QStringLiteral("Texto"), QStringLiteral("desde rutina")}});
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Texto FROM Notas WHERE Id = ?"), {id}).toString(), QStringLiteral("desde rutina"));

    try {
        db->main.call(QStringLiteral("No_Existe"));
        FAIL() << "sin error";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("No_Existe")));
    }
}

TEST_P(DatabaseTest, NamedPlaceholdersBindByNameAndSkipQuotesCommentsAndCasts)
{
    const QVariantMap values{{QStringLiteral("texto"), QStringLiteral("a :b ? c")}, {QStringLiteral("importe"), 7}};
    // The bound text itself holds ":b ?", and the trailing line comment holds ":no ?"; neither may
    // be taken as a placeholder.
    db->main.execute(QStringLiteral("INSERT INTO Notas (Texto, Importe) VALUES (:texto, :importe) -- :no ?"), values);
    // The same name twice, a colon and a question mark inside quotes, and a cast are not placeholders.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Notas WHERE Texto = :texto AND Texto <> ':x ?' "
                                       "/* :y */ AND CAST(Importe AS INTEGER) = :importe AND Texto = :texto");
    EXPECT_EQ(db->main.scalar(sql, values).toInt(), 1);
}

TEST_P(DatabaseTest, StatementsWhoseValuesDoNotMatchThePlaceholdersAreRefused)
{
    const QString positional = QStringLiteral("INSERT INTO Notas (Texto, Importe) VALUES (?, ?)");
    const QString named = QStringLiteral("INSERT INTO Notas (Texto, Importe) VALUES (:texto, :importe)");
    const QVariantMap bothNames{{QStringLiteral("texto"), QStringLiteral("x")}, {QStringLiteral("importe"), 1}};
    struct Case
    {
        const char *what;
        QString sql;
        Bindings bindings;
    };
    // Bindings takes a list for ? placeholders or a map for named ones. Every mismatch of count,
    // name or kind, including mixing both kinds, must throw before anything is stored, as the
    // final zero count checks.
    const std::vector<Case> cases = {
        {"fewer values", positional, {QStringLiteral("x")}},
        {"more values", positional, {QStringLiteral("x"), 1, 2}},
        {"no values", positional, {}},
        {"a value with no placeholder", QStringLiteral("INSERT INTO Notas (Texto) VALUES ('fijo')"), {1}},
        {"a missing name", named, QVariantMap{{QStringLiteral("texto"), QStringLiteral("x")}}},
        {"a name with no placeholder", named, [&] { QVariantMap m = bothNames; m.insert(QStringLiteral("otro"), 1); return m; }()},
        {"names for ? placeholders", positional, bothNames},
        {"positions for named placeholders", named, {QStringLiteral("x"), 1}},
        {"both kinds at once", QStringLiteral("INSERT INTO Notas (Texto, Importe) VALUES (?, :importe)"), {QStringLiteral("x"), 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(db->main.execute(c.sql, c.bindings), DatabaseError);
    }
    EXPECT_EQ(countNotes(), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(DatabaseTest);

} // namespace
