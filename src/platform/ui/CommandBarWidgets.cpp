/*
 * Turns a CommandLayout into the window's menus, actions and tool bars, then mirrors a CommandBar
 * onto them. addItems recurses through the menu nodes, and track() records each command's action
 * and group separator by id; tool bars reuse those actions, so the menus must be built first.
 * sync() rebuilds the run-time children of pop-ups, then copies caption, visibility, enabled and
 * check state from the bar to every tracked action. A triggered action writes its check back to
 * the bar and emits triggered(id).
 */
#include "platform/ui/CommandBarWidgets.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using Node = CommandLayout::Node;

CommandBarWidgets::CommandBarWidgets(const CommandLayout &layout, CommandBar &bar, QMainWindow *window)
    : QObject(window)
    , m_bar(bar)
    , m_menuBar(window->menuBar())
{
    addItems(m_menuBar, layout.menus());
    for (const CommandLayout::ToolBar &items : layout.toolBars()) {
        QToolBar *toolBar = window->addToolBar(items.name);
        toolBar->setObjectName(items.name);
        for (int id : items.items) {
            // Id 0 in a tool bar's list stands for a separator.
            if (id == 0)
                toolBar->addSeparator();
            else
                toolBar->addAction(m_actions.value(id));
        }
    }
    sync();
}

void CommandBarWidgets::addItems(QWidget *container, const QList<Node> &nodes)
{
    for (const Node &node : nodes) {
        if (node.kind == CommandLayout::Kind::Separator) {
            addSeparator(container);
            continue;
        }
        // Each command with an id gets its own separator before it, which sync() shows only when
        // the bar says the command begins a group.
        QAction *groupSeparator = node.id != 0 ? addSeparator(container) : nullptr;
        QAction *action = nullptr;
        if (node.kind == CommandLayout::Kind::Menu) {
            auto *menu = new QMenu(node.caption, container);
            addItems(menu, node.children);
            action = menu->menuAction();
            // Pop-ups are kept so that sync() can fill them with the bar's run-time children.
            if (node.isPopup())
                m_popups.insert(node.id, menu);
        } else {
            action = new QAction(node.caption, container);
            action->setCheckable(node.checkable);
            action->setShortcut(QKeySequence::fromString(node.shortcut, QKeySequence::PortableText));
        }
        if (!node.icon.isEmpty())
            action->setIcon(QIcon::fromTheme(node.icon));
        container->addAction(action);
        if (node.id != 0)
            track(node.id, action, groupSeparator);
    }
}

QAction *CommandBarWidgets::addSeparator(QWidget *container)
{
    auto *separator = new QAction(container);
    separator->setSeparator(true);
    container->addAction(separator);
    return separator;
}

void CommandBarWidgets::track(int id, QAction *action, QAction *groupSeparator)
{
    // cmdId lets code that holds only the QAction find its command.
    action->setProperty("cmdId", id);
    m_actions.insert(id, action);
    m_groupSeparators.insert(id, groupSeparator);
    connect(action, &QAction::triggered, this, [this, id, action](bool checked) {
        // Qt has already toggled the action; the bar must agree before the next sync.
        if (action->isCheckable())
            m_bar.setChecked(id, checked);
        emit triggered(id);
    });
}

QAction *CommandBarWidgets::action(int id) const
{
    return m_actions.value(id);
}

QMenu *CommandBarWidgets::menu(const QString &caption) const
{
    // Compared with the full caption, including any & mnemonic.
    for (QAction *action : m_menuBar->actions()) {
        if (action->text() == caption)
            return action->menu<QMenu *>();
    }
    return nullptr;
}

void CommandBarWidgets::sync()
{
    // Pop-ups are rebuilt first so that the actions they create get their text and state in the
    // loop below.
    for (auto popup = m_popups.cbegin(); popup != m_popups.cend(); ++popup)
        syncRunTimeChildren(popup.key(), popup.value());
    for (auto command = m_actions.cbegin(); command != m_actions.cend(); ++command) {
        const int id = command.key();
        QAction *action = command.value();
        action->setText(m_bar.caption(id));
        action->setVisible(m_bar.isVisible(id));
        action->setEnabled(m_bar.isEnabled(id));
        if (action->isCheckable())
            action->setChecked(m_bar.isChecked(id));
        m_groupSeparators.value(id)->setVisible(m_bar.beginsGroup(id) && m_bar.isVisible(id));
    }
}

void CommandBarWidgets::syncRunTimeChildren(int popupId, QMenu *popup)
{
    const QList<int> wanted = m_bar.children(popupId);
    QList<int> &built = m_builtChildren[popupId];
    // An unchanged list keeps its actions, so an open menu is not rebuilt at every sync.
    if (built == wanted)
        return;
    for (int id : std::as_const(built)) {
        for (QAction *old : {m_actions.take(id), m_groupSeparators.take(id)}) {
            popup->removeAction(old);
            old->deleteLater();   // the user may be running it right now
        }
    }
    for (int id : wanted) {
        QAction *groupSeparator = addSeparator(popup);
        // Created without text; sync() gives it the bar's caption right after.
        auto *action = new QAction(popup);
        popup->addAction(action);
        track(id, action, groupSeparator);
    }
    built = wanted;
}
