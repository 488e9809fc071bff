#pragma once

#include "platform/commands/CommandBar.h"
#include "platform/commands/CommandLayout.h"

#include <QHash>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The command bar on screen: the window's menus and tool bars, one QAction per command id (a
// tool-bar button shares the menu's action) carrying the id in the property "cmdId". The actions
// show the CommandBar's state as of the last sync(); the bar must outlive this object.
class CommandBarWidgets : public QObject
{
    Q_OBJECT
public:
    CommandBarWidgets(const CommandLayout &layout, CommandBar &bar, QMainWindow *window);

    // nullptr when the bar has no such command; a pop-up answers its menu's action.
    QAction *action(int id) const;
    // A top-level menu by its caption, such as the window list "Ve&ntana" that the window fills.
    QMenu *menu(const QString &caption) const;

    // Copies the CommandBar's state to the actions and rebuilds the run-time commands of the
    // pop-ups whose list changed.
    void sync();

signals:
    // The user ran a command; a checkable one has already written its new check to the bar.
    void triggered(int id);

private:
    void addItems(QWidget *container, const QList<CommandLayout::Node> &nodes);
    void syncRunTimeChildren(int popupId, QMenu *popup);
    void track(int id, QAction *action, QAction *groupSeparator);
    static QAction *addSeparator(QWidget *container);

    CommandBar &m_bar;
    QMenuBar *m_menuBar;
    QHash<int, QAction *> m_actions;
    QHash<int, QAction *> m_groupSeparators;   // before each command in its menu, shown for beginGroup
    QHash<int, QMenu *> m_popups;
    QHash<int, QList<int>> m_builtChildren;
};
