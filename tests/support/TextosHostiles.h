#pragma once

#include <QFile>
#include <QStringList>

// The texts every text field must keep unchanged or refuse with a message: one a line of
// tests/data/hostile-strings.txt, after its header, with \t and \n made real.
inline QStringList textosHostiles(const QString &carpetaFuentes)
{
    QFile fichero(carpetaFuentes + QStringLiteral("/tests/data/hostile-strings.txt"));
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    QStringList textos;
    for (const QString &linea : QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1Char('#')) || linea.isEmpty())
            continue;
        textos << QString(linea).replace(QStringLiteral("\\t"), QStringLiteral("\t")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    return textos;
}
