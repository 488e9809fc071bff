#pragma once

#include <QString>

#include <optional>

// Where the next number of a document comes from while it is being written: only an estimate,
// the number is given when the document is stored.
class EstimadorCodigo
{
public:
    virtual ~EstimadorCodigo() = default;
    virtual std::optional<int> Siguiente(int serie, int almacen, int ejercicio) const = 0;

    // The label of the sales window: "Código Estimado: " and the number; empty without one.
    static QString Texto(std::optional<int> codigo);
};
