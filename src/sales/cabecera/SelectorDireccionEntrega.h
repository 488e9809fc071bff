#pragma once

#include "components/catalogue/clsClientes.h"

#include <QList>

#include <optional>

// The delivery-address picker: the window shows the customer's addresses and the clerk picks one.
class SelectorDireccionEntrega
{
public:
    virtual ~SelectorDireccionEntrega() = default;

    // Empty when the clerk chose none.
    virtual std::optional<DireccionCliente> Elegir(const Cliente &cliente, const QList<DireccionCliente> &direcciones) = 0;
};
