/*
 * Checks the Qt adapter QtVentanaSegura with a real QMainWindow on SQLite. SetUp seeds user 1 in
 * group 1 and user 2 in group 5, with group 5 allowed 1047 and 1301 in module 1. It builds actions
 * tagged with a "cmdId" property and registers the search box, the window as command bar, and the
 * status label, in that order. aplicar runs Habilitar_Permisos for a user, and enabledCommands
 * reads back which tagged actions are enabled.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "security/clsSeguridad.h"
#include "components/context/clsUsuario.h"
#include "security/ui/QtVentanaSegura.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The main window's layout: a search box declared before the command bar and a status label after
// it. The menu "Archivo" holds 1047, 1105, 1200 and the sub-menu "Listados" (1300) with 1301; the
// tool bar shares 1047 and has 1400 of its own.
class QtVentanaSeguraTest : public ::testing::Test
{
protected:
    // The fixture is not parameterised: db is fixed to SQLite and the tests use TEST_F.
    void SetUp() override
    {
        db.installSchema();
        db.main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, Nombre) VALUES "
                                       "(1, 'admin', 'x', 'Administración'), (2, 'ventas', 'x', 'Ventas')"));
        db.main.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (1, 1), (2, 5)"));
        db.main.execute(QStringLiteral("INSERT INTO SGD_XTR_Menus_Grupos (CodMenu, Modulo, CodGrupo) VALUES (1047, 1, 5), (1301, 1, 5)"));

        // Object names are what the permission code sees for each control.
        buscar->setObjectName(QStringLiteral("txtBuscar"));
        estado->setObjectName(QStringLiteral("lblEstado"));
        window.setCentralWidget(buscar);
        window.statusBar()->addWidget(estado);

        archivo = window.menuBar()->addMenu(QStringLiteral("Archivo"));
        for (int id : {1047, 1105, 1200})
            command(archivo->addAction(QStringLiteral("Comando %1").arg(id)), id);
        QMenu *listados = archivo->addMenu(QStringLiteral("Listados"));
        command(listados->menuAction(), 1300);
        command(listados->addAction(QStringLiteral("Ventas por cliente")), 1301);
        tools = window.addToolBar(QStringLiteral("Herramientas"));
        // The tool bar reuses the 1047 action instead of a new one, so switching that action also
        // switches its tool button, as checked in the first test.
        tools->addAction(commands.value(1047));
        command(tools->addAction(QStringLiteral("Imprimir")), 1400);

        // The order decides the indexes in ventana.controles: 0 is buscar and 1 is the bar, which
        // the second test reads by index.
        ventana.agregar(buscar).agregarBarraDeComandos(&window).agregar(estado);
    }

    // The cmdId property is what makes an action a command. Archivo's menu action has none, so
    // permissions leave it alone.
    void command(QAction *action, int id)
    {
        action->setProperty("cmdId", id);
        commands.insert(id, action);
    }

    QList<int> enabledCommands() const
    {
        QList<int> enabled;
        // Ids come out ascending, so the administrator case can compare with commands.keys().
        for (auto command = commands.cbegin(); command != commands.cend(); ++command)
            if (command.value()->isEnabled())
                enabled << command.key();
        return enabled;
    }

    bool aplicar(int user)
    {
        clsUsuario usuario(db.main);
        EXPECT_TRUE(usuario.Cargar(user));
        return clsSeguridad(db.main, dialogs).Habilitar_Permisos(usuario, ventana);
    }

    TestDatabase db{Engine::SQLite};
    ScriptedDialogService dialogs;
    QMainWindow window;
    // The window takes ownership of both widgets through setCentralWidget and addWidget, and
    // deletes them with itself.
    QLineEdit *buscar = new QLineEdit;
    QLabel *estado = new QLabel;
    QMenu *archivo = nullptr;
    QToolBar *tools = nullptr;
    QMap<int, QAction *> commands;
    QtVentanaSegura ventana;
};

TEST_F(QtVentanaSeguraTest, OnlyThePermittedActionsStayEnabled)
{
    // For user 2, the Listados action 1300 and the tool bar's 1400 stay off because only 1047 and
    // 1301 are granted. buscar, before the bar, is switched off; estado, after it, is never
    // touched.
    ASSERT_TRUE(aplicar(2));
    EXPECT_EQ(enabledCommands(), QList<int>({1047, 1301}));
    EXPECT_TRUE(tools->widgetForAction(commands.value(1047))->isEnabled());
    EXPECT_FALSE(buscar->isEnabled());
    EXPECT_TRUE(estado->isEnabled());
    EXPECT_TRUE(archivo->menuAction()->isEnabled()) << "a menu without an id is no command";
    // No override cursor may remain set after Habilitar_Permisos returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The same window is used again: the administrator turns back on everything user 2 switched
    // off, including buscar.
    ASSERT_TRUE(aplicar(1));
    EXPECT_EQ(enabledCommands(), commands.keys());
    EXPECT_TRUE(buscar->isEnabled());
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_F(QtVentanaSeguraTest, TheBarFindsCommandsInSubMenusAndAnswersForMissingOnes)
{
    const VentanaSegura::Control &barra = ventana.controles.at(1);
    ASSERT_TRUE(barra.esBarraDeComandos());
    // 1301 sits inside the Listados sub-menu; the bar still finds it and switches it off.
    EXPECT_TRUE(barra.comando(1301, false));
    EXPECT_FALSE(commands.value(1301)->isEnabled());
    EXPECT_FALSE(barra.comando(4711, false));
    EXPECT_FALSE(ventana.controles.at(0).esBarraDeComandos());
}

}  // namespace
