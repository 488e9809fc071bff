#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/recuperacion/RecuperacionDocumento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class clsEmpresa;

// Which stored documents to list; an empty value does not filter.
struct FiltroDocumentos
{
    static constexpr int LimitePredeterminado = 500;

    int tipoDoc = 0;   // the family; 0: every family
    int cliente = 0;
    int serie = 0;
    QDate desde;
    QDate hasta;
    QString texto;     // part of the customer's name, in any letter case, or the document's number
    int limite = LimitePredeterminado;

    // The filter the fields of a list describe, or nothing, with why in error, when one of them
    // holds something that is not what it asks for.
    static std::optional<FiltroDocumentos> Leer(int tipoDoc, const QString &serie, const QString &cliente, const QString &desde,
                                                const QString &hasta, const QString &texto, QString &error);
};

// A listed document: its key for the retrieval and what the clerk recognises it by.
struct DocumentoListado
{
    DocumentoElegido clave;
    QDate fecha;
    int cliente = 0;
    QString nombreCliente;
    Currency importe;                            // the base
    Currency total;                              // with taxes; a held document has none yet
    int operacion = OperacionVenta::Venta;

    bool operator==(const DocumentoListado &) const = default;
};

// The lists of sales documents: the stored ones of one family or of all, and the user's held ones.
// Database errors leave as DatabaseError, for the window to show.
class ConsultaDocumentosVenta
{
public:
    ConsultaDocumentosVenta(Connection conexion, const clsEmpresa &empresa);

    const clsEmpresa &empresa() const { return m_empresa; }

    // The newest first, at most filtro.limite of them, in one statement.
    QList<DocumentoListado> Definitivos(const FiltroDocumentos &filtro) const;
    // The documents of a kind the user left on hold, oldest first, but for the one the window holds
    // and any a window of a running program has open.
    QList<DocumentoListado> EnEspera(int tipoDoc, int usuario, qint64 codigoVentana) const;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
