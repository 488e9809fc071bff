/*
 * Adds Aceptar with the accept role as the default button and Cancelar with the reject role, and
 * runs the given callback on each click.
 */
#include "platform/ui/BotonesAceptarCancelar.h"

#include <QPushButton>

BotonesAceptarCancelar::BotonesAceptarCancelar(QWidget *parent, std::function<void()> aceptar, std::function<void()> cancelar)
    : QDialogButtonBox(parent)
{
    QPushButton *cmdAceptar = addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    QPushButton *cmdCancelar = addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // The box is the context, so the callbacks stop with it.
    connect(cmdAceptar, &QPushButton::clicked, this, std::move(aceptar));
    connect(cmdCancelar, &QPushButton::clicked, this, std::move(cancelar));
}
