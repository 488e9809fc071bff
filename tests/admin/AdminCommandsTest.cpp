#include "admin/AdminCommands.h"
#include "support/TestDatabase.h"
#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "platform/services/ManualClock.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class AdminCommandsTest : public EngineTest
{
protected:
    int run(const QStringList &arguments, const QString &input = {})
    {
        out.clear();
        err.clear();
        QString inputText = input;
        QTextStream outStream(&out), errStream(&err), inStream(&inputText);
        return AdminCommands(outStream, errStream, inStream, clock).run(arguments);
    }

    // A target that is not the open test database: the commands open their own sessions.
    QString target() const { return db->mainSettings().toTarget(); }
    QString accountingTarget() const { return db->accountingSettings().toTarget(); }
    QStringList withTargets(const QString &command) const
    {
        return {command, target(), QStringLiteral("--contabilidad"), accountingTarget()};
    }
    int count(const QString &sql) const { return db->main.scalar(sql).toInt(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    QString out, err;
};

TEST_P(AdminCommandsTest, InitThenDemoGivesTheDemoInstallation)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("init"))), AdminCommands::Ok) << err.toStdString();
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT TipoImpuesto) FROM Almacenes WHERE Cod_Empresa = 1")), 2);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros")), 150);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT v.Valor FROM Empresas_Parametros_Valores v JOIN Empresas_Parametros p ON p.Id = v.IdPrm "
                                             "WHERE v.Cod_Empresa = 1 AND p.Id = 88")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(db->accounting.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db->accounting.table(QStringLiteral("Formas_Pago"))).toInt(), 3);

    ResultSet admin = db->main.query(QStringLiteral("SELECT u.Password, g.CodGrupo FROM SGD_Usuarios u "
                                                    "JOIN SGD_Usuarios_Grupos g ON g.CodUsuario = u.Codigo WHERE u.Alias = ?"),
                                     {QStringLiteral("demo")});
    ASSERT_TRUE(admin.next());
    EXPECT_TRUE(PasswordHash::verify(admin.text(QStringLiteral("Password")), QStringLiteral("demo")));
    EXPECT_EQ(admin.integer(QStringLiteral("CodGrupo")), 1);
}

TEST_P(AdminCommandsTest, CommandsRefuseWhatWouldOverwriteData)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(run(withTargets(QStringLiteral("init"))), AdminCommands::Failed);
    EXPECT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Failed);
    EXPECT_TRUE(err.contains(QStringLiteral("ya tiene empresas"))) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 2);

    EXPECT_EQ(run(withTargets(QStringLiteral("upgrade"))), AdminCommands::Ok) << err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios")), 3);
}

TEST_P(AdminCommandsTest, PasswordIsReadFromTheInputAndStoredHashed)
{
    ASSERT_EQ(run(withTargets(QStringLiteral("demo"))), AdminCommands::Ok) << err.toStdString();
    // A locked account, named in other letters than stored, as the login finds it.
    db->main.execute(QStringLiteral("UPDATE SGD_Usuarios SET IntentosAut = 2, FechaBloqueo = ? WHERE Alias = 'ventas'"),
                     {clock.now().addSecs(600)});
    const QStringList args = {QStringLiteral("password"), target(), QStringLiteral("VENTAS"), QStringLiteral("--contabilidad"), accountingTarget()};

    EXPECT_EQ(run(args, QStringLiteral("Nueva'Clave;Ñ\n")), AdminCommands::Ok) << err.toStdString();
    ResultSet user = db->main.query(QStringLiteral("SELECT Password, PasswordMinusculas, IntentosAut, FechaBloqueo FROM SGD_Usuarios "
                                                   "WHERE Alias = 'ventas'"));
    ASSERT_TRUE(user.next());
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("Password")), QStringLiteral("Nueva'Clave;Ñ")));
    // The small-letter form is renewed too: the old password no longer opens the account.
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("PasswordMinusculas")), QStringLiteral("nueva'clave;ñ")));
    EXPECT_EQ(user.integer(QStringLiteral("IntentosAut")), 0);
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaBloqueo")), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(out.contains(QStringLiteral("Nueva")));

    EXPECT_EQ(run(args, QStringLiteral("\n")), AdminCommands::Usage);
    QStringList unknown = args;
    unknown[2] = QStringLiteral("nadie");
    EXPECT_EQ(run(unknown, QStringLiteral("x\n")), AdminCommands::Failed);
}

INSTANTIATE_ON_BOTH_ENGINES(AdminCommandsTest);

TEST(AdminProfileTest, SecretsAreEncipheredAndTheAccountingKeyFollowsTheMainKey)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString file = dir.filePath(QStringLiteral("conexiones.ini"));
    QString out, err, input = QStringLiteral("s3cr3t0-BD\n");
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    const ManualClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const int code = AdminCommands(outStream, errStream, inStream, clock)
                         .run({QStringLiteral("profile"), file, QStringLiteral("postgresql://gestion@db.local:5433/empresa"),
                               QStringLiteral("--perfil"), QStringLiteral("Zelvorin_Tienda2"), QStringLiteral("--pedir-clave")});
    ASSERT_EQ(code, AdminCommands::Ok) << err.toStdString();

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    EXPECT_FALSE(content.contains("s3cr3t0")) << content.constData();
    EXPECT_FALSE(content.contains("gestion"));

    const SettingsStore store(file);
    const QString key = clsCifrado::ClavePredeterminada();
    EXPECT_EQ(clsCifrado::Descifrar(store.text(QStringLiteral("Zelvorin_Tienda2/Clave")), key), QStringLiteral("s3cr3t0-BD"));
    EXPECT_EQ(store.text(QStringLiteral("Zelvorin_Tienda2/BaseDatos")), QStringLiteral("empresa"));
    EXPECT_EQ(clsCifrado::Descifrar(store.text(QStringLiteral("Lumbrat_Tienda2/CadenaConexion")), key),
              QStringLiteral("postgresql://gestion@db.local:5433/empresa?schema=contabilidad"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(AdminUsageTest, BadUsageAnswersOne)
{
    const ManualClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    for (const QStringList &args : {QStringList{QStringLiteral("borrar")}, QStringList{QStringLiteral("init")},
                                    QStringList{QStringLiteral("init"), QStringLiteral("postgresql://sin-base")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QString out, err, input;
        QTextStream outStream(&out), errStream(&err), inStream(&input);
        EXPECT_EQ(AdminCommands(outStream, errStream, inStream, clock).run(args), AdminCommands::Usage);
        EXPECT_FALSE(err.isEmpty());
    }
}

} // namespace
