#pragma once

#include "platform/database/Connection.h"

class DialogService;
class clsEmpresa;

// The authorisation PIN that lets a clerk return more than was invoiced: the password of a user
// of the program, asked with that user's alias and checked as the login checks it (hashes only,
// letter case by "Seg_UsuariosContraseñaSegura"). Nothing typed is kept or shown.
class AutorizacionPin
{
public:
    AutorizacionPin(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    // Asks alias and PIN; true when they match. A wrong or cancelled PIN answers false (a wrong one
    // after saying so).
    bool Pedir() const;
    bool Comprobar(const QString &alias, const QString &pin) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
};
