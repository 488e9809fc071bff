#pragma once

#include <QFlags>
#include <QString>
#include <optional>

enum class DialogIcon { None, Information, Warning, Critical, Question };

enum class DialogButton {
    NoButton = 0,
    Ok = 0x01,
    Cancel = 0x02,
    Yes = 0x04,
    No = 0x08,
    Retry = 0x10,
    Abort = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtons)

// What a print dialog settles: where, how many copies and which pages (from 1; 0 and 0 for all).
struct PrintJob
{
    QString printer;   // empty: the workstation's default
    int copies = 1;
    int firstPage = 0;
    int lastPage = 0;
};

// The one way the program shows a message box, asks a question or opens an input or file
// dialog, so that the windows' logic can be driven and checked without a screen.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // Returns the button the user chose; defaultButton should be one of buttons.
    virtual DialogButton message(const QString &text, const QString &title, DialogIcon icon,
                                 DialogButtons buttons = DialogButton::Ok,
                                 DialogButton defaultButton = DialogButton::Ok) = 0;

    // std::nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &initial = {}, bool secret = false) = 0;

    // An empty name when the user cancels.
    virtual QString openFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &dir, const QString &filter) = 0;

    // The printer set-up; false when the user cancels.
    virtual bool printerSetup() = 0;

    // The print dialog for a document of `pageCount` pages, opened on `proposal`; std::nullopt
    // when the user cancels.
    virtual std::optional<PrintJob> printDialog(const PrintJob &proposal, int pageCount) = 0;

    // Yes/No; true when the answer is Yes.
    bool question(const QString &text, const QString &title, bool defaultYes = true);

    // The program's error box.
    void critical(const QString &text, const QString &title);
};
