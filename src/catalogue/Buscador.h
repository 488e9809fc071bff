#pragma once

#include "catalogue/Busqueda.h"
#include "components/catalogue/BuscadorCodigos.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QList>
#include <optional>

class clsEmpresa;

// Names and candidate codes of a look-up table, for the company of the context. Every query is
// bounded; all but the search inside names are served by the table's index on its code or on
// (company, name), so a search over hundreds of thousands of rows answers while the user types.
// Database errors are thrown.
class Buscador
{
public:
    struct Fila
    {
        QString codigo;
        QString nombre;
        // Only for look-ups that show them: no price when the tariff has none for the row.
        std::optional<Currency> precio;
        Currency stock;
    };

    Buscador(Connection conexion, const clsEmpresa &empresa);

    const clsEmpresa &empresa() const { return m_empresa; }

    // The company code that keys the rows of a table of that kind.
    static int codigoEmpresa(const clsEmpresa &empresa, TablaCodigos::Ambito ambito);

    // The name of the code's row; none when the table has no such code.
    std::optional<QString> nombre(const Busqueda &busqueda, qint64 codigo) const;
    // The code of the row that the text names through the table's other codes (a bar code).
    std::optional<qint64> codigoAlternativo(const Busqueda &busqueda, const QString &texto) const;
    // Up to `limite` rows: the one whose code or other code is the text, then those whose name
    // begins with it (as typed, in capitals or with a capital initial), then, for a look-up
    // searched so, those that hold it further in; each group by name. The first ones by name for
    // an empty text.
    QList<Fila> buscar(const Busqueda &busqueda, const QString &texto, int limite) const;

private:
    // The table as t, joined to the given tables, and its company's rows only.
    QString desde(const TablaCodigos &tabla, QVariantList &parametros, const QString &uniones = {}) const;
    QString seleccion(const Busqueda &busqueda, QVariantList &parametros) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    BuscadorCodigos m_codigos;
};
