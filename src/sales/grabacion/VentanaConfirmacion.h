#pragma once

#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/grabacion/ReaccionesGrabacion.h"

#include <QList>

// What confirming a sales document asks of the window that shows it. Rows count from 0, in grid order.
class VentanaConfirmacion
{
public:
    virtual ~VentanaConfirmacion() = default;

    // Gives the rows the highlight back colour; an empty list restores every row's colour.
    virtual void resaltarFilas(const QList<int> &filas) = 0;
    // Shows "?" in the lot columns of the rows that lack their lot.
    virtual void marcarSinLote(const QList<int> &filas) = 0;
    // Paints the quantity of the rows red, every other quantity black.
    virtual void marcarFaltas(const QList<int> &filas) = 0;
    virtual void seleccionarPestana(int pestana) = 0;
    virtual void enfocar(ReaccionGrabacion::Foco campo) = 0;
    virtual void habilitarBotones(ReaccionGrabacion::Botones botones) = 0;
    // The stored document is gone from the window: a new, empty one begins.
    virtual void nuevoDocumento() = 0;
    // Prints what was stored; may throw std::exception.
    virtual void imprimir(const ResultadoGrabacion &guardado) = 0;
};
