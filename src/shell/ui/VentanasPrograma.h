#pragma once

#include "shell/TablaComandos.h"

#include <QHash>
#include <functional>

class QWidget;
struct Sesion;

// Builds the window behind a command. It receives the logged-in session and the command's row of
// the dispatch table (TipoDoc, what it is handed); the main window shows it as the row says:
// modal (a QDialog, run with exec) or inside its window area.
using CrearVentana = std::function<QWidget *(Sesion &sesion, const EntradaComando &entrada)>;

// The program's windows by command id (shell/Comandos.h), one line each:
//     {Comando::Facturas, [](Sesion &s, const EntradaComando &e) { return new frmFacturacion(s, e.tipoDoc); }},
// A command without a line says that it is not available in this version yet.
class VentanasPrograma
{
public:
    static QHash<int, CrearVentana> todas();
};
