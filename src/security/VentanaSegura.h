#pragma once

#include <QList>
#include <QString>
#include <functional>

// A window as permissions see it: its securable controls in the order the window declares them
// (the toolkit's child order may differ). One of them may be the command bar.
struct VentanaSegura
{
    struct Control
    {
        QString nombre;
        // On or off; on the command bar, every button and pop-up command at once.
        std::function<void(bool habilitado)> habilitar;
        // Only on the command bar: switches the command with that id wherever it sits in the bar
        // (sub-menus included) and answers whether the bar has it.
        std::function<bool(int id, bool habilitado)> comando;

        bool esBarraDeComandos() const { return bool(comando); }
    };

    QList<Control> controles;
};
