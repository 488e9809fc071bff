#pragma once

#include "components/catalogue/TablaCodigos.h"
#include "platform/database/Connection.h"

#include <QList>
#include <QString>

#include <optional>

class clsEmpresa;

struct CodigoNombre
{
    qint64 codigo = 0;
    QString nombre;
    bool operator==(const CodigoNombre &) const = default;
};

// Code to name, and the whole list, of any code table: series, agents, payment forms, carriers,
// zones, routes ... for the fields that show a name beside a typed code and for the lists.
// The company codes come from the company context at each call. No database error leaves the
// class: a failed read answers nothing and keeps the reason in ultimoError().
class BuscadorCodigos
{
public:
    BuscadorCodigos(Connection conexion, const clsEmpresa &empresa);

    // The name of the code; nothing when the table has no such code (ultimoError() empty) or
    // when the read failed (ultimoError() says why).
    std::optional<QString> Nombre(const TablaCodigos &tabla, qint64 codigo) const;
    // Every code of the table with its name, by code.
    QList<CodigoNombre> Lista(const TablaCodigos &tabla) const;
    QString ultimoError() const { return m_ultimoError; }

private:
    // The rows of the table that are the context's: its company's, of its list.
    QString filtro(const TablaCodigos &tabla, QVariantList &parametros) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    mutable QString m_ultimoError;
};
