/*
 * Builds the yes/no question and the error box on the single abstract message call, so a test
 * double of message drives both. Any answer other than Yes counts as false.
 */
#include "platform/services/DialogService.h"

bool DialogService::question(const QString &text, const QString &title, bool defaultYes)
{
    const DialogButton defaultButton = defaultYes ? DialogButton::Yes : DialogButton::No;
    return message(text, title, DialogIcon::Question, DialogButton::Yes | DialogButton::No, defaultButton)
           == DialogButton::Yes;
}

void DialogService::critical(const QString &text, const QString &title)
{
    message(text, title, DialogIcon::Critical, DialogButton::Ok, DialogButton::Ok);
}
