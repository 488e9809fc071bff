/*
 * Tests clsSeguridad's permission checks against security tables seeded in SetUp. FakeWindow
 * builds a VentanaSegura whose controls are callbacks that record each switch into the
 * FakeWindow's own state. A "[]" in a layout stands for a command bar holding five fixed command
 * ids, and state() renders the record so that each case compares one string. Habilitar_Permisos is
 * checked per user, module and layout, for a user without groups, and after a dropped table.
 * Habilitar_Funcion is checked for its restricted answer and for a failed look-up. Messages go to
 * a ScriptedDialogService, whose shown entries the tests inspect.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "security/VentanaSegura.h"
#include "security/clsSeguridad.h"
#include "components/context/clsUsuario.h"

#include <QMap>
#include <optional>

namespace {

// Every message about a failed permission load must end with this text and be longer than it.
const QString Suffix = QStringLiteral(". Ocurrió un error durante la carga de los permisos.");

// The main window: two controls declared before the command bar ("[]"), one after it.
const char *const MainWindow = "txtBuscar tmrPendientes [] lblEstado";
// A window without a command bar; two of its controls share a name.
const char *const Panel = "cmdClientes cmdArticulos cmdClientes cmdFacturas";

// A window that remembers what permissions did to it. state() shows each control and command as
// on "+", off "-" or never touched "?", e.g. "txtBuscar- [1047+ 1105-] lblEstado?".
class FakeWindow
{
public:
    // Each space-separated name becomes one entry in m_controls and one control in ventana, in the
    // same order. The index is captured by value, so each callback writes to its own entry even
    // when names repeat, as in Panel. The "[]" entry gets a switch-all callback and a per-id
    // callback instead.
    explicit FakeWindow(const char *layout)
    {
        for (const QString &name : QString::fromUtf8(layout).split(u' ')) {
            const qsizetype index = m_controls.size();
            m_controls.append({name, std::nullopt});
            if (name == u"[]")
                ventana.controles.append({name, [this](bool on) { switchAll(on); },
                                          [this](int id, bool on) { return switchOne(id, on); }});
            else
                ventana.controles.append({name, [this, index](bool on) { m_controls[index].state = on; }, {}});
        }
    }
    // The callbacks in ventana capture this, so a copy's callbacks would still write into the
    // original.
    FakeWindow(const FakeWindow &) = delete;

    // The bar's commands come out in ascending id order, because QMap iterates by sorted key.
    QString state() const
    {
        QStringList parts;
        for (const Control &control : m_controls) {
            if (control.name != u"[]") {
                parts << control.name + mark(control.state);
                continue;
            }
            QStringList commands;
            for (auto command = m_commands.cbegin(); command != m_commands.cend(); ++command)
                commands << QString::number(command.key()) + mark(command.value());
            parts << u'[' + commands.join(u' ') + u']';
        }
        return parts.join(u' ');
    }

    VentanaSegura ventana;

private:
    struct Control
    {
        QString name;
        std::optional<bool> state;
    };

    static QString mark(std::optional<bool> state) { return !state ? QStringLiteral("?") : *state ? QStringLiteral("+") : QStringLiteral("-"); }

    // Touches every id in the map, whatever the tables grant.
    void switchAll(bool on)
    {
        for (std::optional<bool> &state : m_commands)
            state = on;
    }
    // Answers false for an id the map lacks, which is how the bar reports that it has no such
    // command, such as 4711. The state string is left unchanged in that case.
    bool switchOne(int id, bool on)
    {
        if (!m_commands.contains(id))
            return false;
        m_commands[id] = on;
        return true;
    }

    QList<Control> m_controls;
    // Every command starts untouched, shown as "?", until permissions switch it.
    QMap<int, std::optional<bool>> m_commands{{1047, {}}, {1105, {}}, {1200, {}}, {1300, {}}, {1301, {}}};
};

// Users: 1 administrator (groups 1 and 5), 2 group 5, 3 group 11, 4 without groups, 5 groups 5 and 11.
class clsSeguridadTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        run("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, Nombre) VALUES "
            "(1, 'admin', 'x', 'Administración'), (2, 'ventas', 'x', 'Ventas'), (3, 'almacen', 'x', 'Almacén'), "
            "(4, 'nadie', 'x', 'Sin grupos'), (5, 'mixto', 'x', 'Ventas y almacén')");
        // User 1 is the only member of group 1, and the first case treats group 1 as
        // administrator; user 4 has no row here.
        run("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (1, 1), (1, 5), (2, 5), (3, 11), (5, 5), (5, 11)");
        // 4711 is no command of the main window; 1200 belongs to module 2.
        run("INSERT INTO SGD_XTR_Menus_Grupos (CodMenu, Modulo, CodGrupo) VALUES "
            "(1047, 1, 5), (1105, 1, 5), (4711, 1, 5), (1200, 2, 5), (1301, 1, 11)");
        // SGD_Menus puts cmdArticulos in module 2. So in module 1 group 5 gets cmdClientes on but
        // cmdArticulos off, even though SGD_Menus_Grupos grants group 5 both.
        run("INSERT INTO SGD_Menus (Codigo, NombreInterno, Modulo) VALUES "
            "(1, 'cmdClientes', 1), (2, 'cmdArticulos', 2), (3, 'cmdFacturas', 1)");
        run("INSERT INTO SGD_Menus_Grupos (CodMenu, CodGrupo) VALUES (1, 5), (2, 5), (3, 11)");
        // Function 1029 is listed for group 1 and 1479 for group 11. The cases read a listed
        // function as restricted for members of that group.
        run("INSERT INTO SGD_Funciones_Grupos (Cod_Funcion, Cod_Grupo) VALUES (1029, 1), (1479, 11)");
    }

    void run(const char *sql) const { db->main.execute(QString::fromUtf8(sql)); }

    clsUsuario usuario(int codigo) const
    {
        clsUsuario usuario(db->main);
        // EXPECT rather than ASSERT, since a helper that returns a value cannot use ASSERT.
        EXPECT_TRUE(usuario.Cargar(codigo)) << usuario.ultimoError().toStdString();
        return usuario;
    }

    void expectCritical(const QString &text) const
    {
        // ASSERT_EQ returns only from this helper; the caller's test goes on.
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.shown().first().text, text);
        EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("¡Atención!"));
        EXPECT_EQ(dialogs.shown().first().icon, DialogIcon::Critical);
    }

    ScriptedDialogService dialogs;
};

TEST_P(clsSeguridadTest, HabilitarPermisosLeavesOnWhatTheUsersGroupsMayUse)
{
    struct Case { const char *what; int user; int module; const char *layout; const char *expected; };
    // Trace for user 2 in module 1: group 5 grants 1047 and 1105, so those go on. 4711 is offered
    // to the bar, which answers false. 1200 is granted in module 2 only, so it stays off with the
    // rest. In every non-administrator case the controls declared before the bar are switched off
    // and lblEstado, after it, is left "?".
    const Case cases[] = {
        {"administrator: everything, whatever the tables say", 1, 1, MainWindow,
         "txtBuscar+ tmrPendientes+ [1047+ 1105+ 1200+ 1300+ 1301+] lblEstado+"},
        {"group 5: its commands of the module; ids the bar lacks are ignored", 2, 1, MainWindow,
         "txtBuscar- tmrPendientes- [1047+ 1105+ 1200- 1300- 1301-] lblEstado?"},
        {"group 11 is no administrator", 3, 1, MainWindow,
         "txtBuscar- tmrPendientes- [1047- 1105- 1200- 1300- 1301+] lblEstado?"},
        {"groups 5 and 11 together", 5, 1, MainWindow,
         "txtBuscar- tmrPendientes- [1047+ 1105+ 1200- 1300- 1301+] lblEstado?"},
        {"another module", 2, 2, MainWindow,
         "txtBuscar- tmrPendientes- [1047- 1105- 1200+ 1300- 1301-] lblEstado?"},
        {"administrator without a command bar", 1, 1, Panel, "cmdClientes+ cmdArticulos+ cmdClientes+ cmdFacturas+"},
        {"without a command bar: the first control of each permitted name", 2, 1, Panel,
         "cmdClientes+ cmdArticulos- cmdClientes- cmdFacturas-"},
        {"group 11 without a command bar", 3, 1, Panel, "cmdClientes- cmdArticulos- cmdClientes- cmdFacturas+"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window and a fresh clsSeguridad for each case, so no switch carries over. The
        // dialog service is shared, which lets the final check cover all cases.
        FakeWindow window(c.layout);
        clsSeguridad seguridad(db->main, dialogs);
        // The module 1 cases rely on clsSeguridad starting in module 1.
        if (c.module != 1)
            seguridad.setModuloActual(c.module);
        EXPECT_TRUE(seguridad.Habilitar_Permisos(usuario(c.user), window.ventana));
        EXPECT_EQ(window.state().toStdString(), c.expected);
    }
    EXPECT_EQ(dialogs.count(), 0) << dialogs.lastText().toStdString();
}

TEST_P(clsSeguridadTest, AUserWithoutGroupsIsRefusedAndTheWindowLeftAlone)
{
    FakeWindow window(MainWindow);
    clsSeguridad seguridad(db->main, dialogs);
    EXPECT_FALSE(seguridad.Habilitar_Permisos(usuario(4), window.ventana));
    expectCritical(QStringLiteral("El usuario no pertenece a ningún grupo. Usuario no válido."));
    // Every entry still "?": nothing was switched before the refusal.
    EXPECT_EQ(window.state().toStdString(), "txtBuscar? tmrPendientes? [1047? 1105? 1200? 1300? 1301?] lblEstado?");
}

TEST_P(clsSeguridadTest, AFailedLookUpSaysWhyAndLeavesTheWindowSwitchedOff)
{
    struct Case { const char *droppedTable; const char *layout; const char *expected; };
    const Case cases[] = {
        {"SGD_XTR_Menus_Grupos", MainWindow, "txtBuscar- tmrPendientes- [1047- 1105- 1200- 1300- 1301-] lblEstado?"},
        {"SGD_Menus_Grupos", Panel, "cmdClientes- cmdArticulos- cmdClientes- cmdFacturas-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.droppedTable);
        // Drops are not undone, so the second case runs with both tables missing.
        db->main.execute(QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(c.droppedTable)));
        dialogs.clear();
        FakeWindow window(c.layout);
        clsSeguridad seguridad(db->main, dialogs);

        EXPECT_FALSE(seguridad.Habilitar_Permisos(usuario(2), window.ventana));
        ASSERT_EQ(dialogs.count(), 1);
        const QString text = dialogs.lastText();
        EXPECT_TRUE(text.endsWith(Suffix)) << text.toStdString();
        // The database's own error text comes before Suffix, so the message must be longer than
        // Suffix.
        EXPECT_GT(text.size(), Suffix.size()) << "the database's description comes first";
        expectCritical(text);
        // After a failed look-up, the controls before the bar and all of the bar's commands are
        // off and lblEstado is untouched; on the Panel, every control is off.
        EXPECT_EQ(window.state().toStdString(), c.expected);
    }
}

TEST_P(clsSeguridadTest, HabilitarFuncionAnswersWhetherTheFunctionIsRestricted)
{
    struct Case { int user; int function; bool restricted; };
    const Case cases[] = {
        {1, 1029, true},    // administrators get no exemption
        {1, 1479, false},   // restricted for another group
        {3, 1479, true},
        {5, 1479, true},
        {2, 1029, false},
    };
    clsSeguridad seguridad(db->main, dialogs);
    // One clsSeguridad answers every case. User 1 is in groups 1 and 5, so 1479, listed only for
    // group 11, is not restricted for it. User 5 is in groups 5 and 11, so group 11 restricts 1479
    // for it.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << ", function " << c.function);
        EXPECT_EQ(seguridad.Habilitar_Funcion(usuario(c.user), c.function), c.restricted);
    }
}

// A failed check is shown, and the function then counts as restricted.
TEST_P(clsSeguridadTest, HabilitarFuncionShowsAFailedCheckAndDenies)
{
    // The user is loaded before the table is dropped; only the restriction check then meets the
    // missing table.
    const clsUsuario ventas = usuario(2);
    db->main.execute(QStringLiteral("DROP TABLE SGD_Funciones_Grupos"));
    EXPECT_TRUE(clsSeguridad(db->main, dialogs).Habilitar_Funcion(ventas, 1029));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, DialogIcon::Critical);
    // Only the fixed start of the message is checked; the rest is the database's error text.
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("No se pudieron comprobar los permisos del usuario: ")))
        << dialogs.lastText().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(clsSeguridadTest);

}  // namespace
