/*
 * Declares the DialogService implementation built on Qt widgets. It keeps the widget given at
 * construction, which is null by default, and overrides each request of the service: a button
 * choice, an optional text, an open or save path, printer setup, and an optional print job built
 * from a proposal and a page count.
 */
#pragma once

#include "platform/services/DialogService.h"

class QWidget;

// The dialogs the user sees: Qt message boxes, input dialogs and file dialogs.
class QtDialogService : public DialogService
{
public:
    explicit QtDialogService(QWidget *parent = nullptr);

    DialogButton message(const QString &text, const QString &title, DialogIcon icon,
                         DialogButtons buttons, DialogButton defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial, bool secret) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    bool printerSetup() override;
    std::optional<PrintJob> printDialog(const PrintJob &proposal, int pageCount) override;

private:
    // The widget passed to the constructor, or null when none was given.
    QWidget *m_parent;
};
