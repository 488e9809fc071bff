#pragma once

#include <QDialogButtonBox>
#include <functional>

// The program's "Aceptar" / "Cancelar" pair, named cmdAceptar and cmdCancelar, Aceptar the default.
class BotonesAceptarCancelar : public QDialogButtonBox
{
public:
    BotonesAceptarCancelar(QWidget *parent, std::function<void()> aceptar, std::function<void()> cancelar);
};
