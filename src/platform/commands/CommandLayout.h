#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The command bar as a layout file describes it: the menus, left to right, and the tool bars that
// show some of their commands. It is read once; the state that changes while the program runs
// lives in CommandBar.
class CommandLayout
{
public:
    enum class Kind { Menu, Command, Separator };

    struct Node
    {
        Kind kind = Kind::Command;
        int id = 0;   // 0: a menu without id, or a separator
        QString caption;
        QString shortcut;   // Qt's portable text, e.g. "Ctrl+Shift+F"
        QString icon;       // an icon-theme name
        bool beginGroup = false;
        bool checkable = false;
        bool hidden = false;
        bool disabled = false;
        QList<Node> children;

        // A sub-menu with an id is a command of its own: permissions and the program switch it.
        bool isPopup() const { return kind == Kind::Menu && id != 0; }
    };

    struct ToolBar
    {
        QString name;
        QList<int> items;   // command ids; 0 marks a separator
    };

    // std::nullopt, with the reason in error, when the file is missing or not a valid layout.
    static std::optional<CommandLayout> load(const QString &path, QString *error = nullptr);
    static std::optional<CommandLayout> fromXml(const QByteArray &xml, QString *error = nullptr);

    const QList<Node> &menus() const { return m_menus; }
    const QList<ToolBar> &toolBars() const { return m_toolBars; }

    // Every id of the menus, pop-ups included, in the order the file gives them.
    QList<int> ids() const;

private:
    CommandLayout(QList<Node> menus, QList<ToolBar> toolBars);

    QList<Node> m_menus;
    QList<ToolBar> m_toolBars;
};
