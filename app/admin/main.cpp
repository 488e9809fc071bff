#include "admin/AdminCommands.h"
#include "platform/services/Clock.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr), in(stdin);
    const Clock clock;
    return AdminCommands(out, err, in, clock).run(app.arguments().mid(1));
}
