#include "shell/ui/TemaIconos.h"

#include <QIcon>
#include <QStandardPaths>

void TemaIconos::instalar()
{
    // Platforms without a desktop theme (offscreen, minimal) do not look in the system's icon
    // folders either.
    QStringList carpetas = QIcon::themeSearchPaths();
    for (const QString &carpeta :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!carpetas.contains(carpeta))
            carpetas << carpeta;
    QIcon::setThemeSearchPaths(carpetas);

    const QString tema = QString::fromLatin1(respaldo);
    QIcon::setFallbackThemeName(tema);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(tema);
}
