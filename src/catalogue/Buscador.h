#pragma once

#include "catalogue/Busqueda.h"
#include "platform/database/Connection.h"

#include <QList>
#include <optional>

// Reads names and candidate codes of a look-up table. Every query is bounded and served by the
// table's index on its code or on (company, name): a search over hundreds of thousands of rows
// answers while the user types.
class Buscador
{
public:
    struct Fila
    {
        QString codigo;
        QString nombre;
    };

    Buscador(Connection conexion, EmpresasCatalogo empresas);

    // The name of the code's row; none when the table has no such code.
    std::optional<QString> nombre(const Busqueda &busqueda, const QVariant &codigo) const;
    // Up to `limite` rows whose code is the text or whose name begins with it (as typed, in
    // capitals or with a capital initial), by name; the first ones by name for an empty text.
    QList<Fila> buscar(const Busqueda &busqueda, const QString &texto, int limite) const;

private:
    QString desde(const Busqueda &busqueda, QVariantList &parametros) const;

    Connection m_conexion;
    EmpresasCatalogo m_empresas;
};
