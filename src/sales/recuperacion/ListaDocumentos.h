#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"
#include "sales/recuperacion/RecuperacionDocumento.h"

#include <QDate>
#include <QList>
#include <QString>

class clsEmpresa;

// Which stored documents of a family to list; an empty value does not filter.
struct FiltroDocumentos
{
    static constexpr int LimitePredeterminado = 500;

    int tipoDoc = 0;   // the family
    int cliente = 0;
    int serie = 0;
    QDate desde;
    QDate hasta;
    int limite = LimitePredeterminado;
};

// A document the picker offers: its key for the retrieval and what the clerk recognises it by.
struct DocumentoListado
{
    DocumentoElegido clave;
    QDate fecha;
    int cliente = 0;
    QString nombreCliente;
    Currency importe;

    bool operator==(const DocumentoListado &) const = default;
};

// The lists of the document picker: the stored documents of a family and the user's held ones.
// Database errors leave as DatabaseError, for the picker to show.
class ListaDocumentos
{
public:
    ListaDocumentos(Connection conexion, const clsEmpresa &empresa);

    const clsEmpresa &empresa() const { return m_empresa; }

    // The newest first, at most filtro.limite of them.
    QList<DocumentoListado> Definitivos(const FiltroDocumentos &filtro) const;
    // The documents of a kind the user left on hold, oldest first, but for the one the window holds
    // and any a window of a running program has open.
    QList<DocumentoListado> EnEspera(int tipoDoc, int usuario, qint64 codigoVentana) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
