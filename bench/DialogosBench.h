#pragma once

#include "platform/services/DialogService.h"

#include <stdexcept>

// No user sits at a benchmark: every box takes its default answer, and nothing is asked.
class DialogosPorDefecto : public DialogService
{
public:
    DialogButton message(const QString &, const QString &, DialogIcon, DialogButtons, DialogButton defecto) override { return defecto; }
    std::optional<QString> input(const QString &, const QString &, const QString &, bool) override { return std::nullopt; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool printerSetup() override { return false; }
    std::optional<PrintJob> printDialog(const PrintJob &, int) override { return std::nullopt; }
};

// A run that measures only the happy path: any message is a failure that stops it.
class DialogosQueFallan : public DialogosPorDefecto
{
public:
    DialogButton message(const QString &texto, const QString &, DialogIcon, DialogButtons, DialogButton) override
    {
        throw std::runtime_error(texto.toStdString());
    }
};
