/*
 * Implements the program's dialog service with Qt's standard dialogs, all parented to the one
 * widget given at construction. Message boxes translate the program's buttons and icons to Qt's
 * through one shared table, and the print dialog turns a proposed PrintJob into a QPrinter and
 * reads the user's choices back. Cancelled input gives nullopt, and a cancelled file dialog gives
 * an empty name.
 */
#include "platform/ui/QtDialogService.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <utility>

namespace {

// Each pair links one of the program's buttons to Qt's; all three converters below read this
// table, so a button missing here is unknown to all of them.
constexpr std::pair<DialogButton, QMessageBox::StandardButton> buttonTable[] = {
    {DialogButton::Ok, QMessageBox::Ok},
    {DialogButton::Cancel, QMessageBox::Cancel},
    {DialogButton::Yes, QMessageBox::Yes},
    {DialogButton::No, QMessageBox::No},
    {DialogButton::Retry, QMessageBox::Retry},
    {DialogButton::Abort, QMessageBox::Abort},
    {DialogButton::Ignore, QMessageBox::Ignore},
};

QMessageBox::StandardButton toQtButton(DialogButton button)
{
    for (const auto &[ours, qt] : buttonTable) {
        if (ours == button)
            return qt;
    }
    // Any button the table lacks, NoButton included, comes back as Qt's NoButton.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons toQtButtons(DialogButtons buttons)
{
    QMessageBox::StandardButtons result;
    for (const auto &[ours, qt] : buttonTable) {
        if (buttons.testFlag(ours))
            result |= qt;
    }
    return result;
}

DialogButton fromQtButton(QMessageBox::StandardButton button)
{
    for (const auto &[ours, qt] : buttonTable) {
        if (qt == button)
            return ours;
    }
    // Any Qt result the table does not list reads as NoButton.
    return DialogButton::NoButton;
}

QMessageBox::Icon toQtIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::None: return QMessageBox::NoIcon;
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

QtDialogService::QtDialogService(QWidget *parent)
    : m_parent(parent)
{
}

DialogButton QtDialogService::message(const QString &text, const QString &title, DialogIcon icon,
                                      DialogButtons buttons, DialogButton defaultButton)
{
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), m_parent);
    box.setDefaultButton(toQtButton(defaultButton));
    return fromQtButton(QMessageBox::StandardButton(box.exec()));
}

std::optional<QString> QtDialogService::input(const QString &prompt, const QString &title,
                                              const QString &initial, bool secret)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt,
                                               secret ? QLineEdit::Password : QLineEdit::Normal,
                                               initial, &accepted);
    // nullopt tells a cancel apart from an accepted empty text.
    if (!accepted)
        return std::nullopt;
    return text;
}

QString QtDialogService::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, dir, filter);
}

QString QtDialogService::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, dir, filter);
}

bool QtDialogService::printerSetup()
{
    // One printer for the whole program: the set-up chosen here is what later printing uses.
    static QPrinter printer;
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PrintJob> QtDialogService::printDialog(const PrintJob &proposal, int pageCount)
{
    // An empty proposed name starts from the system's default printer.
    const QPrinterInfo proposed = proposal.printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(proposal.printer);
    QPrinter printer(proposed, QPrinter::HighResolution);
    printer.setCopyCount(proposal.copies);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // At least 1, so a page count of 0 still gives the range 1..1.
    dialog.setMinMax(1, std::max(pageCount, 1));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The printer and the number of copies come back as the user left them, not as proposed.
    PrintJob job{.printer = printer.printerName(), .copies = printer.copyCount()};
    // The pages are filled only when the user picked a range; otherwise the job keeps PrintJob's
    // own defaults for them.
    if (printer.printRange() == QPrinter::PageRange) {
        job.firstPage = printer.fromPage();
        job.lastPage = printer.toPage();
    }
    return job;
}
