#pragma once

#include "shell/TablaComandos.h"

#include <QString>
#include <QStringList>

class Connection;
class DialogService;
class clsEmpresa;
class clsUsuario;

// What the main window does on behalf of the dispatcher: the windows, procedures and programs
// that commands open. The real one is the main window; tests record.
class AccionesPrincipal
{
public:
    virtual ~AccionesPrincipal() = default;
    virtual bool cargado() const = 0;
    virtual clsEmpresa &empresa() = 0;
    virtual const clsUsuario &usuario() const = 0;
    virtual const Connection &conexion() const = 0;
    virtual DialogService &dialogos() = 0;
    virtual QString carpetaPrograma() const = 0;
    virtual QString programaInformes() const = 0;   // the report tool, from the installation settings
    virtual QString perfil() const = 0;             // key of the connection profile in use

    virtual void procesarColaSQL() = 0;
    virtual void avisoPedidosCaducados() = 0;
    virtual void abrirVentana(int id, const EntradaComando &entrada) = 0;
    // variante picks one of several windows behind one command (supplier agreements: 1, 2, 3).
    virtual void abrirModulo(int id, const EntradaComando &entrada, int variante) = 0;
    virtual void ejecutarProcedimiento(int id) = 0;
    virtual bool lanzar(const QString &programa, const QStringList &argumentos) = 0;
    // The check marks follow the toggle bits.
    virtual void marcasCambiadas() = 0;
};

// Runs the command with the given id: the guard, the pre-steps and the dispatch table. A step that
// fails shows its error in the critical box titled "frmPrincipal:ejecutarComando"; the steps
// after it still run.
class Despachador
{
public:
    explicit Despachador(AccionesPrincipal &acciones);

    void ejecutar(int id);
    // Toggle bits of the sales and purchase option commands, which only drive check marks.
    int marcas() const { return m_marcas; }
    bool marcado(int id) const;
    // The commands whose check mark follows the toggle bits.
    static QList<int> comandosConMarca();

private:
    template <typename Paso>
    void paso(Paso &&accion);
    void despachar(int id);
    void alternar(int bits);
    void abrirVinculo(int id);
    void herramientaInformes();

    AccionesPrincipal &m_acciones;
    int m_marcas = 0;
};
