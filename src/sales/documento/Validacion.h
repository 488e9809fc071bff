#pragma once

#include <QString>

// The answer of a header field's check: accepted, or refused with the message the user sees.
struct Validacion
{
    bool aceptada = true;
    QString mensaje;
    QString titulo;

    static Validacion correcta() { return {}; }
    static Validacion rechazo(const QString &mensaje, const QString &titulo = QStringLiteral("¡ Atención !"))
    {
        return {false, mensaje, titulo};
    }
};
