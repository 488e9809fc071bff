/*
 * Tests the widgets built from a command layout. Menus and a tool bar hang on a main window, and
 * each command id has a single action shared by menu and tool bar. sync copies the command bar's
 * visibility, enablement, caption, check, group starts and run-time children onto those actions.
 * Running an action by shortcut or trigger emits triggered with its id, and a toggle leaves its
 * check in the bar.
 */
#include "support/QtPrinters.h"
#include "platform/ui/CommandBarWidgets.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Declares commands with id, shortcut, icon, group start and checkable flag, popup 1314 for
// run-time children, a plain sub-menu, an empty menu, and a tool bar referring to commands by id.
const char *const Layout = R"(<barra version="1">
  <menu titulo="&amp;Ventas">
    <comando id="1105" titulo="&amp;Facturas..." atajo="Ctrl+Shift+F" icono="document-new"/>
    <comando id="1106" titulo="&amp;Albaranes..." grupo="1"/>
    <menu id="1314" titulo="Vínculos externos" grupo="1"/>
    <menu titulo="Listados">
      <comando id="1079" titulo="Marcar todo" marcable="1"/>
    </menu>
  </menu>
  <menu titulo="Ve&amp;ntana"/>
  <herramientas nombre="Principal">
    <comando ref="1105"/>
    <separador/>
    <comando ref="1106"/>
  </herramientas>
</barra>)";

class CommandBarWidgetsTest : public testing::Test
{
protected:
    // Menus are looked up by their title, mnemonic ampersand included.
    QMenu *ventas() const { return widgets.menu(QStringLiteral("&Ventas")); }
    // The popup is reached through the action for id 1314, which carries the sub-menu.
    QMenu *vinculos() const { return widgets.action(1314)->menu<QMenu *>(); }

    // The separator the menu shows before the command, if any.
    static QAction *separatorBefore(const QMenu *menu, QAction *action)
    {
        const QList<QAction *> actions = menu->actions();
        const qsizetype at = actions.indexOf(action);
        // Returns null when the command is first in the menu or the entry before it is not a
        // separator.
        return at > 0 && actions[at - 1]->isSeparator() ? actions[at - 1] : nullptr;
    }

    static QList<int> commandIds(const QMenu *menu)
    {
        QList<int> ids;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                ids << action->property("cmdId").toInt();
        return ids;
    }

    // Members are built in declaration order. The bar and the widgets need the layout, and the spy
    // needs the widgets, so this order must stay.
    CommandLayout layout = *CommandLayout::fromXml(Layout);
    CommandBar bar{layout};
    QMainWindow window;
    CommandBarWidgets widgets{layout, bar, &window};
    QSignalSpy runs{&widgets, &CommandBarWidgets::triggered};
};

TEST_F(CommandBarWidgetsTest, BuildsMenusAndToolBarsWithOneActionPerId)
{
    QStringList menus;
    for (QAction *menu : window.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Ventas"), QStringLiteral("Ve&ntana")}));
    ASSERT_TRUE(widgets.menu(QStringLiteral("Ve&ntana")));
    EXPECT_TRUE(widgets.menu(QStringLiteral("Ve&ntana"))->actions().isEmpty());

    ASSERT_TRUE(ventas());
    EXPECT_EQ(commandIds(ventas()), QList<int>({1105, 1106, 1314, 0})) << "the plain sub-menu Listados has no id";
    QAction *facturas = widgets.action(1105);
    EXPECT_EQ(facturas->text(), QStringLiteral("&Facturas..."));
    EXPECT_EQ(facturas->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    ASSERT_TRUE(vinculos());
    EXPECT_EQ(vinculos()->title(), QStringLiteral("Vínculos externos"));

    QAction *marcar = widgets.action(1079);
    ASSERT_TRUE(marcar);
    EXPECT_TRUE(marcar->isCheckable());
    EXPECT_EQ(marcar->property("cmdId").toInt(), 1079);
    // The checkable command lives in the Listados sub-menu, so its first associated object is that
    // menu.
    EXPECT_EQ(qobject_cast<QMenu *>(marcar->associatedObjects().first())->title(), QStringLiteral("Listados"));

    const auto toolBars = window.findChildren<QToolBar *>();
    ASSERT_EQ(toolBars.size(), 1);
    const QList<QAction *> buttons = toolBars.first()->actions();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0], facturas) << "the button shares the menu's action";
    EXPECT_TRUE(buttons[1]->isSeparator());
    EXPECT_EQ(buttons[2], widgets.action(1106));
    // An id absent from the layout gives no action.
    EXPECT_EQ(widgets.action(9999), nullptr);
}

TEST_F(CommandBarWidgetsTest, SyncMirrorsTheBarAndResetBringsBackTheStart)
{
    bar.setVisible(1106, false);
    bar.setEnabled(1105, false);
    bar.setEnabled(1314, false);
    bar.setCaption(1105, QStringLiteral("[C] &Facturas..."));
    bar.setChecked(1079, true);
    // Changes to the bar reach the actions only when sync is called.
    widgets.sync();

    EXPECT_FALSE(widgets.action(1106)->isVisible());
    EXPECT_FALSE(widgets.action(1105)->isEnabled());
    EXPECT_FALSE(widgets.action(1314)->isEnabled());
    EXPECT_EQ(widgets.action(1105)->text(), QStringLiteral("[C] &Facturas..."));
    EXPECT_TRUE(widgets.action(1079)->isChecked());

    // reset restores the layout's starting state, which the next sync copies back.
    bar.reset();
    widgets.sync();
    EXPECT_TRUE(widgets.action(1106)->isVisible());
    EXPECT_TRUE(widgets.action(1105)->isEnabled());
    EXPECT_TRUE(widgets.action(1314)->isEnabled());
    EXPECT_EQ(widgets.action(1105)->text(), QStringLiteral("&Facturas..."));
    EXPECT_FALSE(widgets.action(1079)->isChecked());
}

TEST_F(CommandBarWidgetsTest, AGroupSeparatorShowsOnlyBeforeAVisibleCommandThatBeginsAGroup)
{
    struct Case
    {
        int id;
        bool beginGroup;
        bool visible;
        bool separatorShown;
    };
    // Every command, even the first in its menu, has a separator action before it, so one is
    // always found. The cases show it is visible only when the command both starts a group and is
    // visible. Cases run in sequence, so state from earlier rows carries on.
    const Case cases[] = {
        {1106, true, true, true},
        {1106, false, true, false},
        {1106, true, false, false},
        {1105, true, true, true},
        {1314, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " grupo " << c.beginGroup << " visible " << c.visible);
        bar.setBeginGroup(c.id, c.beginGroup);
        bar.setVisible(c.id, c.visible);
        widgets.sync();
        QAction *separator = separatorBefore(ventas(), widgets.action(c.id));
        ASSERT_TRUE(separator);
        EXPECT_EQ(separator->isVisible(), c.separatorShown);
    }
}

TEST_F(CommandBarWidgetsTest, RunTimeChildrenAppearUnderThePopupAndRun)
{
    // Each run-time child gives an id, a caption and a group start flag. Only the second starts a
    // group, so only its separator shows.
    bar.setRunTimeChildren(1314, {{10007, QStringLiteral("Web"), false}, {10008, QStringLiteral("Correo"), true}});
    widgets.sync();
    EXPECT_EQ(commandIds(vinculos()), QList<int>({10007, 10008}));
    EXPECT_EQ(widgets.action(10008)->text(), QStringLiteral("Correo"));
    EXPECT_FALSE(separatorBefore(vinculos(), widgets.action(10007))->isVisible());
    EXPECT_TRUE(separatorBefore(vinculos(), widgets.action(10008))->isVisible());

    // A run-time child reports its own id through triggered, like a layout command.
    widgets.action(10008)->trigger();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.takeFirst().first().toInt(), 10008);

    // New children replace the old ones, whose actions are then gone.
    bar.setRunTimeChildren(1314, {{10009, QStringLiteral("Tienda")}});
    widgets.sync();
    EXPECT_EQ(commandIds(vinculos()), QList<int>({10009}));
    EXPECT_EQ(widgets.action(10007), nullptr);

    // reset also clears the run-time children.
    bar.reset();
    widgets.sync();
    EXPECT_TRUE(vinculos()->actions().isEmpty());
    EXPECT_EQ(widgets.action(10009), nullptr);
}

TEST_F(CommandBarWidgetsTest, RunningACommandReportsItsIdAndAToggleKeepsItsCheck)
{
    // Shortcuts reach only an exposed, active window, so the test waits for both before pressing
    // keys.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.takeFirst().first().toInt(), 1105);

    bar.setEnabled(1105, false);
    widgets.sync();
    // The same shortcut on the disabled action must not emit triggered.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(runs.isEmpty()) << "a disabled command does not run";

    // Triggering the checkable action toggles it on, and the bar records that check.
    widgets.action(1079)->trigger();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.takeFirst().first().toInt(), 1079);
    EXPECT_TRUE(bar.isChecked(1079));
    widgets.sync();
    EXPECT_TRUE(widgets.action(1079)->isChecked()) << "the next sync keeps what the user checked";
}

} // namespace
