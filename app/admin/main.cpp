#include "admin/AdminCommands.h"
#include "platform/services/Clock.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Printing lays text out with fonts, which needs a GUI application; the tool opens no window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr), in(stdin);
    const Clock clock;
    return AdminCommands(out, err, in, clock).run(app.arguments().mid(1));
}
