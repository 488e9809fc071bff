/*
 * Tests the command dispatcher Despachador, its table TablaComandos, and how VinculoExterno splits
 * a link line. RecordingActions stands in for the main window: each action appends a line to log,
 * and flags can make module openings or the expired-orders notice throw. The fixture loads company
 * 1 and user 5 on the engine under test and wires them into RecordingActions and a Despachador.
 * run() clears the log, dispatches one id and returns what was recorded. Zelvorin_Principal.xml is
 * read so that its command and pop-up ids can be compared with the table.
 */
#include "shell/Despachador.h"
#include "shell/Comandos.h"
#include "shell/VinculoExterno.h"
#include "platform/database/DatabaseError.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "platform/commands/CommandLayout.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/services/ManualClock.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Records what the dispatcher asks of the main window.
class RecordingActions : public AccionesPrincipal
{
public:
    // Holds references only; TearDown resets it before the user and company it refers to.
    RecordingActions(const Connection &conexion, clsEmpresa &empresa, clsUsuario &usuario, DialogService &dialogos)
        : m_conexion(conexion), m_empresa(empresa), m_usuario(usuario), m_dialogos(dialogos)
    {
    }

    // Tests set loaded to false to act as if no company were loaded.
    bool cargado() const override { return loaded; }
    clsEmpresa &empresa() override { return m_empresa; }
    const clsUsuario &usuario() const override { return m_usuario; }
    const Connection &conexion() const override { return m_conexion; }
    DialogService &dialogos() override { return m_dialogos; }
    QString carpetaPrograma() const override { return folder; }
    // A path under folder. The dispatch test creates an empty file there before it expects the
    // report generator to be launched.
    QString programaInformes() const override { return folder + QStringLiteral("/informes"); }
    QString perfil() const override { return QStringLiteral("Zelvorin_Tienda"); }

    void procesarColaSQL() override { log << QStringLiteral("cola"); }
    // Throws when failNotice is set, so a test can check that the dispatcher shows the error and
    // still runs the command.
    void avisoPedidosCaducados() override
    {
        if (failNotice)
            throw DatabaseError(QStringLiteral("sin tabla de pedidos"));
        log << QStringLiteral("aviso");
    }
    void abrirVentana(int, const EntradaComando &e) override
    {
        log << QStringLiteral("ventana %1 %2").arg(e.ventana).arg(e.tipoDoc);
    }
    // Logs, for example, "modulo G 3" for class G, not modal, variant 3; variant 0 adds nothing
    // after the class.
    void abrirModulo(int, const EntradaComando &e, int variante) override
    {
        if (failModules)
            throw std::runtime_error("módulo ausente");
        log << QStringLiteral("modulo %1%2%3")
                   .arg(e.clase)
                   .arg(e.modal ? QStringLiteral(" modal") : QString())
                   .arg(variante ? QStringLiteral(" %1").arg(variante) : QString());
    }
    void ejecutarProcedimiento(int id) override { log << QStringLiteral("procedimiento %1").arg(id); }
    // Records the launch and reports success without starting anything.
    bool lanzar(const QString &programa, const QStringList &argumentos) override
    {
        log << QStringLiteral("lanzar %1 [%2]").arg(programa, argumentos.join(QLatin1Char(' ')));
        return true;
    }
    void marcasCambiadas() override { log << QStringLiteral("marcas"); }

    bool loaded = true;
    bool failModules = false;
    bool failNotice = false;
    QString folder;
    QStringList log;

private:
    const Connection &m_conexion;
    clsEmpresa &m_empresa;
    clsUsuario &m_usuario;
    DialogService &m_dialogos;
};

// The layout's commands and its pop-ups, which are menus rather than commands.
struct IdsLayout
{
    QList<int> comandos;
    QList<int> menus;
};

// Recursive, so commands inside sub-menus are collected too. A node that is neither a command nor
// a pop-up adds no id, but its children are still walked.
void recoger(const QList<CommandLayout::Node> &nodos, IdsLayout &ids)
{
    for (const CommandLayout::Node &nodo : nodos) {
        if (nodo.kind == CommandLayout::Kind::Command)
            ids.comandos << nodo.id;
        else if (nodo.isPopup())
            ids.menus << nodo.id;
        recoger(nodo.children, ids);
    }
}

// If the layout fails to load, it records a failure and returns empty lists.
IdsLayout idsLayout()
{
    QString error;
    const auto layout = CommandLayout::load(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"), &error);
    EXPECT_TRUE(layout) << error.toStdString();
    IdsLayout ids;
    if (layout)
        recoger(layout->menus(), ids);
    return ids;
}

class DespachadorTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno')"));
        db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')"));
        // Declares the parameter keys SQLHabilitarCola and TipoConvProv, which the tests later set
        // on the company.
        db->main.execute(
            QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave) VALUES (1, 'SQLHabilitarCola'), (2, 'TipoConvProv')"));
        empresa = std::make_unique<clsEmpresa>(db->main, clock);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar());
        // The external-link test expects %usr% to become "ana".
        empresa->setParametro(QStringLiteral("UsuarioLogin"), QStringLiteral("ana"));
        usuario = std::make_unique<clsUsuario>(db->main);
        ASSERT_TRUE(usuario->Cargar(5));
        actions = std::make_unique<RecordingActions>(db->main, *empresa, *usuario, dialogs);
        actions->folder = dir.path();
        despachador = std::make_unique<Despachador>(*actions);
    }

    void TearDown() override
    {
        despachador.reset();
        actions.reset();
        usuario.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    // Only the log is cleared; callers clear dialogs themselves when they count messages.
    QStringList run(int id)
    {
        actions->log.clear();
        despachador->ejecutar(id);
        return actions->log;
    }

    QTemporaryDir dir;
    // A fixed clock, so any date the code reads is the same on every run.
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogs;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<clsUsuario> usuario;
    std::unique_ptr<RecordingActions> actions;
    std::unique_ptr<Despachador> despachador;
};

TEST(TablaComandosTest, EveryCommandOfTheLayoutHasOneRowAndNoRowLacksItsCommand)
{
    const IdsLayout layout = idsLayout();
    const QList<int> filas = TablaComandos::ids();
    // A duplicate id makes the set smaller than the list.
    EXPECT_EQ(QSet<int>(filas.cbegin(), filas.cend()).size(), filas.size()) << "an id with two rows";
    // Three checks: every layout command has a row, every pop-up maps to Nada, and every row is a
    // layout command.
    for (int id : layout.comandos)
        EXPECT_NE(TablaComandos::entrada(id).tipo, EntradaComando::Tipo::Nada) << "command without a row: " << id;
    for (int id : layout.menus)
        EXPECT_EQ(TablaComandos::entrada(id).tipo, EntradaComando::Tipo::Nada) << "a pop-up does nothing: " << id;
    for (int id : filas)
        EXPECT_TRUE(layout.comandos.contains(id)) << "row for a command the layout lacks: " << id;
}

TEST(TablaComandosTest, EachKindOfOutsideWindowReceivesItsItemsInOrder)
{
    using E = EntradaComando::Entrega;
    struct Caso
    {
        int id;
        char clase;
        QList<E> entrega;
        bool modal;
    };
    // entrega lists the items handed to the outside window in order, so a case fails on a wrong
    // order as well as on a missing item.
    const QList<Caso> casos = {
        {Comando::Marcas, 'A', {E::ConexionPrincipal, E::Empresa}, true},
        {Comando::ContactosClientes, 'B', {E::ConexionPrincipal, E::Empresa}, false},
        {Comando::Usuarios, 'C', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, true},
        {Comando::HojasPreparacion, 'D', {E::ConexionPrincipal, E::Empresa, E::CodigoUsuario}, false},
        {Comando::VentasCliente, 'E', {E::ConexionPrincipal, E::Empresa, E::ConjuntoODBC, E::CodigoUsuario}, false},
        {Comando::CarteraCobros, 'G', {E::ConexionPrincipal, E::Empresa, E::ConexionContable, E::EmpresaContable}, false},
        {Comando::Modelo347, 'H', {E::ConexionPrincipal, E::Empresa, E::ConexionContable, E::EmpresaContable}, true},
        {Comando::ContabilizarCobros, 'I', {E::ConexionPrincipal, E::Empresa, E::ConexionContable}, false},
        {Comando::AnticiposClientes, 'J', {E::ConexionContable}, true},
        {Comando::CentrosCoste, 'K', {E::Empresa, E::EmpresaContable, E::ConexionPrincipal}, false},
        {Comando::ImportarArticulos, 'L', {E::CadenaConexion, E::CodigoUsuario}, true},
        {Comando::TraspasoContabilidad,
         'N',
         {E::ConexionPrincipal, E::Empresa, E::ConexionContable, E::EmpresaContable, E::NombreBDContable, E::RestriccionUsuario},
         true},
        {Comando::CopiaSeguridad, 'H', {E::ConexionPrincipal, E::NombreBDContable}, true},
        {Comando::ColaProcesos, 'B', {E::ConexionPrincipal, E::Modo1}, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.id);
        const EntradaComando entrada = TablaComandos::entrada(caso.id);
        EXPECT_EQ(entrada.clase, QLatin1Char(caso.clase));
        EXPECT_EQ(entrada.entrega, caso.entrega);
        EXPECT_EQ(entrada.modal, caso.modal);
    }
    // Three flags that only some rows carry, checked one row each.
    EXPECT_TRUE(TablaComandos::entrada(Comando::ResumenDiario).seMuestraSolo);
    EXPECT_TRUE(TablaComandos::entrada(Comando::ModificacionRapidaArticulos).conEventos);
    EXPECT_EQ(TablaComandos::entrada(Comando::ServirPedidosClientes).instancia, EntradaComando::Instancia::Compartida);
}

TEST_P(DespachadorTest, EveryCommandOfTheLayoutReachesTheActionOfItsRow)
{
    // An empty file is enough. The expected launch line for GeneradorInformes assumes the program
    // exists.
    QFile informes(actions->programaInformes());
    ASSERT_TRUE(informes.open(QIODevice::WriteOnly));
    informes.close();
    // Commands that the dispatcher handles itself, before the table.
    const QHash<int, QString> propios = {
        {Comando::OpcionesVentas, QStringLiteral("marcas")},
        {Comando::TodasOpciones, QStringLiteral("marcas")},
        {Comando::IncluirAbonos, QStringLiteral("marcas")},
        {Comando::DesglosarImpuestos, QStringLiteral("marcas")},
        {Comando::GeneradorInformes, QStringLiteral("lanzar %1 [5 1 Zelvorin_Tienda]").arg(actions->programaInformes())},
        {Comando::ConveniosProveedores, QStringLiteral("modulo G 3")},
    };
    const IdsLayout layout = idsLayout();
    // Pop-ups are included; their rows are Nada, so they record nothing beyond a possible notice.
    for (int id : layout.comandos + layout.menus) {
        SCOPED_TRACE(id);
        dialogs.clear();
        QStringList log = run(id);
        // Ids outside sinAvisoPedidos get the notice first. The ASSERT ties the presence of a
        // leading "aviso" exactly to that list.
        const bool notice = !TablaComandos::sinAvisoPedidos(id);
        ASSERT_EQ(!log.isEmpty() && log.first() == QLatin1String("aviso"), notice);
        if (notice)
            log.removeFirst();
        const EntradaComando entrada = TablaComandos::entrada(id);
        QString want;
        switch (entrada.tipo) {
        case EntradaComando::Tipo::Nada: break;
        case EntradaComando::Tipo::VentanaPropia:
            want = QStringLiteral("ventana %1 %2").arg(entrada.ventana).arg(entrada.tipoDoc);
            break;
        case EntradaComando::Tipo::Procedimiento: want = QStringLiteral("procedimiento %1").arg(id); break;
        case EntradaComando::Tipo::ModuloExterno:
            want = QStringLiteral("modulo %1%2").arg(entrada.clase).arg(entrada.modal ? QStringLiteral(" modal") : QString());
            break;
        // Link rows start at PrimerVinculo and are not layout commands, so no layout id may map to
        // a link.
        case EntradaComando::Tipo::Vinculo: FAIL(); break;
        }
        // The commands in propios are handled before the table, so their expected line replaces
        // the table's.
        want = propios.value(id, want);
        // OficinaCentral is not set in this test, so TransmisionForzada only shows a message.
        if (id == Comando::TransmisionForzada) {
            EXPECT_TRUE(log.isEmpty()) << "outside the central office: only the message";
            EXPECT_EQ(dialogs.count(), 1);
        } else if (want.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(log, QStringList{want});
        }
    }
    // last() skips the notice. Both commands open frmFacturacion and differ only in tipoDoc, 1 or
    // 8.
    EXPECT_EQ(run(Comando::Facturas).last(), QStringLiteral("ventana frmFacturacion 1"));
    EXPECT_EQ(run(Comando::AlbaranesLogistica).last(), QStringLiteral("ventana frmFacturacion 8"));
}

TEST_P(DespachadorTest, WithoutACompanyOnlyTheWaysOutRunAndNoPreStep)
{
    // With the queue enabled, each command run on a loaded company starts with "cola". Without a
    // company, nothing runs, not even the queue, except the three ways out.
    empresa->setParametro(QStringLiteral("SQLHabilitarCola"), true);
    actions->loaded = false;
    EXPECT_TRUE(run(Comando::Facturas).isEmpty());
    EXPECT_TRUE(run(Comando::Marcas).isEmpty());
    for (int id : {Comando::CambiarUsuario, Comando::CambiarEmpresa, Comando::Salir})
        EXPECT_EQ(run(id), QStringList{QStringLiteral("procedimiento %1").arg(id)}) << id;
    actions->loaded = true;
    EXPECT_EQ(run(Comando::Facturas),
              (QStringList{QStringLiteral("cola"), QStringLiteral("aviso"), QStringLiteral("ventana frmFacturacion 1")}));
    // Salir runs the queue but gets no notice.
    EXPECT_EQ(run(Comando::Salir), (QStringList{QStringLiteral("cola"), QStringLiteral("procedimiento %1").arg(Comando::Salir)}));
}

TEST_P(DespachadorTest, AFailingStepIsShownAndTheStepsAfterItRun)
{
    // The notice runs, the module throws, and the exception text is shown as a critical message
    // under the dispatcher's title.
    actions->failModules = true;
    EXPECT_EQ(run(Comando::Marcas), QStringList{QStringLiteral("aviso")});
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("frmPrincipal:ejecutarComando"));
    EXPECT_EQ(dialogs.shown().last().icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("módulo ausente"));

    actions->failModules = false;
    actions->failNotice = true;
    dialogs.clear();
    EXPECT_EQ(run(Comando::Marcas), QStringList{QStringLiteral("modulo A modal")}) << "the command runs after a failed notice";
    EXPECT_EQ(dialogs.count(), 1);
}

// IncluirAbonos sets 1, and TodasOpciones sets all six bits, 63. OpcionesVentas on 63 clears to
// 48, so its group is the four bits summing to 15, and a second press sets them again.
// DesglosarImpuestos then toggles one of those four but not bit 1, so OpcionesVentas is no longer
// marked while IncluirAbonos still is.
TEST_P(DespachadorTest, TogglesSetAllTheirBitsOrClearThem)
{
    run(Comando::IncluirAbonos);
    run(Comando::IncluirAlbaranesSinFacturar);   // opens a window: no bit changes
    EXPECT_EQ(despachador->marcas(), 1);
    despachador->ejecutar(Comando::TodasOpciones);
    EXPECT_EQ(despachador->marcas(), 63);
    EXPECT_TRUE(despachador->marcado(Comando::OpcionesCompras));
    despachador->ejecutar(Comando::OpcionesVentas);
    EXPECT_EQ(despachador->marcas(), 48) << "all four were set: cleared";
    despachador->ejecutar(Comando::OpcionesVentas);
    EXPECT_EQ(despachador->marcas(), 63);
    EXPECT_TRUE(despachador->marcado(Comando::TodasOpciones));
    despachador->ejecutar(Comando::DesglosarImpuestos);
    EXPECT_FALSE(despachador->marcado(Comando::OpcionesVentas));
    EXPECT_TRUE(despachador->marcado(Comando::IncluirAbonos));
    EXPECT_FALSE(despachador->marcado(Comando::Facturas));
}

// Placeholders match in any case, and "app.path" is expanded even without percent signs. Splitting
// happens before filling, so "ana maría" stays one argument. Quotes group words. %psw% is left as
// written, and characters such as ";" become plain arguments. A blank line gives no program.
TEST(VinculoExternoTest, TheLineSplitsIntoProgramAndArgumentsBeforeThePlaceholdersAreFilled)
{
    const VinculoExterno::Valores valores{QStringLiteral("/opt/mi programa"), 3, QStringLiteral("ana maría")};
    struct Caso
    {
        const char *linea;
        const char *programa;
        QStringList argumentos;
    };
    const QList<Caso> casos = {
        {"%APP.PATH%/Herramientas/Calc", "/opt/mi programa/Herramientas/Calc", {}},
        {"app.path/calc --empresa %Emp% --usuario %usr%",
         "/opt/mi programa/calc",
         {QStringLiteral("--empresa"), QStringLiteral("3"), QStringLiteral("--usuario"), QStringLiteral("ana maría")}},
        {"\"/usr/local/Mis Programas/visor\" \"informe de %emp%.pdf\"  -x",
         "/usr/local/Mis Programas/visor",
         {QStringLiteral("informe de 3.pdf"), QStringLiteral("-x")}},
        {"/srv/bin/datos %psw%; rm -rf /",
         "/srv/bin/datos",
         {QStringLiteral("%psw%;"), QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("/")}},
        {"   ", "", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linea);
        const VinculoExterno vinculo = VinculoExterno::interpretar(QString::fromUtf8(caso.linea), valores);
        EXPECT_EQ(vinculo.programa, QString::fromUtf8(caso.programa));
        EXPECT_EQ(vinculo.argumentos, caso.argumentos);
    }
}

TEST_P(DespachadorTest, ExternalLinksStartTheirProgramWithItsArguments)
{
    // An empty file under the program folder, so link 7's program exists. Link 8 points to a
    // missing file and link 9 is empty.
    QDir(dir.path()).mkpath(QStringLiteral("Herramientas"));
    const QString program = dir.filePath(QStringLiteral("Herramientas/Calc_Tienda"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    db->main.execute(QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo) VALUES "
                                    "(1, 7, 'Calc', '%APP.PATH%/Herramientas/Calc_Tienda --empresa %emp% \"%usr%\"'), "
                                    "(1, 8, 'Falta', '%app.path%/NoEsta'), (1, 9, 'Vacio', '')"));

    // %emp% becomes the company code 1 and the quoted "%usr%" becomes one argument, ana.
    EXPECT_EQ(run(Comando::PrimerVinculo + 7).last(), QStringLiteral("lanzar %1 [--empresa 1 ana]").arg(program));
    EXPECT_EQ(dialogs.count(), 0);

    for (int id : {8, 9}) {
        dialogs.clear();
        EXPECT_EQ(run(Comando::PrimerVinculo + id), QStringList{QStringLiteral("aviso")});
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("No se ha localizado la aplicación vinculada"));
    }
    dialogs.clear();
    // No row for link 10: only the notice runs and no message is shown.
    EXPECT_EQ(run(Comando::PrimerVinculo + 10), QStringList{QStringLiteral("aviso")}) << "no such link: nothing";
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_P(DespachadorTest, CommandsWithChecksOfTheirOwn)
{
    // As the central office, TransmisionForzada opens module A, modal, instead of only showing a
    // message.
    empresa->setParametro(QStringLiteral("OficinaCentral"), true);
    EXPECT_EQ(run(Comando::TransmisionForzada).last(), QStringLiteral("modulo A modal"));
    // TipoConvProv selects the variant: 4 and 6 give 1, 5 gives 2, and 7 and 0 give 3.
    for (const auto &[tipo, variante] : {std::pair{4, 1}, {6, 1}, {5, 2}, {7, 3}, {0, 3}}) {
        empresa->setParametro(QStringLiteral("TipoConvProv"), tipo);
        EXPECT_EQ(run(Comando::ConveniosProveedores).last(), QStringLiteral("modulo G %1").arg(variante)) << tipo;
    }
}

INSTANTIATE_ON_BOTH_ENGINES(DespachadorTest);

} // namespace
