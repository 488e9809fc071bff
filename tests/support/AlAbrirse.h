#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs accion on the window that buscar finds, once it is there: dialogs, pickers and menus open
// from inside a key press and run their own event loop, so the test acts on them from a timer.
inline void alAparecer(std::function<QWidget *()> buscar, std::function<void(QWidget *)> accion)
{
    auto *espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [espera, buscar, accion] {
        QWidget *ventana = buscar();
        if (!ventana)
            return;
        espera->stop();
        espera->deleteLater();
        accion(ventana);
    });
    espera->start();
}

// The same for the modal window named nombre.
inline void alAbrirse(const QString &nombre, std::function<void(QWidget *)> accion)
{
    alAparecer(
        [nombre]() -> QWidget * {
            QWidget *dialogo = QApplication::activeModalWidget();
            return dialogo && dialogo->objectName() == nombre ? dialogo : nullptr;
        },
        std::move(accion));
}
