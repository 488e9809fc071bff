#pragma once

#include "platform/commands/CommandLayout.h"

#include <QHash>
#include <QList>
#include <QString>

// The live state of every command of the bar, keyed by id. The program changes it while it runs
// (company load, permissions, toggles); the windows copy it to their actions when told to sync.
class CommandBar
{
public:
    // A command added under a pop-up while the program runs, such as an external link.
    struct RunTimeCommand
    {
        int id = 0;
        QString caption;
        bool beginGroup = false;
    };

    explicit CommandBar(const CommandLayout &layout);

    // Back to the layout's starting state, without run-time commands: the company load starts
    // from here so that nothing the previous company set is left behind.
    void reset();

    bool has(int id) const;
    bool isPopup(int id) const;
    QString caption(int id) const;
    bool isVisible(int id) const;
    bool isEnabled(int id) const;
    bool isChecked(int id) const;
    bool beginsGroup(int id) const;

    // Each answers false, and changes nothing, when the bar has no command with that id.
    bool setCaption(int id, const QString &caption);
    bool setVisible(int id, bool visible);
    bool setEnabled(int id, bool enabled);
    bool setChecked(int id, bool checked);
    bool setBeginGroup(int id, bool beginGroup);

    // Every command, buttons, pop-ups and run-time commands alike: what permissions switch first.
    void setAllEnabled(bool enabled);

    // Replaces the run-time commands of a pop-up. Answers false, and changes nothing, when popupId
    // is no pop-up or a child's id is taken.
    bool setRunTimeChildren(int popupId, const QList<RunTimeCommand> &children);
    // The ids of the run-time commands of a pop-up, in order.
    QList<int> children(int popupId) const;

private:
    // Default-constructed, as an unknown id reads: hidden and disabled.
    struct State
    {
        QString caption;
        bool visible = false;
        bool enabled = false;
        bool checked = false;
        bool beginGroup = false;
        bool popup = false;
    };

    void addStartingStates(const QList<CommandLayout::Node> &nodes);
    State state(int id) const;
    template <typename T>
    bool set(int id, T State::*field, const T &value);

    QHash<int, State> m_start;
    QHash<int, State> m_states;
    QHash<int, QList<int>> m_runTimeChildren;
};
