/*
 * Starts the desktop program: it gives Qt's own texts Spanish translations, installs the icon
 * theme and registers the startup routines before anything runs. The report program's path comes
 * from the installation settings, falling back to a file beside the executable. The startup
 * interface is built with a callback that creates and loads the main window once a session and
 * company are chosen, and Arranque drives startup; only when it ends with the main window does the
 * event loop run.
 */
#include "sales/lineas/ExistenciasLinea.h"
#include "startup/Arranque.h"
#include "startup/StartupRoutines.h"
#include "platform/services/Clock.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "startup/ui/QtStartupUi.h"
#include "shell/ui/TemaIconos.h"
#include "shell/ui/frmPrincipal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvorin"));
    // Qt's own buttons and dialogs speak Spanish like the rest of the program.
    QTranslator qtSpanish;
    // If the translation file is not found, Qt's texts stay in its default language and startup
    // goes on.
    if (qtSpanish.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);
    TemaIconos::instalar();

    StartupRoutines::registrar();
    ExistenciasLinea::registrarRutinas();
    const Clock reloj;
    const QString carpeta = QCoreApplication::applicationDirPath();
    const frmPrincipal::Entorno entorno{
        carpeta, AppPaths::userSettingsPath(),
        SettingsStore(AppPaths::installationSettingsPath()).text(QStringLiteral("Informes/Programa"), carpeta + QStringLiteral("/OrvikREPORT"))};

    std::unique_ptr<frmPrincipal> principal;
    std::unique_ptr<QtStartupUi> ui;
    // The callback reads ui by reference, so ui must already be assigned when Arranque calls it;
    // both pointers live in main and so outlive the event loop.
    ui = std::make_unique<QtStartupUi>(reloj, [&](Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar) {
        principal = std::make_unique<frmPrincipal>(sesion, entorno, ui->cambioClave(), std::move(alCerrar));
        principal->setCodigoEmpresa(codigoEmpresa);
        principal->show();
        principal->Cargar();
    });
    // Ending is immediate: once the connections are closed no further event may run.
    Arranque arranque(*ui, reloj, Arranque::Entorno::actual(), [](int exitCode) { std::exit(exitCode); });
    // Any other ending means no main window was opened, so the program returns without entering
    // the event loop.
    if (arranque.Main() != Arranque::Fin::Principal)
        return 0;
    return app.exec();
}
