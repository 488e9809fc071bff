/*
 * Parses the XML layout with pugixml into a tree of Nodes for the menus and a list of ToolBars. It
 * stops at the first problem with a Spanish message that starts with the line to look at. The
 * Reader walks the root <barra>, reading every <menu> before any <herramientas>, and keeps two
 * registers across the walk: the line of each id, which catches repeats and checks tool-bar
 * references, and the id that owns each normalized shortcut. load adds the file checks around
 * fromXml. Every failure answers std::nullopt and writes the reason only when an error pointer is
 * given.
 */
#include "platform/commands/CommandLayout.h"

#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <pugixml.hpp>

namespace {

using Node = CommandLayout::Node;
using ToolBar = CommandLayout::ToolBar;
using Kind = CommandLayout::Kind;

// An exact, case-sensitive comparison of the element's name.
bool named(const pugi::xml_node &element, const char *name)
{
    return std::strcmp(element.name(), name) == 0;
}

// An absent attribute reads as empty text, which the readers below treat as not given.
QString text(const pugi::xml_node &element, const char *attribute)
{
    return QString::fromUtf8(element.attribute(attribute).value());
}

QString tag(const pugi::xml_node &element)
{
    return QStringLiteral("<%1>").arg(QString::fromUtf8(element.name()));
}

// The error pointer is optional; with null the message is dropped.
void report(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// Pre-order, so a pop-up's id comes before its children's. Id 0 is skipped, but its children are
// still visited.
void collectIds(const QList<Node> &nodes, QList<int> &ids)
{
    for (const Node &node : nodes) {
        if (node.id != 0)
            ids.append(node.id);
        collectIds(node.children, ids);
    }
}

// Reads the file strictly, so that a typing mistake in it stops the load with the line to look
// at instead of leaving a command out of the bar.
class Reader
{
public:
    // Holds a reference, so the byte array must outlive the Reader; pugixml's offsets index into
    // it for lineAt.
    explicit Reader(const QByteArray &xml) : m_xml(xml) {}

    bool read(QList<Node> &menus, QList<ToolBar> &toolBars);
    const QString &error() const { return m_error; }

private:
    bool readItems(const pugi::xml_node &parent, QList<Node> &items);
    bool readItem(const pugi::xml_node &element, Node &node);
    bool readToolBar(const pugi::xml_node &element, ToolBar &toolBar);
    bool readRequired(const pugi::xml_node &element, const char *attribute, QString &value);
    bool readId(const pugi::xml_node &element, const char *attribute, int &id);
    bool readFlag(const pugi::xml_node &element, const char *attribute, bool &flag);
    bool readShortcut(const pugi::xml_node &element, Node &node);
    bool onlyAttributes(const pugi::xml_node &element, std::initializer_list<const char *> allowed,
                        const QString &where);
    bool fail(const pugi::xml_node &element, const QString &message);
    bool failAt(ptrdiff_t offset, const QString &message);
    int lineAt(ptrdiff_t offset) const;

    const QByteArray &m_xml;
    // Lines start at 1, so the 0 that QHash::value answers for a missing id means not seen yet.
    QHash<int, int> m_lineOfId;
    QHash<QString, int> m_idOfShortcut;
    QString m_error;
};

bool Reader::read(QList<Node> &menus, QList<ToolBar> &toolBars)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(m_xml.constData(), size_t(m_xml.size()));
    if (!parsed) {
        // The start of the failing line is the byte after the last newline before the offset, or 0
        // when there is none. With the error at offset 25 and a newline at 19, the line starts at
        // 20 and the column is 6.
        const qsizetype lineStart = m_xml.lastIndexOf('\n', qsizetype(parsed.offset) - 1) + 1;
        return failAt(parsed.offset, QStringLiteral("el XML no es válido (columna %1).")
                                         .arg(qsizetype(parsed.offset) - lineStart + 1));
    }
    const pugi::xml_node root = document.document_element();
    if (!named(root, "barra"))
        return fail(root, QStringLiteral("se esperaba <barra> en lugar de %1.").arg(tag(root)));
    // The root accepts only version, and its text must be exactly 1; a missing version reads as
    // empty and fails too.
    if (!onlyAttributes(root, {"version"}, tag(root)))
        return false;
    if (text(root, "version") != QLatin1String("1"))
        return fail(root, QStringLiteral("la versión «%1» de <barra> no se admite; se espera version=\"1\".")
                              .arg(text(root, "version")));

    // Text and comments between elements are ignored; only an element other than the two known
    // ones fails.
    for (const pugi::xml_node &element : root.children()) {
        if (element.type() == pugi::node_element && !named(element, "menu") && !named(element, "herramientas"))
            return fail(element, QStringLiteral("%1 no se admite dentro de <barra>.").arg(tag(element)));
    }
    // Menus first, so that tool bars may refer to any id of them.
    for (const pugi::xml_node &element : root.children("menu")) {
        Node menu;
        if (!readItem(element, menu))
            return false;
        menus.append(menu);
    }
    for (const pugi::xml_node &element : root.children("herramientas")) {
        ToolBar toolBar;
        if (!readToolBar(element, toolBar))
            return false;
        toolBars.append(toolBar);
    }
    return true;
}

// Only element children become nodes; text and comments are skipped.
bool Reader::readItems(const pugi::xml_node &parent, QList<Node> &items)
{
    for (const pugi::xml_node &element : parent.children()) {
        if (element.type() != pugi::node_element)
            continue;
        Node node;
        if (!readItem(element, node))
            return false;
        items.append(node);
    }
    return true;
}

bool Reader::readItem(const pugi::xml_node &element, Node &node)
{
    // A separator takes no attributes at all.
    if (named(element, "separador")) {
        node.kind = Kind::Separator;
        return onlyAttributes(element, {}, tag(element));
    }
    const bool menu = named(element, "menu");
    if (!menu && !named(element, "comando"))
        return fail(element, QStringLiteral("%1 no se admite dentro de un menú.").arg(tag(element)));
    node.kind = menu ? Kind::Menu : Kind::Command;

    // A menu without id is plain structure: nothing switches it, so it has no state to start from.
    const bool withId = !menu || element.attribute("id");
    // Three allowed sets. Commands add atajo and marcable; menus with id have neither; menus
    // without id keep only titulo and icono.
    const bool attributesOk =
        !menu ? onlyAttributes(element, {"id", "titulo", "atajo", "icono", "grupo", "marcable", "oculto", "inactivo"},
                               tag(element))
        : withId ? onlyAttributes(element, {"id", "titulo", "icono", "grupo", "oculto", "inactivo"},
                                  QStringLiteral("<menu> con id"))
                 : onlyAttributes(element, {"titulo", "icono"}, QStringLiteral("<menu> sin id"));
    // The order of these checks decides which error is reported first, and titulo is required
    // everywhere. For a menu, marcable and atajo were already refused above, so they read as
    // absent and stay false and empty.
    if (!attributesOk || (withId && !readId(element, "id", node.id)) || !readRequired(element, "titulo", node.caption)
        || !readFlag(element, "grupo", node.beginGroup) || !readFlag(element, "marcable", node.checkable)
        || !readFlag(element, "oculto", node.hidden) || !readFlag(element, "inactivo", node.disabled)
        || !readShortcut(element, node))
        return false;
    node.icon = text(element, "icono");

    // Menus without id are not registered, so tool bars cannot refer to them.
    if (node.id != 0) {
        const int line = m_lineOfId.value(node.id);
        if (line != 0)
            return fail(element, QStringLiteral("el id %1 está repetido (ya aparece en la línea %2).")
                                     .arg(node.id)
                                     .arg(line));
        // The stored line feeds the repeat message and marks the id as known to readToolBar.
        m_lineOfId.insert(node.id, lineAt(element.offset_debug()));
    }
    // Children are read after the parent's id is registered, so a child repeating its parent's id
    // is caught.
    return !menu || readItems(element, node.children);
}

// Tool bars are read after every menu, so a ref may point to any command or pop-up id from any
// menu.
bool Reader::readToolBar(const pugi::xml_node &element, ToolBar &toolBar)
{
    if (!onlyAttributes(element, {"nombre"}, tag(element)) || !readRequired(element, "nombre", toolBar.name))
        return false;
    for (const pugi::xml_node &button : element.children()) {
        if (button.type() != pugi::node_element)
            continue;
        if (named(button, "separador")) {
            if (!onlyAttributes(button, {}, tag(button)))
                return false;
            // A separator is kept as id 0, the mark ToolBar uses for it.
            toolBar.items.append(0);
            continue;
        }
        if (!named(button, "comando"))
            return fail(button, QStringLiteral("%1 no se admite dentro de <herramientas>.").arg(tag(button)));
        int id = 0;
        if (!onlyAttributes(button, {"ref"}, QStringLiteral("<comando> de <herramientas>")) || !readId(button, "ref", id))
            return false;
        if (!m_lineOfId.contains(id))
            return fail(button, QStringLiteral("la barra de herramientas «%1» se refiere al id %2, que no está en ningún menú.")
                                    .arg(toolBar.name, QString::number(id)));
        toolBar.items.append(id);
    }
    return true;
}

// Empty counts as missing, so titulo="" fails the same way as an absent attribute.
bool Reader::readRequired(const pugi::xml_node &element, const char *attribute, QString &value)
{
    value = text(element, attribute);
    if (!value.isEmpty())
        return true;
    return fail(element, QStringLiteral("a %1 le falta el atributo «%2».").arg(tag(element), QString::fromUtf8(attribute)));
}

// 0 means "no id", so zero and negatives are refused along with text that toInt cannot read. "12"
// passes; "0", "-3" and "1a" fail.
bool Reader::readId(const pugi::xml_node &element, const char *attribute, int &id)
{
    QString value;
    if (!readRequired(element, attribute, value))
        return false;
    bool number = false;
    id = value.toInt(&number);
    if (number && id > 0)
        return true;
    return fail(element, QStringLiteral("el atributo «%1» debe ser un número entero positivo, no «%2».")
                             .arg(QString::fromUtf8(attribute), value));
}

// Only empty, 0 or 1 are accepted, and absent means false, so "true" fails.
bool Reader::readFlag(const pugi::xml_node &element, const char *attribute, bool &flag)
{
    const QString value = text(element, attribute);
    if (value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("1")) {
        flag = value == QLatin1String("1");
        return true;
    }
    return fail(element, QStringLiteral("el atributo «%1» debe valer 0 o 1, no «%2».").arg(QString::fromUtf8(attribute), value));
}

// A shortcut Qt cannot read, or one that two commands share, would silently do nothing.
bool Reader::readShortcut(const pugi::xml_node &element, Node &node)
{
    node.shortcut = text(element, "atajo");
    if (node.shortcut.isEmpty())
        return true;
    // An unreadable text gives an empty sequence, and each key in a readable one must be known.
    const QKeySequence keys = QKeySequence::fromString(node.shortcut, QKeySequence::PortableText);
    bool known = !keys.isEmpty();
    for (int i = 0; i < keys.count(); ++i)
        known = known && keys[i].key() != Qt::Key_unknown;
    if (!known)
        return fail(element, QStringLiteral("el atajo «%1» no es válido.").arg(node.shortcut));
    // Comparing Qt's own rewrite of the keys makes two spellings that Qt reads as the same keys
    // collide.
    const QString normalized = keys.toString(QKeySequence::PortableText);
    if (m_idOfShortcut.contains(normalized))
        return fail(element, QStringLiteral("el atajo %1 ya es del id %2.").arg(normalized).arg(m_idOfShortcut.value(normalized)));
    m_idOfShortcut.insert(normalized, node.id);
    return true;
}

// An empty allowed list forbids every attribute. where names the element in the message, such as
// "<menu> sin id".
bool Reader::onlyAttributes(const pugi::xml_node &element, std::initializer_list<const char *> allowed,
                            const QString &where)
{
    for (const pugi::xml_attribute &attribute : element.attributes()) {
        const auto isAttribute = [&](const char *name) { return std::strcmp(name, attribute.name()) == 0; };
        if (std::none_of(allowed.begin(), allowed.end(), isAttribute))
            return fail(element, QStringLiteral("el atributo «%1» no se admite en %2.")
                                     .arg(QString::fromUtf8(attribute.name()), where));
    }
    return true;
}

bool Reader::fail(const pugi::xml_node &element, const QString &message)
{
    return failAt(element.offset_debug(), message);
}

// Every reader stops at its first failure, so the stored message is always the first one found.
bool Reader::failAt(ptrdiff_t offset, const QString &message)
{
    m_error = QStringLiteral("Línea %1: %2").arg(QString::number(lineAt(offset)), message);
    return false;
}

int Reader::lineAt(ptrdiff_t offset) const
{
    return int(m_xml.left(std::max<qsizetype>(offset, 0)).count('\n')) + 1;
}

} // namespace

CommandLayout::CommandLayout(QList<Node> menus, QList<ToolBar> toolBars)
    : m_menus(std::move(menus))
    , m_toolBars(std::move(toolBars))
{
}

// Existence and readability are checked apart so that each gets its own message.
std::optional<CommandLayout> CommandLayout::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        report(error, QStringLiteral("No se encuentra el archivo de menús «%1».").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report(error, QStringLiteral("No se puede leer el archivo de menús «%1».").arg(path));
        return std::nullopt;
    }
    QString fault;
    // fault already starts with "Línea n:", so the message names both the file and the line.
    auto layout = fromXml(file.readAll(), &fault);
    if (!layout)
        report(error, QStringLiteral("El archivo de menús «%1» no es válido. %2").arg(path, fault));
    return layout;
}

// Menus and tool bars become a layout only when the whole read succeeds; a failed read drops the
// partial lists.
std::optional<CommandLayout> CommandLayout::fromXml(const QByteArray &xml, QString *error)
{
    Reader reader(xml);
    QList<Node> menus;
    QList<ToolBar> toolBars;
    if (!reader.read(menus, toolBars)) {
        report(error, reader.error());
        return std::nullopt;
    }
    return CommandLayout(std::move(menus), std::move(toolBars));
}

QList<int> CommandLayout::ids() const
{
    QList<int> ids;
    collectIds(m_menus, ids);
    return ids;
}
