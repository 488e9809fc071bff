/*
 * Checks the tool's "generate" command. It fills an initialised database once with the requested
 * sizes. It refuses a second run, a database without schema, one holding the demo, size values
 * that are not whole numbers, and a database file that does not exist; it must never create that
 * file. run captures output in out and err, command adds both database targets, and count counts
 * the rows of a table.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "support/TestDatabase.h"
#include "platform/services/ManualClock.h"

#include <QFileInfo>

namespace {

class GenerateCommandTest : public EngineTest
{
protected:
    int run(const QStringList &arguments) { return ejecutarAdmin(clock, arguments, out, err); }
    QStringList command(const QString &name, const QStringList &options = {}) const
    {
        return QStringList{name, db->mainSettings().toTarget(), QStringLiteral("--contabilidad"), db->accountingSettings().toTarget()} + options;
    }
    // The table name is appended to the SQL text as given.
    qint64 count(const QString &table) const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
    // A small size set: 40 articles, 6 customers and 3 suppliers.
    const QStringList smallSize{QStringLiteral("--articulos"), QStringLiteral("40"), QStringLiteral("--clientes"), QStringLiteral("6"),
                                QStringLiteral("--proveedores"), QStringLiteral("3")};
};

TEST_P(GenerateCommandTest, FillsAnInitialisedDatabaseOnceAndThenRefuses)
{
    ASSERT_EQ(run(command(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
    ASSERT_EQ(run(command(QStringLiteral("generate"), smallSize)), AdminCommands::Ok) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("40 artículos"))) << out.toStdString();
    EXPECT_EQ(count(QStringLiteral("Articulos")), 40);
    EXPECT_EQ(count(QStringLiteral("Clientes")), 6);
    EXPECT_EQ(count(QStringLiteral("Proveedores")), 3);
    // Two tariff rows per article: 40 × 2 = 80.
    EXPECT_EQ(count(QStringLiteral("Articulos_Tarifas")), 80);

    // Even with no size options, a database that already has articles is refused, and the counts
    // stay unchanged.
    EXPECT_EQ(run(command(QStringLiteral("generate"))), AdminCommands::Refused);
    EXPECT_TRUE(err.contains(QStringLiteral("ya tiene artículos"))) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("Articulos")), 40);
    EXPECT_EQ(count(QStringLiteral("Clientes")), 6);
}

TEST_P(GenerateCommandTest, RefusesTheDemoAndADatabaseWithoutSchema)
{
    // Before "init" the database has no schema; the refusal points to "upgrade".
    EXPECT_EQ(run(command(QStringLiteral("generate"), smallSize)), AdminCommands::Refused);
    EXPECT_TRUE(err.contains(QStringLiteral("upgrade"))) << err.toStdString();

    ASSERT_EQ(run(command(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();
    const qint64 articles = count(QStringLiteral("Articulos"));
    // After "demo", generate is refused and the article count is unchanged.
    EXPECT_EQ(run(command(QStringLiteral("generate"), smallSize)), AdminCommands::Refused);
    EXPECT_EQ(count(QStringLiteral("Articulos")), articles);
}

TEST_P(GenerateCommandTest, SizesMustBeWholeNumbers)
{
    ASSERT_EQ(run(command(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
    // The values tried are a word, a negative number, an exponent form, and no value at all (the
    // empty string drops the value, leaving --clientes bare). Each must be refused with an error
    // that names the option.
    for (const QString &value : {QStringLiteral("diez"), QStringLiteral("-5"), QStringLiteral("1e3"), QString()}) {
        SCOPED_TRACE(value.toStdString());
        QStringList options{QStringLiteral("--clientes"), value};
        if (value.isEmpty())
            options.removeLast();
        EXPECT_EQ(run(command(QStringLiteral("generate"), options)), AdminCommands::Refused);
        EXPECT_TRUE(err.contains(QStringLiteral("--clientes"))) << err.toStdString();
    }
    // No refused run may have created a company.
    EXPECT_EQ(count(QStringLiteral("Empresas")), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(GenerateCommandTest);

// Only a main target is given, and it points to a file in a temporary directory that does not
// exist.
TEST(GenerateCommandFileTest, NeverCreatesADatabase)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-existe.db"));
    QString out, err, input;
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    const ManualClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    EXPECT_EQ(AdminCommands(outStream, errStream, inStream, clock).run({QStringLiteral("generate"), missing}), AdminCommands::Refused);
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The accounting file, with the "_contabilidad" suffix, must not have been created either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no-existe_contabilidad.db"))));
}

} // namespace
