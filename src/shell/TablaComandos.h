#pragma once

#include <QList>
#include <QString>

// What each command id of the main window does: the dispatch table.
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

class TablaComandos
{
public:
    static EntradaComando entrada(int id);
    static bool esVinculo(int id) { return id >= 10000 && id <= 11000; }
    // Commands that do not show the expired-orders notice before they run.
    static bool sinAvisoPedidos(int id);
    static QString nombreEntrega(EntradaComando::Entrega entrega);
};
