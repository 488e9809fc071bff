/*
 * Plays the user for tests. Each dialog call first appends a Shown record to m_shown, then
 * answers. Most dialogs take the next answer queued for their kind. When that queue is empty they
 * fall back to the default button, a cancelled input, an empty file name or the proposed print
 * job. Tests queue answers with the answer methods before the code under test runs, in the order
 * its dialogs will open. The destructor reports any answers left over.
 */
#include "support/ScriptedDialogService.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

// Names each listed DialogButton; "?" covers any value outside them.
const char *buttonName(DialogButton button)
{
    switch (button) {
    case DialogButton::NoButton: return "NoButton";
    case DialogButton::Ok: return "Ok";
    case DialogButton::Cancel: return "Cancel";
    case DialogButton::Yes: return "Yes";
    case DialogButton::No: return "No";
    case DialogButton::Retry: return "Retry";
    case DialogButton::Abort: return "Abort";
    case DialogButton::Ignore: return "Ignore";
    }
    return "?";
}

} // namespace

void PrintTo(DialogButton button, std::ostream *os)
{
    *os << buttonName(button);
}

ScriptedDialogService::~ScriptedDialogService()
{
    // Counts the answers left in the four queues; m_shown is not counted, since recorded dialogs
    // need nothing more.
    const qsizetype unused = m_buttons.size() + m_inputs.size() + m_files.size() + m_printJobs.size();
    if (unused > 0)
        ADD_FAILURE() << unused << " scripted dialog answer(s) never used";
}

void ScriptedDialogService::answer(DialogButton button)
{
    m_buttons.enqueue(button);
}

void ScriptedDialogService::answerInput(std::optional<QString> text)
{
    m_inputs.enqueue(std::move(text));
}

void ScriptedDialogService::answerFile(const QString &fileName)
{
    m_files.enqueue(fileName);
}

void ScriptedDialogService::answerPrint(std::optional<PrintJob> job)
{
    m_printJobs.enqueue(std::move(job));
}

QStringList ScriptedDialogService::texts() const
{
    QStringList result;
    // Only Message records carry text, so indexes here differ from those of shown().
    for (const Shown &dialog : m_shown) {
        if (dialog.kind == Shown::Kind::Message)
            result << dialog.text;
    }
    return result;
}

QString ScriptedDialogService::lastText() const
{
    const QStringList all = texts();
    // An empty QString when no message was shown, so comparisons simply fail instead of reading
    // past an empty list.
    return all.isEmpty() ? QString() : all.last();
}

void ScriptedDialogService::clear()
{
    // Only the records go; queued answers stay, so a script set before clear() still applies.
    m_shown.clear();
}

DialogButton ScriptedDialogService::message(const QString &text, const QString &title, DialogIcon icon,
                                            DialogButtons buttons, DialogButton defaultButton)
{
    Shown dialog;
    dialog.kind = Shown::Kind::Message;
    dialog.text = text;
    dialog.title = title;
    dialog.icon = icon;
    dialog.buttons = buttons;
    dialog.defaultButton = defaultButton;
    // Recorded before answering, so a failing test can still inspect the dialog that got the wrong
    // answer.
    m_shown << dialog;

    // An empty queue means pressing Enter: a Yes/No box with default No and no script returns No.
    const DialogButton chosen = m_buttons.isEmpty() ? defaultButton : m_buttons.dequeue();
    // The user can only press a button the box has: anything else is a fault in the code or the test.
    if (!buttons.testFlag(chosen)) {
        ADD_FAILURE() << "message \"" << text.toStdString() << "\" answered with "
                      << buttonName(chosen) << ", a button it does not offer";
    }
    return chosen;
}

std::optional<QString> ScriptedDialogService::input(const QString &prompt, const QString &title,
                                                    const QString &initial, bool secret)
{
    Shown dialog;
    dialog.kind = Shown::Kind::Input;
    dialog.title = title;
    dialog.prompt = prompt;
    dialog.initial = initial;
    dialog.secret = secret;
    m_shown << dialog;

    // No queued text means the user cancelled; a queued std::nullopt cancels as well.
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

QString ScriptedDialogService::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    // Open and save share fileName; only the recorded kind tells them apart in shown().
    return fileName(Shown::Kind::OpenFile, title, dir, filter);
}

QString ScriptedDialogService::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return fileName(Shown::Kind::SaveFile, title, dir, filter);
}

QString ScriptedDialogService::fileName(Shown::Kind kind, const QString &title, const QString &dir,
                                        const QString &filter)
{
    Shown dialog;
    dialog.kind = kind;
    dialog.title = title;
    dialog.dir = dir;
    dialog.filter = filter;
    m_shown << dialog;

    // An empty name is what the caller sees when the picker is closed.
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

bool ScriptedDialogService::printerSetup()
{
    Shown dialog;
    dialog.kind = Shown::Kind::PrinterSetup;
    m_shown.append(dialog);
    // Nothing is queued for printer setup, so it always reports acceptance and cannot be scripted
    // to cancel.
    return true;
}

std::optional<PrintJob> ScriptedDialogService::printDialog(const PrintJob &proposal, int pageCount)
{
    Shown dialog;
    dialog.kind = Shown::Kind::Print;
    dialog.printJob = proposal;
    dialog.pageCount = pageCount;
    m_shown.append(dialog);
    // With no script the proposal comes back unchanged, as if Print were pressed; a queued job
    // replaces it and a queued nullopt cancels.
    return m_printJobs.isEmpty() ? std::optional<PrintJob>(proposal) : m_printJobs.dequeue();
}
