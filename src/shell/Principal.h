#pragma once

#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"

#include <QString>

class CommandBar;
class SettingsStore;

// What the main window knows and decides, without its widgets: the company it works in, the
// rules that adjust the commands to the company and the user, and the user's default warehouse.
class Principal
{
public:
    // The session belongs to start-up, which outlives the main window; from here on its company
    // contexts are this object's.
    Principal(Sesion &sesion, CommandBar &barra, QString carpetaPrograma, SettingsStore &ajustesUsuario);

    int CodigoEmpresa() const { return m_codigoEmpresa; }
    void setCodigoEmpresa(int codigo) { m_codigoEmpresa = codigo; }

    // Loads the company into the contexts, stores the run-time values and adjusts every command
    // from the layout's starting state. False, with the reason in ultimoError(), when the company
    // cannot be loaded: the commands then allow only changing company or leaving.
    bool Cargar_Empresa();
    QString ultimoError() const { return m_ultimoError; }
    bool cargado() const { return m_cargado; }

    // The session the main window hands to every window it opens.
    Sesion &sesion() const { return m_sesion; }
    clsEmpresa &empresa() { return m_empresa; }
    clsEmpresa &empresaCont() { return m_empresaCont; }
    QString carpetaPrograma() const { return m_carpetaPrograma; }

    QString titulo() const;
    bool oficinaCentral() const { return m_oficinaCentral; }
    bool inventarioAsistido() const { return m_inventarioAsistido; }
    bool opcion20() const { return m_opcion20; }

    // The accounting concepts the sales posting uses, when the company posts to accounting.
    void insertarConceptosContables();
    // True when operations were recorded after a month close and this user must be told.
    bool hayAvisoCierreMes() const;

    // After a successful login of another user: loads it and adjusts the commands to it.
    bool CambiarUsuario(int codigoUsuario);
    enum class ResultadoAlmacen { SinCambio, NoExiste, Guardado };
    // Sets the user's default warehouse, for this company, in the user's settings and the context.
    ResultadoAlmacen AlmacenPredeterminado(int almacen);

    // Permissions and the user-dependent adjustments of the commands.
    void aplicarPermisos();
    void AjustarComandos();

private:
    void guardarValoresUsuario();
    void cargarEmpresaContable();
    void aplicarTitulos();
    void aplicarVisibilidad();
    void aplicarVinculos();
    void prepararImagenes();
    void cargarAlmacenUsuario();
    void soloSalirOCambiar();
    bool parametro(const char *clave) const;

    Sesion &m_sesion;
    CommandBar &m_barra;
    QString m_carpetaPrograma;
    SettingsStore &m_ajustesUsuario;
    clsEmpresa m_empresa;
    clsEmpresa m_empresaCont;
    int m_codigoEmpresa = 0;
    bool m_cargado = false;
    bool m_oficinaCentral = false;
    bool m_inventarioAsistido = false;
    bool m_opcion20 = false;
    QString m_ultimoError;
};
