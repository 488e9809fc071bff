#include "shell/Principal.h"
#include "support/SesionDePrueba.h"
#include "platform/commands/CommandBar.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>

namespace {

CommandLayout realLayout()
{
    QString error;
    auto layout = CommandLayout::load(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"), &error);
    if (!layout)
        throw std::runtime_error(error.toStdString());
    return *layout;
}

class PrincipalTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        run("INSERT INTO Empresas (Codigo, Nombre_1, Almacen) VALUES (1, 'Uno', 1), (2, 'Dos', 1)");
        run("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre, InvAst_Usar) VALUES (1, 1, 'Central', 0), (2, 1, 'Tienda', 1)");
        run("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')");
        run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 1)");
        run("INSERT INTO SGD_Usuarios_Opciones (Cod_Usuario, Opcion, Valor) VALUES (5, 16, 1)");
        prueba = std::make_unique<SesionDePrueba>(*db);
        usuario = prueba->usuario.get();
        principal = std::make_unique<Principal>(prueba->sesion, barra, dir.path(), ajustes);
    }

    void TearDown() override
    {
        principal.reset();
        prueba.reset();
        EngineTest::TearDown();
    }

    void run(const char *sql) { db->main.execute(QString::fromUtf8(sql)); }

    void parametro(int empresa, const QString &clave, const QString &valor)
    {
        const Connection &c = db->main;
        QVariant id = c.scalar(QStringLiteral("SELECT Id FROM Empresas_Parametros WHERE Clave = ?"), {clave});
        if (id.isNull()) {
            id = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM Empresas_Parametros"));
            c.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave) VALUES (?, ?)"), {id, clave});
        }
        c.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores WHERE Cod_Empresa = ? AND IdPrm = ?"), {empresa, id});
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (?, ?, ?)"), {empresa, id, valor});
    }

    bool cargar(int empresa)
    {
        principal->setCodigoEmpresa(empresa);
        return principal->Cargar_Empresa();
    }

    QTemporaryDir dir;
    CommandLayout layout = realLayout();
    CommandBar barra{layout};
    SettingsStore ajustes{dir.filePath(QStringLiteral("usuario.ini"))};
    std::unique_ptr<SesionDePrueba> prueba;
    clsUsuario *usuario = nullptr;
    std::unique_ptr<Principal> principal;
};

TEST_P(PrincipalTest, CommandRulesFollowTheCompanyParameters)
{
    struct Case
    {
        const char *nombre;
        QList<std::pair<QString, QString>> parametros;   // company 1
        QList<int> visibles;
        QList<int> ocultos;
        QList<std::pair<int, QString>> titulos;
    };
    const QList<Case> cases = {
        {"valores por defecto", {}, {1306, 1343, 1140, 1427, 1433, 1156}, {1426, 1294, 1304, 1052, 1458, 1531, 1307, 1030, 1331, 1246},
         {{1156, QStringLiteral("Reposición")}, {1378, QStringLiteral("Reposición")}}},
        {"convenio 6", {{QStringLiteral("TipoConvProv"), QStringLiteral("6")}}, {1294, 1052, 1479, 1304, 1478, 1477}, {1458, 1480}, {}},
        {"convenio 4", {{QStringLiteral("TipoConvProv"), QStringLiteral("4")}}, {1294, 1052, 1479, 1458}, {1478, 1477, 1304}, {}},
        {"oficina central", {{QStringLiteral("OficinaCentral"), QStringLiteral("1")}}, {1339, 1488, 1246, 1426, 1140, 1247},
         {1514, 1516, 1210, 1439}, {}},
        {"sin cambios de precio", {{QStringLiteral("BloquearCambiosPvp"), QStringLiteral("1")}}, {}, {1071, 1072, 1073, 1092}, {}},
        {"alias de documentos",
         {{QStringLiteral("FactExt_FacturaAlias"), QStringLiteral("Tienda")}, {QStringLiteral("Fecha_Ventas"), QStringLiteral("2026-12-01")}},
         {},
         {},
         {{1105, QStringLiteral("Facturas (Tienda)...")}, {1117, QStringLiteral("Desbloquear Fecha")}}},
        {"series automáticas", {{QStringLiteral("Series_Automaticas"), QStringLiteral("1")}}, {1135}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        db->main.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores"));
        for (const auto &[clave, valor] : c.parametros)
            parametro(1, clave, valor);
        ASSERT_TRUE(cargar(1)) << principal->ultimoError().toStdString();
        for (int id : c.visibles)
            EXPECT_TRUE(barra.isVisible(id)) << id;
        for (int id : c.ocultos)
            EXPECT_FALSE(barra.isVisible(id)) << id;
        for (const auto &[id, titulo] : c.titulos)
            EXPECT_EQ(barra.caption(id), titulo) << id;
    }
}

TEST_P(PrincipalTest, EachCompanyLoadStartsFromTheLayout)
{
    parametro(1, QStringLiteral("TipoConvProv"), QStringLiteral("6"));
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Niveles (Cod_Empresa, Nivel, Nombre) VALUES (1, 0, 'Sección')"));
    const QString original1478 = barra.caption(1478);
    const QString original1047 = barra.caption(1047);
    ASSERT_TRUE(original1047.contains(QStringLiteral("Familia")));

    ASSERT_TRUE(cargar(1));
    ASSERT_TRUE(cargar(1));
    EXPECT_EQ(barra.caption(1478), QStringLiteral("[C] ") + original1478) << "prefixed once";
    EXPECT_EQ(barra.caption(1047), QString(original1047).replace(QStringLiteral("Familia"), QStringLiteral("Sección")));

    ASSERT_TRUE(cargar(2));
    EXPECT_EQ(barra.caption(1478), original1478);
    EXPECT_EQ(barra.caption(1047), original1047);
    EXPECT_FALSE(barra.isVisible(1478));
    // The shop's warehouse uses assisted inventory: its own commands instead of the usual ones.
    EXPECT_FALSE(barra.isVisible(1140));
    EXPECT_FALSE(barra.isVisible(1427));
    EXPECT_TRUE(barra.isVisible(1426));
    EXPECT_TRUE(principal->inventarioAsistido());
    EXPECT_EQ(principal->titulo(), QStringLiteral("Zelvorin v1.0     - Empresa: Dos   Ejercicio: 0 -      - Ana -"));
}

TEST_P(PrincipalTest, ExternalLinksBecomeCommandsOfTheirPopup)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(barra.isVisible(1314));
    EXPECT_TRUE(barra.children(1314).isEmpty());

    db->main.execute(QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo, BeginGroup) "
                                    "VALUES (1, 7, 'Calculadora', '/usr/bin/calc', 0), (1, 9, 'Web', '/usr/bin/web', 1)"));
    ASSERT_TRUE(cargar(1));
    EXPECT_TRUE(barra.isVisible(1314));
    EXPECT_EQ(barra.children(1314), (QList<int>{10007, 10009}));
    EXPECT_EQ(barra.caption(10007), QStringLiteral("Calculadora"));
    EXPECT_TRUE(barra.beginsGroup(10009));
}

TEST_P(PrincipalTest, UserOptionsAndRunTimeValues)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_TRUE(barra.isVisible(1402));
    EXPECT_FALSE(barra.isEnabled(1488)) << "month close needs option 24";
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("UsuarioActual")).toInt(), 5);
    EXPECT_TRUE(principal->empresa().Parametro(QStringLiteral("UsuarioPassword")).isEmpty());
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("Almacen_PD_User")).toInt(), 0);

    run("DELETE FROM SGD_Usuarios_Opciones");
    run("INSERT INTO SGD_Usuarios_Opciones (Cod_Usuario, Opcion, Valor) VALUES (5, 24, 1), (5, 22, 1)");
    ASSERT_TRUE(usuario->Cargar(5));
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(barra.isVisible(1402));
    EXPECT_TRUE(barra.isEnabled(1488));
    EXPECT_FALSE(barra.isEnabled(1138));
}

TEST_P(PrincipalTest, DefaultWarehouseOfTheUser)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_EQ(principal->AlmacenPredeterminado(0), Principal::ResultadoAlmacen::SinCambio);
    EXPECT_EQ(principal->AlmacenPredeterminado(9), Principal::ResultadoAlmacen::NoExiste);
    EXPECT_EQ(principal->AlmacenPredeterminado(1), Principal::ResultadoAlmacen::Guardado);
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("Almacen_PD_User")).toInt(), 1);
    // Kept for the user: the next load of the company reads it back.
    principal->empresa().setParametro(QStringLiteral("Almacen_PD_User"), 0);
    ASSERT_TRUE(cargar(1));
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("Almacen_PD_User")).toInt(), 1);
}

TEST_P(PrincipalTest, NonAdministratorGetsExactlyTheCommandsOfItsGroups)
{
    run("DELETE FROM SGD_Usuarios_Grupos");
    run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 5), (5, 6)");
    run("INSERT INTO SGD_XTR_Menus_Grupos (CodMenu, Modulo, CodGrupo) VALUES (1105, 1, 5), (1106, 1, 6), (1485, 1, 5), (1107, 2, 5), (1108, 1, 7)");
    ASSERT_TRUE(usuario->Cargar(5));
    ASSERT_TRUE(cargar(1));

    QList<int> enabled;
    for (int id : layout.ids())
        if (barra.isEnabled(id))
            enabled << id;
    std::sort(enabled.begin(), enabled.end());
    // 1485 needs the central office as well; 1026, 1027, 1268 and 1491 are everyone's.
    EXPECT_EQ(enabled, (QList<int>{1026, 1027, 1105, 1106, 1268, 1491}));
}

TEST_P(PrincipalTest, CompanyThatCannotBeLoadedLeavesOnlyTheWayOut)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(cargar(99));
    EXPECT_FALSE(principal->cargado());
    EXPECT_FALSE(principal->ultimoError().isEmpty());
    QList<int> enabled;
    for (int id : layout.ids())
        if (barra.isEnabled(id))
            enabled << id;
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, (QList<int>{1021, 1022, 1026, 1027, 1268}));
}

INSTANTIATE_ON_BOTH_ENGINES(PrincipalTest);

} // namespace
