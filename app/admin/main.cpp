#include "admin/AdminCommands.h"
#include "platform/services/Clock.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // Printing lays text out with fonts, which needs a GUI application (offscreen: the tool opens
    // no window); every other command starts without one.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && qstrcmp(argv[1], "imprimir") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout), err(stderr), in(stdin);
    const Clock clock;
    return AdminCommands(out, err, in, clock).run(QCoreApplication::arguments().mid(1));
}
