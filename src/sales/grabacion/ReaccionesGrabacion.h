#pragma once

#include <QList>
#include <QString>

// How the sales window answers each result code of storing: the message it shows (or the store's
// own), how it shows it, the tab page and field it goes to, the buttons it enables and what it does
// next. The one table that names the window's reactions; every code gets a visible message.
struct ReaccionGrabacion
{
    enum class Aviso { Ninguno, Advertencia, Error, Tarea };
    enum class Foco { Ninguno, Fecha, Cliente, Serie, FormaPago, Agente, Referencia };
    enum class Botones {
        Ninguno,
        Todos,               // the document stays: every command again
        RecuperarYSalir,     // the state is unknown, or a new document begins
    };
    enum class Despues { Nada, ComprobarExistencias, NuevoDocumento };

    static constexpr int Cualquiera = -1;   // the row of every code without its own
    static constexpr int SinPestana = -1;

    int codigo = Cualquiera;
    QString mensaje;   // empty: the store's message for the code
    Aviso aviso = Aviso::Error;
    int pestana = SinPestana;   // tab page, from 0
    Foco foco = Foco::Ninguno;
    Botones botones = Botones::Todos;
    Despues despues = Despues::Nada;

    bool operator==(const ReaccionGrabacion &) const = default;

    // The reaction to a code: its own row, or the row of every other code.
    static ReaccionGrabacion Para(int codigo);
    static const QList<ReaccionGrabacion> &Tabla();
    static QString Titulo(Aviso aviso);
};
