#pragma once

#include <QString>

// Where a program user's own choice (a grid's columns, a view mode) is kept among the
// workstation's user settings: one group per user of the program.
inline QString AjusteUsuario(int usuario, const QString &nombre)
{
    return QStringLiteral("Usuario%1/%2").arg(usuario).arg(nombre);
}
