#pragma once

#include <QList>
#include <QString>

// What a command of the main window does: its row in the dispatch table.
struct EntradaComando
{
    enum class Tipo { Nada, VentanaPropia, Procedimiento, ModuloExterno, Vinculo };

    // What an outside window receives before it is shown, in this order.
    enum class Entrega {
        ConexionPrincipal,
        Empresa,
        ConexionContable,
        EmpresaContable,
        ConjuntoODBC,        // data source names and database user, never the password
        CadenaConexion,      // without credentials
        CodigoUsuario,
        RestriccionUsuario,  // the user's restriction flag for the command's own id
        NombreBDContable,
        Modo1,
    };

    enum class Instancia { Nueva, Compartida, UnaALaVez };

    Tipo tipo = Tipo::Nada;
    // Own windows
    QString ventana;
    int tipoDoc = 0;
    Instancia instancia = Instancia::Nueva;
    // Outside windows
    QChar clase;
    QList<Entrega> entrega;
    bool modal = false;
    bool seMuestraSolo = false;   // the window shows itself once it has what it needs
    bool conEventos = false;      // the main window listens to its events
};

// The dispatch table: what each command id (shell/Comandos.h) does. A window that a command
// opens is one row here, named by the command's constant.
class TablaComandos
{
public:
    static EntradaComando entrada(int id);
    static bool esVinculo(int id);
    // Commands that do not show the expired-orders notice before they run.
    static bool sinAvisoPedidos(int id);
    // The commands that stay enabled, and run, while no company is loaded.
    static const QList<int> &sinEmpresa();
    // Every id with a row, external links aside.
    static QList<int> ids();
};
