#pragma once

#include "platform/services/DialogService.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <iosfwd>

// Stands in for the user in tests: records every dialog the code shows and answers from a script.
// With the script used up it answers as if the user pressed Enter or closed the dialog: the
// default button, a cancelled input box, no file.
class ScriptedDialogService : public DialogService
{
public:
    struct Shown
    {
        enum class Kind { Message, Input, OpenFile, SaveFile, PrinterSetup, Print };

        Kind kind = Kind::Message;
        QString text;                  // messages
        QString title;
        DialogIcon icon = DialogIcon::None;
        DialogButtons buttons;
        DialogButton defaultButton = DialogButton::NoButton;
        QString prompt;                // input boxes
        QString initial;               // input boxes
        bool secret = false;           // input boxes
        QString dir;                   // file dialogs
        QString filter;                // file dialogs
        PrintJob printJob;             // print dialogs: what they were opened on
        int pageCount = 0;             // print dialogs
    };

    // A script answer left unused fails the test: the dialog it was meant for never came.
    ~ScriptedDialogService() override;

    void answer(DialogButton button);
    void answerInput(std::optional<QString> text);
    void answerFile(const QString &fileName);
    // The next print dialog settles this job, or is cancelled with std::nullopt.
    void answerPrint(std::optional<PrintJob> job);

    const QList<Shown> &shown() const { return m_shown; }
    qsizetype count() const { return m_shown.size(); }
    QStringList texts() const;         // the messages' texts, in order
    QString lastText() const;          // the last message's text
    void clear();                      // forgets what was shown; the script stays

    DialogButton message(const QString &text, const QString &title, DialogIcon icon,
                         DialogButtons buttons, DialogButton defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial, bool secret) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    // Recorded; accepted.
    bool printerSetup() override;
    // With the script used up, prints what the dialog was opened on, as Enter would.
    std::optional<PrintJob> printDialog(const PrintJob &proposal, int pageCount) override;

private:
    QString fileName(Shown::Kind kind, const QString &title, const QString &dir, const QString &filter);

    QList<Shown> m_shown;
    QQueue<DialogButton> m_buttons;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<std::optional<PrintJob>> m_printJobs;
};

// Readable button names in test failures.
void PrintTo(DialogButton button, std::ostream *os);
