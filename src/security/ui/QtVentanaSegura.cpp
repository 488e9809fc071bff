/*
 * Builds VentanaSegura controls for Qt widgets and for a main window's command bar. A plain widget
 * becomes a switch on setEnabled. The command bar becomes two closures that, on every call, walk
 * the window's menu bar and its direct tool bars for actions tagged with the command id property.
 * Both keep QPointer guards, so a control whose widget is gone does nothing.
 */
#include "security/ui/QtVentanaSegura.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QToolBar>

namespace {

const char *const IdComando = "cmdId";

void reunirComandos(const QList<QAction *> &acciones, QSet<QAction *> &comandos, QSet<QAction *> &vistas)
{
    for (QAction *accion : acciones) {
        if (vistas.contains(accion))   // shared by a menu and a tool bar
            continue;
        // Marking an action before recursing means a sub-menu reached from both a menu and a tool
        // bar is walked only once.
        vistas.insert(accion);
        if (accion->property(IdComando).isValid())
            comandos.insert(accion);
        if (auto *submenu = accion->menu<QMenu *>())
            reunirComandos(submenu->actions(), comandos, vistas);
    }
}

// Looked up on every switch, so that commands added after registration are found too.
QSet<QAction *> comandosDe(const QMainWindow &ventana)
{
    QSet<QAction *> comandos;
    QSet<QAction *> vistas;
    if (auto *menus = qobject_cast<QMenuBar *>(ventana.menuWidget()))
        reunirComandos(menus->actions(), comandos, vistas);
    // Only the window's own tool bars: those of the windows it holds have their own permissions.
    for (QToolBar *herramientas : ventana.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        reunirComandos(herramientas->actions(), comandos, vistas);
    return comandos;
}

}  // namespace

QtVentanaSegura &QtVentanaSegura::agregar(QWidget *control)
{
    // The name is read once here, so renaming the widget later does not change how permissions
    // find it.
    controles.append({control->objectName(), [control = QPointer<QWidget>(control)](bool habilitado) {
                          if (control)
                              control->setEnabled(habilitado);
                      }, {}});
    return *this;
}

QtVentanaSegura &QtVentanaSegura::agregarBarraDeComandos(QMainWindow *ventana)
{
    const QPointer<QMainWindow> viva(ventana);
    auto todos = [viva](bool habilitado) {
        if (viva)
            for (QAction *accion : comandosDe(*viva))
                accion->setEnabled(habilitado);
    };
    auto uno = [viva](int id, bool habilitado) {
        bool encontrado = false;
        // Every action with the id is switched, so a command in both a menu and a tool bar changes
        // in both. encontrado stays false when the window is gone.
        if (viva)
            for (QAction *accion : comandosDe(*viva))
                if (accion->property(IdComando).toInt() == id) {
                    accion->setEnabled(habilitado);
                    encontrado = true;
                }
        return encontrado;
    };
    controles.append({ventana->objectName(), todos, uno});
    return *this;
}
