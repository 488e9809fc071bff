/*
 * Tests Principal against the real menu layout read from the resources folder, once per database
 * engine. The fixture seeds two companies with one warehouse each and user 5 in group 1 with one
 * option, then builds a Principal over the test session, a CommandBar on that layout and a
 * settings file in a temporary directory. Each test writes company parameters or table rows,
 * reloads a company through cargar, and reads visibility, enabled state and captions back from the
 * bar. Because one Principal and one bar are reused across loads, several tests check that a load
 * does not inherit changes made by the previous one.
 */
#include "shell/Principal.h"
#include "shell/Comandos.h"
#include "support/SesionDePrueba.h"
#include "platform/commands/CommandBar.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>

namespace {

// Loads the menu layout straight from the source tree and throws with the loader's message on
// failure, so the fixture fails to construct instead of running against an empty layout.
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
        // Company 1's warehouse has InvAst_Usar 0 and company 2's has 1, which the tests use to
        // tell the two loads apart.
        db->installSchema();
        run("INSERT INTO Empresas (Codigo, Nombre_1, Almacen) VALUES (1, 'Uno', 1), (2, 'Dos', 1)");
        run("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre, InvAst_Usar) VALUES (1, 1, 'Central', 0), (2, 1, 'Tienda', 1)");
        run("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')");
        run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 1)");
        run("INSERT INTO SGD_Usuarios_Opciones (Cod_Usuario, Opcion, Valor) VALUES (5, 16, 1)");
        prueba = std::make_unique<SesionDePrueba>(*db);
        usuario = prueba->usuario.get();
        // Principal is built after the session exists and gets the shared bar and settings store,
        // so every later check reads state that Principal wrote into barra.
        principal = std::make_unique<Principal>(prueba->sesion, barra, dir.path(), ajustes);
    }

    void TearDown() override
    {
        // Released in reverse order of construction: Principal first, since it was built from
        // prueba's session.
        principal.reset();
        prueba.reset();
        EngineTest::TearDown();
    }

    void run(const char *sql) { db->main.execute(QString::fromUtf8(sql)); }

    // Parameter definitions are found by key alone, while values belong to one company. A missing
    // key gets Id MAX(Id)+1, which is 1 on an empty table. The old value for the company is
    // deleted before inserting, so calling this twice for the same key leaves one row holding the
    // last value.
    void parametro(int empresa, const QString &clave, const QString &valor)
    {
        const Connection &c = db->main;
        QVariant id = c.scalar(QStringLiteral("SELECT Id FROM Empresas_Parametros WHERE Clave = ?"), {clave});
        if (id.isNull()) {
            id = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM Empresas_Parametros"));
            c.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave) VALUES (?, ?)"), {id, clave});
        }
        c.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores WHERE Cod_Empresa = ? AND IdPrm = ?"), {empresa, id});
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (?, ?, ?)"),
                  {empresa, id, valor});
    }

    // Every load in these tests goes through here: select the company code, then Cargar_Empresa,
    // whose result says whether the company could be loaded.
    bool cargar(int empresa)
    {
        principal->setCodigoEmpresa(empresa);
        return principal->Cargar_Empresa();
    }

    QTemporaryDir dir;
    // Member order matters: layout is built before barra, which is constructed from it, and dir
    // before ajustes, whose file path comes from dir.
    CommandLayout layout = realLayout();
    CommandBar barra{layout};
    SettingsStore ajustes{dir.filePath(QStringLiteral("usuario.ini"))};
    std::unique_ptr<SesionDePrueba> prueba;
    clsUsuario *usuario = nullptr;
    std::unique_ptr<Principal> principal;
};

TEST_P(PrincipalTest, CommandRulesFollowTheCompanyParameters)
{
    // One row of the table below: parameters to set on company 1, commands expected shown,
    // commands expected hidden and exact captions expected after loading.
    struct Case
    {
        const char *nombre;
        QList<std::pair<QString, QString>> parametros;   // company 1
        QList<int> visibles;
        QList<int> ocultos;
        QList<std::pair<int, QString>> titulos;
    };
    const QList<Case> cases = {
        {"valores por defecto",
         {},
         {Comando::RankingClientes, Comando::AlbaranesLogistica, Comando::Inventario, Comando::OrdenesInventarioAsistido,
          Comando::ControlInventariosAsistidos, Comando::Reposicion},
         {Comando::InventarioAsistido, Comando::BorrarLineasConvenio, Comando::EscaladosConvenio, Comando::ConveniosProveedores,
          Comando::ConveniosExternos, Comando::ArticulosSustitutosAutomaticos, Comando::FamiliasSecundarias,
          Comando::ModificacionRapidaArticulos, Comando::ComparativaTiendas, Comando::TransmisionForzada},
         {{Comando::Reposicion, QStringLiteral("Reposición")}, {Comando::EstadisticaReposicion, QStringLiteral("Reposición")}}},
        {"convenio 6",
         {{QStringLiteral("TipoConvProv"), QStringLiteral("6")}},
         {Comando::BorrarLineasConvenio, Comando::ConveniosProveedores, Comando::ConvenioProveedorArticulo, Comando::EscaladosConvenio,
          Comando::FacturacionConvenios, Comando::LiquidacionConvenios},
         {Comando::ConveniosExternos, Comando::ConveniosArticulo},
         {}},
        {"convenio 4",
         {{QStringLiteral("TipoConvProv"), QStringLiteral("4")}},
         {Comando::BorrarLineasConvenio, Comando::ConveniosProveedores, Comando::ConvenioProveedorArticulo,
          Comando::ConveniosExternos},
         {Comando::FacturacionConvenios, Comando::LiquidacionConvenios, Comando::EscaladosConvenio},
         {}},
        {"oficina central",
         {{QStringLiteral("OficinaCentral"), QStringLiteral("1")}},
         {Comando::EnvioDatosTiendas, Comando::CierreMes, Comando::TransmisionForzada, Comando::InventarioAsistido,
          Comando::Inventario, Comando::EstadoComunicaciones},
         {Comando::PedidoCentral, Comando::RecepcionEnviosCentral, Comando::PedidoAutomaticoCentral, Comando::IntercambioEDI},
         {}},
        {"sin cambios de precio",
         {{QStringLiteral("BloquearCambiosPvp"), QStringLiteral("1")}},
         {},
         {Comando::ModificacionPrecios, Comando::ModificacionPreciosPromocion, Comando::PreciosCliente, Comando::CopiaTarifas},
         {}},
        {"alias de documentos",
         {{QStringLiteral("FactExt_FacturaAlias"), QStringLiteral("Tienda")},
          {QStringLiteral("Fecha_Ventas"), QStringLiteral("2026-12-01")}},
         {},
         {},
         {{Comando::Facturas, QStringLiteral("Facturas (Tienda)...")},
          {Comando::BloquearFechaVentas, QStringLiteral("Desbloquear Fecha")}}},
        {"series automáticas", {{QStringLiteral("Series_Automaticas"), QStringLiteral("1")}}, {Comando::SeriesAutomaticas}, {}, {}},
    };
    // All the cases reuse one Principal and one bar. Clearing every parameter value first keeps an
    // earlier case's settings out of the next one.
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

// Company 1 gets convenio type 6 and a level 0 named Sección. Loading it twice must still prefix
// the caption only once and replace "Familia" only once. Loading company 2, which has neither,
// must bring back the original captions.
TEST_P(PrincipalTest, EachCompanyLoadStartsFromTheLayout)
{
    parametro(1, QStringLiteral("TipoConvProv"), QStringLiteral("6"));
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Niveles (Cod_Empresa, Nivel, Nombre) VALUES (1, 0, 'Sección')"));
    // The captions are captured before any load, so they are the layout's own text.
    const QString originalFacturacionConvenios = barra.caption(Comando::FacturacionConvenios);
    const QString originalFamilia = barra.caption(Comando::FamiliaArticulos);
    ASSERT_TRUE(originalFamilia.contains(QStringLiteral("Familia")));

    ASSERT_TRUE(cargar(1));
    ASSERT_TRUE(cargar(1));
    EXPECT_EQ(barra.caption(Comando::FacturacionConvenios), QStringLiteral("[C] ") + originalFacturacionConvenios) << "prefixed once";
    EXPECT_EQ(barra.caption(Comando::FamiliaArticulos),
              QString(originalFamilia).replace(QStringLiteral("Familia"), QStringLiteral("Sección")));

    ASSERT_TRUE(cargar(2));
    EXPECT_EQ(barra.caption(Comando::FacturacionConvenios), originalFacturacionConvenios);
    EXPECT_EQ(barra.caption(Comando::FamiliaArticulos), originalFamilia);
    EXPECT_FALSE(barra.isVisible(Comando::FacturacionConvenios));
    // The shop's warehouse uses assisted inventory: its own commands instead of the usual ones.
    EXPECT_FALSE(barra.isVisible(Comando::Inventario));
    EXPECT_FALSE(barra.isVisible(Comando::OrdenesInventarioAsistido));
    EXPECT_TRUE(barra.isVisible(Comando::InventarioAsistido));
    EXPECT_TRUE(principal->inventarioAsistido());
    // The title is built from company 2's name, its year 0 and the user's name Ana.
    EXPECT_EQ(principal->titulo(), QStringLiteral("Zelvorin v1.0     - Empresa: Dos   Ejercicio: 0 -      - Ana -"));
}

// With no VinculosExternos rows the popup is hidden and empty. After two rows are added, a reload
// gives each row the id PrimerVinculo plus its Id (7 and 9, in that order), its Nombre as the
// caption and BeginGroup as a group break.
TEST_P(PrincipalTest, ExternalLinksBecomeCommandsOfTheirPopup)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(barra.isVisible(Comando::VinculosExternos));
    EXPECT_TRUE(barra.children(Comando::VinculosExternos).isEmpty());

    db->main.execute(QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo, BeginGroup) "
                                    "VALUES (1, 7, 'Calculadora', '/usr/bin/calc', 0), (1, 9, 'Web', '/usr/bin/web', 1)"));
    ASSERT_TRUE(cargar(1));
    EXPECT_TRUE(barra.isVisible(Comando::VinculosExternos));
    EXPECT_EQ(barra.children(Comando::VinculosExternos), (QList<int>{Comando::PrimerVinculo + 7, Comando::PrimerVinculo + 9}));
    EXPECT_EQ(barra.caption(Comando::PrimerVinculo + 7), QStringLiteral("Calculadora"));
    EXPECT_TRUE(barra.beginsGroup(Comando::PrimerVinculo + 9));
}

// The user starts with option 16 only. After the options are replaced by 24 and 22, the user
// object is reloaded before the company, so that the new options take effect on the next load.
TEST_P(PrincipalTest, UserOptionsAndRunTimeValues)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_TRUE(barra.isVisible(Comando::ConsultaMargenes));
    EXPECT_FALSE(barra.isEnabled(Comando::CierreMes)) << "month close needs option 24";
    // A load also stores run-time values as company parameters: the current user code is 5, the
    // password is empty and the user's default warehouse starts at 0.
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("UsuarioActual")).toInt(), 5);
    EXPECT_TRUE(principal->empresa().Parametro(QStringLiteral("UsuarioPassword")).isEmpty());
    EXPECT_EQ(principal->empresa().Parametro(QStringLiteral("Almacen_PD_User")).toInt(), 0);

    run("DELETE FROM SGD_Usuarios_Opciones");
    run("INSERT INTO SGD_Usuarios_Opciones (Cod_Usuario, Opcion, Valor) VALUES (5, 24, 1), (5, 22, 1)");
    ASSERT_TRUE(usuario->Cargar(5));
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(barra.isVisible(Comando::ConsultaMargenes));
    EXPECT_TRUE(barra.isEnabled(Comando::CierreMes));
    EXPECT_FALSE(barra.isEnabled(Comando::CajaDiaria));
}

// Company 1 has only warehouse 1, so 0 gives SinCambio, 9 gives NoExiste and 1 is saved.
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

// The user belongs to groups 5 and 6. Proformas is granted in module 2 and Presupuestos to group
// 7, so of the granted rows only Facturas and Albaranes may end up enabled, besides the commands
// everyone gets.
TEST_P(PrincipalTest, NonAdministratorGetsExactlyTheCommandsOfItsGroups)
{
    run("DELETE FROM SGD_Usuarios_Grupos");
    run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 5), (5, 6)");
    for (const auto &[menu, modulo, grupo] : {std::tuple{Comando::Facturas, 1, 5},
                                              {Comando::Albaranes, 1, 6},
                                              {Comando::EntradasAlmacen, 1, 5},
                                              {Comando::Proformas, 2, 5},
                                              {Comando::Presupuestos, 1, 7}})
        db->main.execute(QStringLiteral("INSERT INTO SGD_XTR_Menus_Grupos (CodMenu, Modulo, CodGrupo) VALUES (?, ?, ?)"),
                         {menu, modulo, grupo});
    ASSERT_TRUE(usuario->Cargar(5));
    ASSERT_TRUE(cargar(1));

    QList<int> enabled;
    for (int id : layout.ids())
        if (barra.isEnabled(id))
            enabled << id;
    // The enabled ids are sorted before comparing, so the expected list must be written in
    // ascending id order.
    std::sort(enabled.begin(), enabled.end());
    // Warehouse receipts need the central office as well; printer set-up, exit, support and backup are everyone's.
    EXPECT_EQ(enabled, (QList<int>{Comando::ConfigurarImpresora, Comando::Salir, Comando::Facturas, Comando::Albaranes,
                                   Comando::SoporteTecnico, Comando::CopiaSeguridad}));
}

// Company 99 has no row. After a good load, the failed load must clear cargado, leave a message in
// ultimoError and keep only the commands that lead out of the session.
TEST_P(PrincipalTest, CompanyThatCannotBeLoadedLeavesOnlyTheWayOut)
{
    ASSERT_TRUE(cargar(1));
    EXPECT_FALSE(cargar(99));
    EXPECT_FALSE(principal->cargado());
    EXPECT_FALSE(principal->ultimoError().isEmpty());
    const auto habilitados = [this] {
        QList<int> enabled;
        for (int id : layout.ids())
            if (barra.isEnabled(id))
                enabled << id;
        std::sort(enabled.begin(), enabled.end());
        return enabled;
    };
    // Compared with a sorted list, so these are kept in ascending id order.
    const QList<int> salidas = {Comando::CambiarUsuario, Comando::CambiarEmpresa, Comando::ConfigurarImpresora, Comando::Salir,
                                Comando::SoporteTecnico};
    EXPECT_EQ(habilitados(), salidas);

    // Changing user keeps it so: the company is still not loaded.
    ASSERT_TRUE(principal->CambiarUsuario(5));
    EXPECT_EQ(habilitados(), salidas);
}

// Warehouse 1 of company 1 points to company 2 for accounting, and Almacen_PD selects that
// warehouse. The accounting company is then company 2, but its year is taken from company 1 (2026)
// whenever company 1 has a non-zero year.
TEST_P(PrincipalTest, TheAccountingCompanyWorksInTheFiscalYearOfTheCompany)
{
    // Company 1 posts to company 2's accounts through its warehouse.
    run("UPDATE Almacenes SET Cod_EmpresaCont = 2 WHERE Cod_Empresa = 1 AND Codigo = 1");
    parametro(1, QStringLiteral("Almacen_PD"), QStringLiteral("1"));
    run("UPDATE Empresas SET Ejercicio = 2026 WHERE Codigo = 1");
    run("UPDATE Empresas SET Ejercicio = 2019 WHERE Codigo = 2");
    ASSERT_TRUE(cargar(1)) << principal->ultimoError().toStdString();
    EXPECT_EQ(principal->empresaCont().Codigo(), 2);
    EXPECT_EQ(principal->empresaCont().Ejercicio(), 2026);

    // A company without a year of its own leaves the accounting company's.
    run("UPDATE Empresas SET Ejercicio = 0 WHERE Codigo = 1");
    ASSERT_TRUE(cargar(1));
    EXPECT_EQ(principal->empresaCont().Ejercicio(), 2019);
}

// A concept with code ZLD is inserted beforehand, through the table name the accounting connection
// resolves. After two insert calls the count stays at 4: the second call adds nothing, and ZLD
// keeps its own name rather than being overwritten.
TEST_P(PrincipalTest, AccountingConceptsAreAddedOnceAndExistingOnesKept)
{
    const Connection &contable = db->accounting;
    const QString conceptos = contable.table(QStringLiteral("Conceptos"));
    contable.execute(QStringLiteral("INSERT INTO %1 (Codigo, Nombre) VALUES ('ZLD', 'Nuestro IGIC')").arg(conceptos));
    run("UPDATE Empresas SET IntegracionContable = 1 WHERE Codigo = 1");
    ASSERT_TRUE(cargar(1));
    principal->insertarConceptosContables();
    principal->insertarConceptosContables();
    EXPECT_EQ(contable.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(conceptos)).toInt(), 4);
    EXPECT_EQ(contable.scalar(QStringLiteral("SELECT Nombre FROM %1 WHERE Codigo = 'ZLD'").arg(conceptos)).toString(),
              QStringLiteral("Nuestro IGIC"));
    EXPECT_EQ(contable.scalar(QStringLiteral("SELECT Impuestos FROM %1 WHERE Codigo = 'ZLIVH'").arg(conceptos)).toInt(), 2);
}

// Runs every TEST_P above on each engine this macro sets up.
INSTANTIATE_ON_BOTH_ENGINES(PrincipalTest);

} // namespace
