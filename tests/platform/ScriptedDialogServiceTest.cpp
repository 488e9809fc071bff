#include "support/ScriptedDialogService.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using Kind = ScriptedDialogService::Shown::Kind;

TEST(ScriptedDialogService, AnswersFromTheScriptInOrderThenAsTheUserWouldByDefault)
{
    ScriptedDialogService scripted;
    DialogService &dialogs = scripted;
    scripted.answer(DialogButton::No);
    scripted.answer(DialogButton::Retry);
    scripted.answerInput(QStringLiteral("1234"));
    scripted.answerInput(std::nullopt);
    scripted.answerFile(QStringLiteral("/tmp/tarifa.csv"));

    // The first scripted answer is No, so the question returns false.
    EXPECT_FALSE(dialogs.question(QStringLiteral("¿Borrar?"), QStringLiteral("Zelvorin")));
    // Retry is among the offered buttons, so the scripted answer wins over the Cancel default.
    EXPECT_EQ(dialogs.message(QStringLiteral("Sin conexión"), QStringLiteral("Zelvorin"), DialogIcon::Warning,
                              DialogButton::Retry | DialogButton::Cancel, DialogButton::Cancel),
              DialogButton::Retry);
    EXPECT_EQ(dialogs.input(QStringLiteral("Contraseña"), QStringLiteral("Zelvorin")), QStringLiteral("1234"));
    EXPECT_EQ(dialogs.input(QStringLiteral("Serie"), QStringLiteral("Zelvorin")), std::nullopt);
    EXPECT_EQ(dialogs.openFileName(QStringLiteral("Abrir"), {}, {}), QStringLiteral("/tmp/tarifa.csv"));

    // The script is used up: Enter on the default button, cancelled boxes.
    EXPECT_TRUE(dialogs.question(QStringLiteral("¿Seguir?"), QStringLiteral("Zelvorin")));
    // With false as the third argument the default is No, so the unscripted question returns
    // false.
    EXPECT_FALSE(dialogs.question(QStringLiteral("¿Anular?"), QStringLiteral("Zelvorin"), false));
    EXPECT_EQ(dialogs.message(QStringLiteral("Sin conexión"), QStringLiteral("Zelvorin"), DialogIcon::Warning,
                              DialogButton::Retry | DialogButton::Cancel, DialogButton::Cancel),
              DialogButton::Cancel);
    EXPECT_EQ(dialogs.input(QStringLiteral("Contraseña"), QStringLiteral("Zelvorin")), std::nullopt);
    EXPECT_EQ(dialogs.saveFileName(QStringLiteral("Guardar"), {}, {}), QString());
    // Ten calls were made, five scripted and five unscripted, and count includes every one.
    EXPECT_EQ(scripted.count(), 10);
}

TEST(ScriptedDialogService, RecordsWhatEachDialogShowed)
{
    ScriptedDialogService scripted;
    DialogService &dialogs = scripted;

    dialogs.question(QStringLiteral("¿Desea anular la factura?"), QStringLiteral("Facturación"), false);
    dialogs.critical(QStringLiteral("No existe la tabla"), QStringLiteral("frmFacturacion:Cargar"));
    dialogs.input(QStringLiteral("Contraseña:"), QStringLiteral("Acceso"), QStringLiteral("x"), true);
    dialogs.saveFileName(QStringLiteral("Exportar"), QStringLiteral("/tmp"), QStringLiteral("PDF (*.pdf)"));

    const auto &shown = scripted.shown();
    ASSERT_EQ(shown.size(), 4);

    // A question is recorded as a Message with the Question icon and Yes and No buttons.
    EXPECT_EQ(shown[0].kind, Kind::Message);
    EXPECT_EQ(shown[0].text, QStringLiteral("¿Desea anular la factura?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Facturación"));
    EXPECT_EQ(shown[0].icon, DialogIcon::Question);
    EXPECT_EQ(shown[0].buttons, DialogButton::Yes | DialogButton::No);
    EXPECT_EQ(shown[0].defaultButton, DialogButton::No);

    // critical records a Critical icon and offers only Ok.
    EXPECT_EQ(shown[1].icon, DialogIcon::Critical);
    EXPECT_EQ(shown[1].title, QStringLiteral("frmFacturacion:Cargar"));
    EXPECT_EQ(shown[1].buttons, DialogButtons(DialogButton::Ok));

    EXPECT_EQ(shown[2].kind, Kind::Input);
    EXPECT_EQ(shown[2].prompt, QStringLiteral("Contraseña:"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Acceso"));
    EXPECT_EQ(shown[2].initial, QStringLiteral("x"));
    EXPECT_TRUE(shown[2].secret);

    EXPECT_EQ(shown[3].kind, Kind::SaveFile);
    EXPECT_EQ(shown[3].title, QStringLiteral("Exportar"));
    EXPECT_EQ(shown[3].dir, QStringLiteral("/tmp"));
    EXPECT_EQ(shown[3].filter, QStringLiteral("PDF (*.pdf)"));

    // texts lists message dialogs only, so the input prompt and the save title are left out.
    EXPECT_EQ(scripted.texts(),
              QStringList({QStringLiteral("¿Desea anular la factura?"), QStringLiteral("No existe la tabla")}));
    EXPECT_EQ(scripted.lastText(), QStringLiteral("No existe la tabla"));

    // clear empties the record, after which lastText gives an empty string.
    scripted.clear();
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(scripted.lastText(), QString());
}

TEST(ScriptedDialogService, FailsTheTestWhenTheScriptDoesNotFitTheDialogs)
{
    // Each block fails the test without stopping it, and the expected text must appear in the
    // failure message.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService scripted;
            scripted.answer(DialogButton::Yes);
            scripted.critical(QStringLiteral("Error"), QStringLiteral("Zelvorin"));
        },
        "Yes, a button it does not offer");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService scripted;
            DialogService &dialogs = scripted;
            dialogs.message(QStringLiteral("¿Guardar?"), QStringLiteral("Zelvorin"), DialogIcon::Question,
                            DialogButton::Yes | DialogButton::No);
        },
        "Ok, a button it does not offer");
    // Both queued answers are still pending when the service goes out of scope at the end of the
    // block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService scripted;
            scripted.answer(DialogButton::Ok);
            scripted.answerFile(QStringLiteral("/tmp/a.pdf"));
        },
        "2 scripted dialog answer(s) never used");
}
