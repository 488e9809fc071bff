/*
 * Keeps the live state of each command in a hash keyed by id. The hash is built once from the
 * layout's menus into m_start and copied, so that reset can restore it. Readers answer a default
 * State (hidden, disabled, unchecked) for an unknown id. Setters all go through one member-pointer
 * template that refuses unknown ids. Run-time children of a pop-up are stored both as states and
 * as an ordered id list per pop-up, so a later replacement removes exactly the earlier ones.
 */
#include "platform/commands/CommandBar.h"

#include <QSet>

CommandBar::CommandBar(const CommandLayout &layout)
{
    addStartingStates(layout.menus());
    m_states = m_start;
}

// Depth first. Separators and menus without id have id 0 and get no state, but their children are
// still visited. Every command starts unchecked.
void CommandBar::addStartingStates(const QList<CommandLayout::Node> &nodes)
{
    for (const CommandLayout::Node &node : nodes) {
        if (node.id != 0)
            m_start.insert(node.id, {node.caption, !node.hidden, !node.disabled, false, node.beginGroup, node.isPopup()});
        addStartingStates(node.children);
    }
}

void CommandBar::reset()
{
    m_states = m_start;
    m_runTimeChildren.clear();
}

bool CommandBar::has(int id) const
{
    return m_states.contains(id);
}

CommandBar::State CommandBar::state(int id) const
{
    return m_states.value(id);
}

bool CommandBar::isPopup(int id) const
{
    return state(id).popup;
}

QString CommandBar::caption(int id) const
{
    return state(id).caption;
}

bool CommandBar::isVisible(int id) const
{
    return state(id).visible;
}

bool CommandBar::isEnabled(int id) const
{
    return state(id).enabled;
}

bool CommandBar::isChecked(int id) const
{
    return state(id).checked;
}

bool CommandBar::beginsGroup(int id) const
{
    return state(id).beginGroup;
}

template <typename T>
bool CommandBar::set(int id, T State::*field, const T &value)
{
    const auto found = m_states.find(id);
    if (found == m_states.end())
        return false;
    found.value().*field = value;
    return true;
}

bool CommandBar::setCaption(int id, const QString &caption)
{
    return set(id, &State::caption, caption);
}

bool CommandBar::setVisible(int id, bool visible)
{
    return set(id, &State::visible, visible);
}

bool CommandBar::setEnabled(int id, bool enabled)
{
    return set(id, &State::enabled, enabled);
}

bool CommandBar::setChecked(int id, bool checked)
{
    return set(id, &State::checked, checked);
}

bool CommandBar::setBeginGroup(int id, bool beginGroup)
{
    return set(id, &State::beginGroup, beginGroup);
}

void CommandBar::setAllEnabled(bool enabled)
{
    for (State &state : m_states)
        state.enabled = enabled;
}

bool CommandBar::setRunTimeChildren(int popupId, const QList<RunTimeCommand> &children)
{
    // Only a pop-up with an id in the bar qualifies; an unknown id reads as not a pop-up.
    if (!isPopup(popupId))
        return false;
    const QList<int> previous = m_runTimeChildren.value(popupId);
    QSet<int> ids;
    for (const RunTimeCommand &child : children) {
        // An id is taken when another command holds it, or when it repeats within children. This
        // pop-up's own previous run-time children do not count, since they are about to be
        // removed. Replacing children 900 and 901 with 901 and 902 passes.
        const bool taken = (m_states.contains(child.id) && !previous.contains(child.id)) || ids.contains(child.id);
        if (child.id <= 0 || taken)
            return false;
        ids.insert(child.id);
    }

    // All checks ran before this point, so a refused call has removed nothing.
    for (int id : previous)
        m_states.remove(id);
    QList<int> &current = m_runTimeChildren[popupId];
    current.clear();
    for (const RunTimeCommand &child : children) {
        // Run-time children start visible, enabled and unchecked, and are never pop-ups
        // themselves.
        m_states.insert(child.id, {child.caption, true, true, false, child.beginGroup, false});
        current.append(child.id);
    }
    return true;
}

QList<int> CommandBar::children(int popupId) const
{
    return m_runTimeChildren.value(popupId);
}
