/*
 * Tests CommandBar, the runtime state of commands built from a CommandLayout. That state covers
 * captions, visibility, enablement, check and group marks per id, plus run-time children placed
 * under a pop-up menu. The tests show that setters return false and change nothing for ids the bar
 * lacks, that a clashing set of children is refused whole, and that reset returns every command to
 * what the layout declared. The states helper flattens a list of ids into one line each, so a
 * whole bar state compares as one QStringList.
 */
#include "support/QtPrinters.h"
#include "platform/commands/CommandBar.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Starting state comes from the attributes: oculto hides 1106, inactivo disables 1200, marcable
// makes 1079 checkable but unchecked, and the menu with an id, 1314, is a pop-up.
const char *const Layout = R"(<barra version="1">
  <menu titulo="Archivo">
    <comando id="1105" titulo="&amp;Facturas..."/>
    <comando id="1106" titulo="Albaranes" grupo="1" oculto="1"/>
    <comando id="1200" titulo="Familia" inactivo="1"/>
    <comando id="1079" titulo="Marcar todo" marcable="1"/>
    <menu id="1314" titulo="Vínculos externos"/>
  </menu>
</barra>)";

const QList<int> Ids = {1105, 1106, 1200, 1079, 1314};

class CommandBarTest : public testing::Test
{
protected:
    // One line per command: caption and the flags that are set.
    QStringList states(const QList<int> &ids) const
    {
        QStringList lines;
        for (int id : ids) {
            // The caption comes first, then flags in fixed order. An unknown id has an empty
            // caption and no flags, so joining gives "1999 " with a trailing space.
            QStringList fields{QString::number(id), bar.caption(id)};
            const std::pair<bool, const char *> flags[] = {{bar.isVisible(id), "visible"}, {bar.isEnabled(id), "activo"},
                                                           {bar.isChecked(id), "marcado"}, {bar.beginsGroup(id), "grupo"},
                                                           {bar.isPopup(id), "popup"}};
            for (const auto &[set, name] : flags)
                if (set)
                    fields << QString::fromLatin1(name);
            lines << fields.join(QLatin1Char(' '));
        }
        return lines;
    }

    // The fixed layout is expected to parse; the bar is built from the parsed result.
    CommandBar bar{*CommandLayout::fromXml(Layout)};
};

TEST_F(CommandBarTest, ResetUndoesEverythingAPreviousCompanyChanged)
{
    const QStringList starting = {
        QStringLiteral("1105 &Facturas... visible activo"),
        QStringLiteral("1106 Albaranes activo grupo"),
        QStringLiteral("1200 Familia visible"),
        QStringLiteral("1079 Marcar todo visible activo"),
        QStringLiteral("1314 Vínculos externos visible activo popup"),
    };
    EXPECT_EQ(states(Ids), starting);

    // What a company load does: captions prefixed (twice, as a second load would), commands shown,
    // hidden and switched, permissions and the links of the company.
    for (int load = 0; load < 2; ++load)
        EXPECT_TRUE(bar.setCaption(1200, QStringLiteral("[C] ") + bar.caption(1200)));
    EXPECT_EQ(bar.caption(1200), QStringLiteral("[C] [C] Familia"));
    EXPECT_TRUE(bar.setCaption(1105, QStringLiteral("Facturas de Almacén Sur")));
    EXPECT_TRUE(bar.setVisible(1106, true));
    EXPECT_TRUE(bar.setVisible(1105, false));
    EXPECT_TRUE(bar.setBeginGroup(1106, false));
    EXPECT_TRUE(bar.setBeginGroup(1079, true));
    EXPECT_TRUE(bar.setChecked(1079, true));
    // Disabling everything also clears activo on the pop-up 1314; only 1200 is switched back on.
    bar.setAllEnabled(false);
    EXPECT_TRUE(bar.setEnabled(1200, true));
    // The third field of a run-time command sets its group mark, as the states at 186 show.
    EXPECT_TRUE(bar.setRunTimeChildren(1314, {{10007, QStringLiteral("Web"), true}}));
    EXPECT_EQ(states(Ids), QStringList({
                               QStringLiteral("1105 Facturas de Almacén Sur"),
                               QStringLiteral("1106 Albaranes visible"),
                               QStringLiteral("1200 [C] [C] Familia visible activo"),
                               QStringLiteral("1079 Marcar todo visible marcado grupo"),
                               QStringLiteral("1314 Vínculos externos visible popup"),
                           }));

    // Reset must also drop run-time children, not only restore flags and captions.
    bar.reset();
    EXPECT_EQ(states(Ids), starting);
    EXPECT_TRUE(bar.children(1314).isEmpty());
    EXPECT_FALSE(bar.has(10007));
}

TEST_F(CommandBarTest, ACommandMissingFromTheBarIsSkipped)
{
    // Each setter is tried on 1999, an id the layout never declares.
    const std::pair<const char *, std::function<bool(int)>> setters[] = {
        {"setCaption", [&](int id) { return bar.setCaption(id, QStringLiteral("Otro")); }},
        {"setVisible", [&](int id) { return bar.setVisible(id, true); }},
        {"setEnabled", [&](int id) { return bar.setEnabled(id, true); }},
        {"setChecked", [&](int id) { return bar.setChecked(id, true); }},
        {"setBeginGroup", [&](int id) { return bar.setBeginGroup(id, true); }},
        {"setRunTimeChildren", [&](int id) { return bar.setRunTimeChildren(id, {{10001, QStringLiteral("Web")}}); }},
    };
    for (const auto &[name, set] : setters) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(set(1999));
        EXPECT_FALSE(bar.has(1999));
        // A refused setRunTimeChildren must not register its child id either.
        EXPECT_FALSE(bar.has(10001));
    }
    EXPECT_EQ(states({1999}), QStringList({QStringLiteral("1999 ")})) << "unknown: hidden and disabled";
    // 1105 is a plain command, so it cannot take children even though it exists.
    EXPECT_FALSE(bar.setRunTimeChildren(1105, {{10001, QStringLiteral("Web")}})) << "1105 is no pop-up";
    EXPECT_FALSE(bar.has(10001));
}

TEST_F(CommandBarTest, RunTimeChildrenAreCommandsOfTheirPopupUntilReplaced)
{
    ASSERT_TRUE(bar.setRunTimeChildren(1314, {{10007, QStringLiteral("Web"), false}, {10002, QStringLiteral("Correo"), true}}));
    EXPECT_EQ(bar.children(1314), QList<int>({10007, 10002}));
    EXPECT_EQ(states({10007, 10002}), QStringList({QStringLiteral("10007 Web visible activo"),
                                                   QStringLiteral("10002 Correo visible activo grupo")}));
    bar.setAllEnabled(false);
    // Run-time children follow setAllEnabled like the layout's own commands.
    EXPECT_FALSE(bar.isEnabled(10007)) << "permissions switch run-time commands too";

    // A clash leaves the current children as they are.
    const QList<QList<CommandBar::RunTimeCommand>> clashes = {
        {{1105, QStringLiteral("Pisa un comando")}},
        {{10003, QStringLiteral("Uno")}, {10003, QStringLiteral("Repetido")}},
    };
    // One case reuses an existing layout id, the other repeats an id within the list; both are
    // refused as a whole.
    for (const auto &children : clashes) {
        EXPECT_FALSE(bar.setRunTimeChildren(1314, children));
        EXPECT_EQ(bar.children(1314), QList<int>({10007, 10002}));
        // Shows that the clashing entry did not overwrite the existing command 1105.
        EXPECT_EQ(bar.caption(1105), QStringLiteral("&Facturas..."));
        EXPECT_FALSE(bar.has(10003));
    }

    // Replacing may keep an id; the others go.
    ASSERT_TRUE(bar.setRunTimeChildren(1314, {{10002, QStringLiteral("Correo nuevo")}}));
    EXPECT_EQ(bar.children(1314), QList<int>({10002}));
    EXPECT_FALSE(bar.has(10007));
    // The kept id takes all its fields from the new entry: 10002 loses the group mark it had,
    // since the new entry omits it.
    EXPECT_EQ(states({10002}), QStringList({QStringLiteral("10002 Correo nuevo visible activo")}));
}

} // namespace
