#pragma once

#include "security/VentanaSegura.h"

class QMainWindow;
class QWidget;

// A real window for permissions. The window registers its securable widgets, and the place of
// its command bar among them, in the order it declares them. Commands are the QActions of the
// menu bar and tool bars (sub-menus included) that carry their numeric id in the property
// "cmdId"; a sub-menu's own action is a pop-up command when it has one.
// Timers are not controls here: they keep running whatever the user may use.
class QtVentanaSegura : public VentanaSegura
{
public:
    // A widget, known by its object name.
    QtVentanaSegura &agregar(QWidget *control);
    QtVentanaSegura &agregarBarraDeComandos(QMainWindow *ventana);
};
