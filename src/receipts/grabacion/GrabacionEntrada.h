#pragma once

#include "platform/database/Connection.h"
#include "receipts/costes/TablaImpuestosEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"

// What posting a receipt answered: the stored receipt's key, or why nothing was stored.
struct ResultadoGrabacionEntrada
{
    bool correcto = false;
    QString mensaje;
    bool falloBaseDatos = false;   // not stored because the database failed, not refused
    ClaveEntrada clave;
};

// Posts a receipt: it becomes a stored receipt under the next number of its company, year and
// warehouse, its articles' stock, lots and serials move, the last purchase cost and the average
// cost of what came in are updated, the supplier orders it serves count what they received, and
// its working rows go.
//
// Everything happens in one transaction, the working receipt removed last: either all of it is
// written or nothing is, and a receipt another workstation has posted or cancelled meanwhile is
// refused when its working rows are found gone, so no receipt is ever posted twice. The number is raised in the same transaction, so
// a refused posting leaves no gap. Every table is written in a fixed number of statements whatever
// the number of lines.
class GrabacionEntrada
{
public:
    // No article, lot or stock row may go beyond this, up or down: what the program can read back.
    static constexpr qint64 ExistenciaMaxima = 999999999;

    GrabacionEntrada(Connection conexion, int usuario);

    // documento: the receipt as its working rows keep it, its lines costed; impuestos: its taxes by type.
    ResultadoGrabacionEntrada Grabar(const DocumentoEntrada &documento, int regimen, const TablaImpuestosEntrada &impuestos) const;
    // Replaces the stored receipt almacenada by the working receipt documento under the same key:
    // what the stored one moved is moved back first (stock, lots, serials, and the costs it set
    // while no later receipt has changed them), then the new one is posted.
    ResultadoGrabacionEntrada GrabarCambios(const DocumentoEntrada &documento, const ClaveEntrada &almacenada, int regimen,
                                            const TablaImpuestosEntrada &impuestos) const;

private:
    // Posts documento under almacenada (0 as its code: the next number), in the caller's transaction.
    template <typename Antes>
    ResultadoGrabacionEntrada registrar(const DocumentoEntrada &documento, ClaveEntrada almacenada, int regimen,
                                        const TablaImpuestosEntrada &impuestos, Antes antes) const;
    // The stored receipt as it moved the warehouse, read back to undo it; thrown when it is not there.
    DocumentoEntrada leerAlmacenada(const ClaveEntrada &almacenada) const;
    void deshacer(const DocumentoEntrada &almacenada) const;
    int numerar(const ClaveEntrada &clave) const;
    void insertarCabecera(const DocumentoEntrada &documento, const ClaveEntrada &almacenada, int regimen) const;
    void insertarLineas(const DocumentoEntrada &documento, const ClaveEntrada &almacenada) const;
    void copiarFilasDeLinea(const DocumentoEntrada &documento, const ClaveEntrada &almacenada) const;
    void insertarImpuestos(const ClaveEntrada &almacenada, const TablaImpuestosEntrada &impuestos) const;
    // The stock and costs of the articles, their lots and their serials; a refusal is thrown.
    void moverExistencias(const DocumentoEntrada &documento) const;
    // The costs the lines of documento set, taken back: the average without what came in, the last
    // purchase cost as it was, where this receipt's is still the last one.
    void deshacerCostes(const DocumentoEntrada &documento) const;
    // Sets the last purchase cost and the average of articles: rows of company, warehouse, article and both.
    void fijarCostes(const QVariantList &costes) const;
    void moverLotes(const DocumentoEntrada &documento) const;
    void moverSeries(const DocumentoEntrada &documento) const;
    // The units each supplier order line, and each of its qualities, has received.
    void servirPedidos(const DocumentoEntrada &documento) const;
    void borrarTrabajo(const ClaveEntrada &trabajo) const;

    Connection m_conexion;
    int m_usuario;
};
