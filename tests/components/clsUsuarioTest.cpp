/*
 * Tests clsUsuario against four seeded users. Cargar reads a user with their groups and options,
 * and a failed load keeps the user loaded before. A function counts as restricted when any of the
 * user's groups is listed for it. Passwords are stored in three forms, a hash, plain text and
 * clsCifrado output, and Clave is checked to return the stored text as it is.
 */
#include "support/TestDatabase.h"
#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "components/context/clsUsuario.h"

#include <gtest/gtest.h>

namespace {

// Plain text of user 1's password, hashed once per suite in SetUpTestSuite.
const QString HashedPassword = QStringLiteral("Ñandú-2024");

// Users with each stored password form and group layout:
// 1 administrator (groups 1 and 5, hashed password), 2 plain legacy password (group 11),
// 3 enciphered legacy password (group 5), 4 without groups.
class clsUsuarioTest : public EngineTest
{
protected:
    // Hashing costs a noticeable moment: one hash serves every test.
    static void SetUpTestSuite() { storedHash = new QString(PasswordHash::hash(HashedPassword)); }
    static void TearDownTestSuite() { delete storedHash; }

    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Placeholders bind each value, so the hash and the enciphered text go in without quoting.
        const QString insertUser = QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, Nombre) VALUES (?, ?, ?, ?)");
        db->main.execute(insertUser, {1, QStringLiteral("admin"), *storedHash, QStringLiteral("Administrador")});
        db->main.execute(insertUser, {2, QStringLiteral("plano"), QStringLiteral("hola"), QStringLiteral("Pedro Plano")});
        db->main.execute(insertUser, {3, QStringLiteral("cifrado"), clsCifrado::Cifrar(QStringLiteral("clave"), clsCifrado::ClavePredeterminada()),
                                      QStringLiteral("Carmen Cifrado")});
        db->main.execute(insertUser, {4, QStringLiteral("solo"), QStringLiteral("x"), QStringLiteral("Sin grupos")});
        // User 1's groups are inserted 5 before 1, yet Grupos is expected to list them as ,1,5,.
        run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (1, 5), (1, 1), (2, 11), (3, 5)");
        run("INSERT INTO SGD_Usuarios_Opciones (Cod_Usuario, Opcion, Valor) VALUES (1, 16, 1), (1, 24, 0), (2, 20, 1)");
        // Function 1029 is limited to group 5, 1479 to group 11 and 1480 to group 7, which no user
        // belongs to.
        run("INSERT INTO SGD_Funciones_Grupos (Cod_Funcion, Cod_Grupo) VALUES (1029, 5), (1479, 11), (1480, 7)");
    }

    void run(const char *sql) const { db->main.execute(QString::fromUtf8(sql)); }

    static QString *storedHash;
};

QString *clsUsuarioTest::storedHash = nullptr;

TEST_P(clsUsuarioTest, CargarReadsTheUserTheirGroupsAndOptions)
{
    clsUsuario usuario(db->main);
    ASSERT_TRUE(usuario.Cargar(1)) << usuario.ultimoError().toStdString();
    EXPECT_EQ(usuario.Codigo(), 1);
    EXPECT_EQ(usuario.Alias(), QStringLiteral("admin"));
    EXPECT_EQ(usuario.Nombre(), QStringLiteral("Administrador"));
    EXPECT_EQ(usuario.Clave(), *storedHash);
    EXPECT_EQ(usuario.CompletarCarga(), 0);
    EXPECT_EQ(usuario.Opcion(16), 1);
    EXPECT_EQ(usuario.Opcion(24), 0);
    // Option 20 is set only for user 2, so user 1 reads 0.
    EXPECT_EQ(usuario.Opcion(20), 0);   // another user's option

    struct Case { int user; const char *groups; bool administrator; bool inGroup5; bool inGroup11; };
    const Case cases[] = {
        {1, ",1,5,", true, true, false},
        {2, ",11,", false, false, true},
        {3, ",5,", false, true, false},
        {4, "", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(usuario.Cargar(c.user));
        EXPECT_EQ(usuario.Grupos().toStdString(), c.groups);
        EXPECT_EQ(usuario.EsAdministrador(), c.administrator);
        EXPECT_EQ(usuario.EnGrupo(1), c.administrator);
        EXPECT_EQ(usuario.EnGrupo(5), c.inGroup5);
        EXPECT_EQ(usuario.EnGrupo(11), c.inGroup11);
    }
}

TEST_P(clsUsuarioTest, AMissingUserIsRefusedAndTheLoadedOneKept)
{
    clsUsuario usuario(db->main);
    ASSERT_TRUE(usuario.Cargar(2));
    // The failed load leaves user 2's code, groups and options in place.
    EXPECT_FALSE(usuario.Cargar(99));
    EXPECT_EQ(usuario.ultimoError(), QStringLiteral("El usuario 99 no existe."));
    EXPECT_EQ(usuario.Codigo(), 2);
    EXPECT_EQ(usuario.Grupos(), QStringLiteral(",11,"));
    EXPECT_EQ(usuario.Opcion(20), 1);
}

TEST_P(clsUsuarioTest, FunctionsAreRestrictedThroughAnyOfTheUsersGroups)
{
    struct Case { int user; int function; bool restricted; };
    const Case cases[] = {
        {1, 1029, true}, {1, 1479, false}, {1, 1480, false},
        {2, 1479, true}, {2, 1029, false},
        {3, 1029, true}, {4, 1029, false}, {4, 1480, false},
    };
    clsUsuario usuario(db->main);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + " función " + std::to_string(c.function));
        ASSERT_TRUE(usuario.Cargar(c.user));
        EXPECT_EQ(usuario.AccesoRestringido(c.function), c.restricted);
        // FuncionRestringida with 1 as second argument is expected to agree with
        // AccesoRestringido.
        EXPECT_EQ(usuario.FuncionRestringida(c.function, 1), c.restricted);
    }

    // When the restrictions cannot be read there is no answer: the caller gets the error.
    run("DROP TABLE SGD_Funciones_Grupos");
    // Both checks return no value, not false, when the restriction table is gone, and the error
    // names that table.
    EXPECT_EQ(usuario.AccesoRestringido(1029), std::nullopt);
    EXPECT_EQ(usuario.FuncionRestringida(1029), std::nullopt);
    EXPECT_TRUE(usuario.ultimoError().startsWith(QStringLiteral("No se pudieron comprobar los permisos del usuario: ")))
        << usuario.ultimoError().toStdString();
    EXPECT_TRUE(usuario.ultimoError().contains(QStringLiteral("sgd_funciones_grupos"), Qt::CaseInsensitive))
        << usuario.ultimoError().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(clsUsuarioTest);

}
