#pragma once

#include "platform/database/Connection.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class clsEmpresa;

// The user of a session: who they are, their groups, restrictions and privilege options, and the
// check of a password typed again while the program runs. No database error leaves the class:
// loads answer false, checks answer nothing, and the error is kept in ultimoError().
class clsUsuario
{
public:
    // The code documents take when no user typed them: the command-line tool's runs.
    static constexpr int SinUsuario = 0;

    explicit clsUsuario(Connection conexion);

    // The company the user works in.
    void setEmpresa(clsEmpresa *empresa) { m_empresa = empresa; }
    clsEmpresa *Empresa() const { return m_empresa; }

    // Loads the user, their groups and options. When the user does not exist or a query fails,
    // answers false and keeps what was loaded before.
    bool Cargar(int codigo);
    // Completes the load once the company is set. Groups, options and restrictions are the same in
    // every company, so there is nothing more to read; answers 0 as callers expect.
    int CompletarCarga();
    QString ultimoError() const { return m_ultimoError; }

    int Codigo() const { return m_datos.codigo; }
    QString Nombre() const { return m_datos.nombre; }
    QString Alias() const { return m_datos.alias; }
    // The stored password text, for callers that must compare legacy forms.
    QString Clave() const { return m_datos.clave; }

    // Group codes as ",1,5,", so that ",1," finds exactly group 1; "" without groups.
    QString Grupos() const;
    bool EnGrupo(int grupo) const { return m_datos.grupos.contains(grupo); }
    bool EsAdministrador() const { return EnGrupo(1); }

    // Whether one of the user's groups is barred from the function; nothing when the check fails,
    // so that callers show ultimoError() rather than take it for an answer. Functions are numbered
    // across modules, so the module does not narrow the check.
    std::optional<bool> AccesoRestringido(int funcion, int modulo = 1) const;
    std::optional<bool> FuncionRestringida(int funcion, int modulo = 1) const { return AccesoRestringido(funcion, modulo); }

    // Privilege option n of the user; 0 when not set.
    int Opcion(int n) const { return m_datos.opciones.value(n); }

private:
    struct Datos
    {
        int codigo = 0;
        QString alias;
        QString nombre;
        QString clave;
        QList<int> grupos;   // ascending
        QHash<int, int> opciones;
    };

    Connection m_conexion;
    clsEmpresa *m_empresa = nullptr;
    Datos m_datos;
    mutable QString m_ultimoError;
};
