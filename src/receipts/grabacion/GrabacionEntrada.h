#pragma once

#include "platform/database/Connection.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <QMap>

// The tax of a receipt of one tax type: its base and its quota.
struct ImpuestoEntrada
{
    Currency base;
    Currency cuota;

    bool operator==(const ImpuestoEntrada &) const = default;
};

// What posting a receipt answered: the stored receipt's key, or why nothing was stored.
struct ResultadoGrabacionEntrada
{
    bool correcto = false;
    QString mensaje;
    ClaveEntrada clave;
};

// Posts a receipt: it becomes a stored receipt under the next number of its company, year and
// warehouse, its articles' stock, lots and serials move, the last purchase cost and the average
// cost of what came in are updated, and its working rows go.
//
// Everything happens in one transaction, the working receipt locked first: either all of it is
// written or nothing is, and a receipt another workstation has posted or cancelled meanwhile is
// refused, so no receipt is ever posted twice. The number is raised in the same transaction, so
// a refused posting leaves no gap. Every table is written in a fixed number of statements whatever
// the number of lines.
class GrabacionEntrada
{
public:
    // No article, lot or stock row may go beyond this, up or down: what the program can read back.
    static constexpr qint64 ExistenciaMaxima = 999999999;

    GrabacionEntrada(Connection conexion, int usuario);

    // documento: the receipt as its working rows keep it, its lines costed; impuestos: its taxes by type.
    ResultadoGrabacionEntrada Grabar(const DocumentoEntrada &documento, int regimen, const QMap<int, ImpuestoEntrada> &impuestos) const;

private:
    int numerar(const ClaveEntrada &clave) const;
    void insertarCabecera(const DocumentoEntrada &documento, const ClaveEntrada &almacenada, int regimen) const;
    void insertarLineas(const DocumentoEntrada &documento, const ClaveEntrada &almacenada) const;
    void copiarFilasDeLinea(const ClaveEntrada &trabajo, const ClaveEntrada &almacenada) const;
    void insertarImpuestos(const ClaveEntrada &almacenada, const QMap<int, ImpuestoEntrada> &impuestos) const;
    // The stock and costs of the articles, their lots and their serials; a refusal is thrown.
    void moverExistencias(const DocumentoEntrada &documento) const;
    void moverLotes(const DocumentoEntrada &documento) const;
    void moverSeries(const DocumentoEntrada &documento) const;
    void borrarTrabajo(const ClaveEntrada &trabajo) const;

    Connection m_conexion;
    int m_usuario;
};
