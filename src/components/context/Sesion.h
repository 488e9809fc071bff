#pragma once

#include "platform/database/Connection.h"

#include <QString>

class Clock;
class DialogService;
class clsEmpresa;
class clsSeguridad;
class clsUsuario;

// What every window receives before it is shown: the two connections, the company contexts,
// the logged-in user and the program's services. There is one per run: start-up owns it, the
// main window fills in the company contexts it owns, and windows are handed a reference to it.
struct Sesion
{
    Connection Conexion;
    Connection ConexionCont;
    clsEmpresa *cEmpresa = nullptr;
    clsEmpresa *cEmpCont = nullptr;
    clsUsuario *usuario = nullptr;
    clsSeguridad *seguridad = nullptr;   // menu permissions of the program
    const Clock *reloj = nullptr;
    DialogService *dialogos = nullptr;
    QString version;
    QString perfil;   // key of the connection profile in use
    // Names of the data sources, for reports and outside modules; never a password.
    struct OrigenDatos
    {
        QString nombre;
        QString baseDatos;
        QString usuario;
    };
    OrigenDatos odbc;
    OrigenDatos odbcCont;
    QString cadenaConexion;   // where the main data lives, without credentials
};
