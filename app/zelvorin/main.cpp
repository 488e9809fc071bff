#include "Arranque.h"
#include "StartupRoutines.h"
#include "services/Clock.h"
#include "ui/QtStartupUi.h"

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
    if (qtSpanish.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtSpanish);
    StartupRoutines::registrar();
    const Clock reloj;
    QtStartupUi ui(reloj);
    // Ending is immediate: once the connections are closed no further event may run.
    Arranque arranque(ui, reloj, Arranque::Entorno::actual(), [](int exitCode) { std::exit(exitCode); });
    if (arranque.Main() != Arranque::Fin::Principal)
        return 0;
    return app.exec();
}
