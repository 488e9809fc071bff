/*
 * Tests CommandLayout's XML reader on a barra element of version 1. That element holds nested
 * menu, comando and separador elements, plus herramientas tool bars that refer to command ids. The
 * describe helper flattens the parsed menu tree into indented lines. expectTheFixture checks those
 * lines, the id list and the tool bars, so parsing from memory and loading from a file are held to
 * one expectation. The last test feeds one malformed body per case and compares the exact Spanish
 * message, including its line number.
 */
#include "support/QtPrinters.h"
#include "platform/commands/CommandLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises an XML declaration, a comment, &amp; entities, menus with and without ids, a menu
// nested inside a pop-up, and tool bars holding a separator.
const char *const Layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<barra version="1">
  <!-- Ventas -->
  <menu titulo="&amp;Ventas" icono="folder">
    <comando id="1105" titulo="&amp;Facturas..." atajo="Ctrl+Shift+F" icono="document-new"/>
    <separador/>
    <comando id="1106" titulo="&amp;Albaranes..." grupo="1" oculto="1" inactivo="0"/>
    <menu id="1314" titulo="Vínculos externos" grupo="1" inactivo="1" oculto="1" icono="go-home">
      <menu titulo="Listados">
        <comando id="1079" titulo="Marcar todo" marcable="1" inactivo="1"/>
      </menu>
    </menu>
  </menu>
  <menu titulo="Ve&amp;ntana"/>
  <herramientas nombre="Principal">
    <comando ref="1105"/>
    <separador/>
    <comando ref="1314"/>
  </herramientas>
  <herramientas nombre="Listados">
    <comando ref="1079"/>
  </herramientas>
</barra>
)";

// One line per node, indented by depth, naming every field that differs from its default.
void describe(const QList<CommandLayout::Node> &nodes, QStringList &lines, const QString &indent = {})
{
    for (const CommandLayout::Node &node : nodes) {
        if (node.kind == CommandLayout::Kind::Separator) {
            lines << indent + QStringLiteral("separador");
            continue;
        }
        // A menu without an id reads back with id 0.
        QStringList fields{node.kind == CommandLayout::Kind::Menu ? QStringLiteral("menu") : QStringLiteral("comando"),
                           QString::number(node.id), node.caption};
        if (!node.shortcut.isEmpty())
            fields << QStringLiteral("atajo=") + node.shortcut;
        if (!node.icon.isEmpty())
            fields << QStringLiteral("icono=") + node.icon;
        const std::pair<bool, const char *> flags[] = {{node.beginGroup, "grupo"}, {node.checkable, "marcable"},
                                                       {node.hidden, "oculto"},    {node.disabled, "inactivo"},
                                                       {node.isPopup(), "popup"}};
        for (const auto &[set, name] : flags)
            if (set)
                fields << QString::fromLatin1(name);
        lines << indent + fields.join(QLatin1Char(' '));
        // Children are described two spaces deeper; separators have no children and stop early
        // above.
        describe(node.children, lines, indent + QStringLiteral("  "));
    }
}

void expectTheFixture(const CommandLayout &layout)
{
    QStringList lines;
    describe(layout.menus(), lines);
    // The entities decode to a plain "&". inactivo="0" on 1106 adds no flag. Only the menu with an
    // id, 1314, is listed as popup; the nested "Listados" is not.
    EXPECT_EQ(lines, QStringList({
                         QStringLiteral("menu 0 &Ventas icono=folder"),
                         QStringLiteral("  comando 1105 &Facturas... atajo=Ctrl+Shift+F icono=document-new"),
                         QStringLiteral("  separador"),
                         QStringLiteral("  comando 1106 &Albaranes... grupo oculto"),
                         QStringLiteral("  menu 1314 Vínculos externos icono=go-home grupo oculto inactivo popup"),
                         QStringLiteral("    menu 0 Listados"),
                         QStringLiteral("      comando 1079 Marcar todo marcable inactivo"),
                         QStringLiteral("menu 0 Ve&ntana"),
                     }));
    // Ids follow document order depth-first, so the nested 1079 comes after 1314, and menus
    // without an id are left out.
    EXPECT_EQ(layout.ids(), QList<int>({1105, 1106, 1314, 1079}));

    ASSERT_EQ(layout.toolBars().size(), 2);
    EXPECT_EQ(layout.toolBars()[0].name, QStringLiteral("Principal"));
    // A tool bar separator reads back as item 0.
    EXPECT_EQ(layout.toolBars()[0].items, QList<int>({1105, 0, 1314}));
    EXPECT_EQ(layout.toolBars()[1].name, QStringLiteral("Listados"));
    EXPECT_EQ(layout.toolBars()[1].items, QList<int>({1079}));
}

TEST(CommandLayoutTest, ReadsMenusPopupsAttributesAndToolBars)
{
    QString error;
    const auto layout = CommandLayout::fromXml(Layout, &error);
    ASSERT_TRUE(layout) << error.toStdString();
    expectTheFixture(*layout);
}

TEST(CommandLayoutTest, LoadsAFileAndNamesItWhenItIsMissingOrWrong)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("Zelvorin_Principal.xml"));
    const QString wrong = folder.filePath(QStringLiteral("Roto.xml"));
    for (const auto &[path, content] : {std::pair{good, QByteArray(Layout)},
                                        std::pair{wrong, QByteArray("<barra version=\"1\">\n<menu>\n</barra>")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when each iteration ends, so both files are complete before loading.
        file.write(content);
    }

    QString error;
    const auto layout = CommandLayout::load(good, &error);
    ASSERT_TRUE(layout) << error.toStdString();
    expectTheFixture(*layout);

    EXPECT_FALSE(CommandLayout::load(folder.filePath(QStringLiteral("Falta.xml")), &error));
    // The message for a missing file names the full path that was asked for.
    EXPECT_EQ(error, QStringLiteral("No se encuentra el archivo de menús «%1».").arg(folder.filePath(QStringLiteral("Falta.xml"))));

    EXPECT_FALSE(CommandLayout::load(wrong, &error));
    // Only the prefix is compared, since the text after "Línea 3:" depends on the XML reader.
    EXPECT_TRUE(error.startsWith(QStringLiteral("El archivo de menús «%1» no es válido. Línea 3:").arg(wrong)))
        << error.toStdString();
}

TEST(CommandLayoutTest, RejectsFaultsWithTheLineAndWhatIsWrong)
{
    struct Case
    {
        const char *fault;
        const char *body;   // the lines inside <barra version="1">, from line 2
        const char *message;
    };
    const Case cases[] = {
        {"duplicate id",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\"/>\n</menu>\n<menu titulo=\"B\">\n"
         "<menu id=\"1105\" titulo=\"Dos\"/>\n</menu>",
         "Línea 6: el id 1105 está repetido (ya aparece en la línea 3)."},
        {"tool bar refers to an unknown id",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\"/>\n</menu>\n<herramientas nombre=\"Principal\">\n"
         "<comando ref=\"1105\"/>\n<comando ref=\"9999\"/>\n</herramientas>",
         "Línea 7: la barra de herramientas «Principal» se refiere al id 9999, que no está en ningún menú."},
        {"command without caption",
         "<menu titulo=\"A\">\n<comando id=\"1105\"/>\n</menu>",
         "Línea 3: a <comando> le falta el atributo «titulo»."},
        {"command with an empty caption",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"\"/>\n</menu>",
         "Línea 3: a <comando> le falta el atributo «titulo»."},
        {"command without id",
         "<menu titulo=\"A\">\n<comando titulo=\"Uno\"/>\n</menu>",
         "Línea 3: a <comando> le falta el atributo «id»."},
        {"id that is no number",
         "<menu titulo=\"A\">\n<comando id=\"11O5\" titulo=\"Uno\"/>\n</menu>",
         "Línea 3: el atributo «id» debe ser un número entero positivo, no «11O5»."},
        {"flag other than 0 or 1",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\" grupo=\"si\"/>\n</menu>",
         "Línea 3: el atributo «grupo» debe valer 0 o 1, no «si»."},
        {"shortcut Qt cannot read",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\" atajo=\"Ctlr+F\"/>\n</menu>",
         "Línea 3: el atajo «Ctlr+F» no es válido."},
        {"shortcut of two commands",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\" atajo=\"Ctrl+Shift+F\"/>\n"
         "<comando id=\"1106\" titulo=\"Dos\" atajo=\"shift+ctrl+f\"/>\n</menu>",
         "Línea 4: el atajo Ctrl+Shift+F ya es del id 1105."},
        {"misspelt attribute",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\" marcabel=\"1\"/>\n</menu>",
         "Línea 3: el atributo «marcabel» no se admite en <comando>."},
        {"state on a menu without id, which nothing could switch",
         "<menu titulo=\"A\" oculto=\"1\"/>",
         "Línea 2: el atributo «oculto» no se admite en <menu> sin id."},
        {"unknown element in a menu",
         "<menu titulo=\"A\">\n<boton id=\"1105\" titulo=\"Uno\"/>\n</menu>",
         "Línea 3: <boton> no se admite dentro de un menú."},
        {"tool bar without name",
         "<herramientas>\n</herramientas>",
         "Línea 2: a <herramientas> le falta el atributo «nombre»."},
        {"XML that does not close",
         "<menu titulo=\"A\">\n<comando id=\"1105\" titulo=\"Uno\">\n</menu>",
         "Línea 4: el XML no es válido (columna 3)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const QByteArray xml = QByteArray("<barra version=\"1\">\n") + c.body + "\n</barra>\n";
        QString error;
        EXPECT_FALSE(CommandLayout::fromXml(xml, &error));
        // Notable cases: an empty titulo counts as missing. "shift+ctrl+f" clashes with
        // "Ctrl+Shift+F", so shortcuts are compared as key sequences, not as text. A flag on a
        // menu without an id is rejected.
        EXPECT_EQ(error, QString::fromUtf8(c.message));
    }

    QString error;
    EXPECT_FALSE(CommandLayout::fromXml("<barra version=\"2\"/>", &error));
    EXPECT_EQ(error, QStringLiteral("Línea 1: la versión «2» de <barra> no se admite; se espera version=\"1\"."));
}

} // namespace
