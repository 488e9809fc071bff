#pragma once

#include "platform/services/DialogService.h"

#include <QStringList>

// The dialogs of a generator without a screen: every message is kept, in order, for the refusal
// that follows it; a question takes its default answer, and nothing can be typed or chosen.
class MensajesRecogidos : public DialogService
{
public:
    DialogButton message(const QString &text, const QString &, DialogIcon, DialogButtons, DialogButton defaultButton) override
    {
        textos << text;
        return defaultButton;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &, bool) override { return std::nullopt; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool printerSetup() override { return false; }
    std::optional<PrintJob> printDialog(const PrintJob &, int) override { return std::nullopt; }

    QStringList textos;
};
