#pragma once

#include "platform/services/DialogService.h"

#include <QStringList>

// The dialogs of a command without a screen: every message is kept, in order, for the command to
// print; a question takes its default answer, and nothing can be typed or chosen.
class ConsoleDialogs : public DialogService
{
public:
    DialogButton message(const QString &text, const QString &title, DialogIcon icon, DialogButtons buttons,
                         DialogButton defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &initial, bool secret) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool printerSetup() override { return false; }
    std::optional<PrintJob> printDialog(const PrintJob &, int) override { return std::nullopt; }

    const QStringList &messages() const { return m_messages; }
    // How many error boxes were shown: the core shows a failed read or write of the database so.
    int errors() const { return m_errors; }

private:
    QStringList m_messages;
    int m_errors = 0;
};
