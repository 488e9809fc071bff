#pragma once

#include "security/VentanaSegura.h"
#include "platform/database/Connection.h"

class DialogService;
class clsUsuario;

// Which commands of a window a user may use, from the groups the user belongs to; members of
// group 1 (administrators) may use them all.
class clsSeguridad
{
public:
    clsSeguridad(Connection conexion, DialogService &dialogos);

    // The module whose menus are looked up; the program works in module 1.
    int ModuloActual() const { return m_moduloActual; }
    void setModuloActual(int modulo) { m_moduloActual = modulo; }

    // Switches off what the user may not use and on what one of their groups may. Answers false,
    // after a message, when the user has no group or the permissions cannot be read; whatever was
    // already switched off then stays off.
    bool Habilitar_Permisos(const clsUsuario &usuario, VentanaSegura &ventana);

    // True when the function is restricted for one of the user's groups, administrators included.
    // When the check fails, the database error is shown and the function counts as restricted.
    bool Habilitar_Funcion(const clsUsuario &usuario, int funcion) const;

private:
    void habilitarComandos(const VentanaSegura::Control &barra, const QVariantList &grupos) const;
    void habilitarControles(const VentanaSegura &ventana, const QVariantList &grupos) const;

    Connection m_conexion;
    DialogService &m_dialogos;
    int m_moduloActual = 1;
};
