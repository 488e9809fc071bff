#pragma once

#include <QString>

class Clock;
class Connection;
class DialogService;

// The security events of the program, written to SGD_Usuarios_Auditoria.
class Seguridad
{
public:
    enum Operacion {
        AccesoConEmpresa = 0,
        Salida = 1,
        ClaveErronea = 2,
        CuentaBloqueada = 3,
        AccesoSinEmpresa = 4,
        AccesoBloqueado = 7,
        SinAccesoCentral = 8,
        SinGrupo = 9,
    };

    // Host and time come from the program. A failure shows its box and answers false.
    static bool InsertarOperacion(const Connection &connection, int usuario, int operacion, const Clock &clock,
                                  DialogService &dialogs);
    static QString host();
};
