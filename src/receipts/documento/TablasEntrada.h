#pragma once

#include "platform/database/Connection.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <optional>

class DialogService;

// A held or stored receipt as the list to take one up shows it.
struct ResumenEntrada
{
    ClaveEntrada clave;
    QDate fecha;
    int proveedor = 0;
    QString nombreProveedor;
    QString documento;
    int lineas = 0;
};

// The copy of a goods receipt kept in the working tables while it is typed and while it waits on
// hold, so that interrupted work loses nothing and a held receipt comes back as it was left.
//
// Every row is written under the receipt's key and every delete is limited to it, so receipts of
// other warehouses, years or workstations are never touched. Every write is one transaction: a
// refusal or a database error is shown under "¡ Atención !" and leaves the tables and the
// document as they were.
class TablasEntrada
{
public:
    TablasEntrada(Connection conexion, DialogService &dialogos);

    // Writes line numLinea (from 1) with all its rows, in place of what the line had, and the
    // header. The first line gives the receipt its code, from a counter per company, year and
    // warehouse that two workstations never share, and its year, that of the receipt's date; both
    // go into documento.clave. The date's year and the warehouse cannot change afterwards.
    bool Guardar_Linea(DocumentoEntrada &documento, int numLinea);
    // Writes every line of a receipt and its header in one transaction: a change to all its lines
    // is kept whole or not at all. A receipt without a code (one brought from elsewhere) becomes a
    // new working receipt, its code given as Guardar_Linea gives it.
    bool Guardar_Lineas(DocumentoEntrada &documento);
    // Removes line numLinea from the receipt and from its rows; the later lines move back one
    // number, so the lines stay numbered without gaps.
    bool Eliminar_Linea(DocumentoEntrada &documento, int numLinea);
    // Puts the receipt on hold: its header row takes the header as it stands. A receipt without
    // lines has no rows and nothing to keep.
    bool Espera(const DocumentoEntrada &documento);
    // Removes every working row of the receipt and leaves the document without lines or code.
    bool Cancelar(DocumentoEntrada &documento);

    // The receipt as its working rows hold it: the header and the lines with all that the rows
    // keep (what the catalogue and costing give is left for the window to fill). std::nullopt
    // when there is none, or after a message when it could not be read.
    std::optional<DocumentoEntrada> Leer(const ClaveEntrada &clave) const;
    // A stored receipt as its stored rows hold it, the same way.
    std::optional<DocumentoEntrada> LeerAlmacenada(const ClaveEntrada &clave) const;

    // The company's receipts on the working tables, the newest first; after a message, none when
    // they could not be read.
    QList<ResumenEntrada> EnEspera(int empresa, int empresaProveedores) const;
    // The company's newest stored receipts, the same way.
    QList<ResumenEntrada> Confirmadas(int empresa, int empresaProveedores) const;

private:
    enum class Origen { Trabajo, Almacenada };
    // The key documento is saved under: its own, or for a receipt without code the year of its
    // date; nothing after a message when it has no date or warehouse, or its date left its year.
    std::optional<ClaveEntrada> claveDeGuardado(const DocumentoEntrada &documento) const;
    int nuevoCodigo(const ClaveEntrada &clave) const;
    void insertarCabecera(const DocumentoEntrada &documento) const;
    void actualizarCabecera(const DocumentoEntrada &documento) const;
    void borrarLineas(const ClaveEntrada &clave, int desde, int hasta) const;
    void guardarLinea(const ClaveEntrada &clave, const LineaEntrada &linea, int numLinea) const;
    // Moves the line rows from desde on back by one; the numbers pass through their negatives so
    // that no two rows ever share one.
    void renumerar(const ClaveEntrada &clave, int desde) const;
    // Leer, a database error thrown.
    std::optional<DocumentoEntrada> leerFilas(const ClaveEntrada &clave, Origen origen) const;
    QList<ResumenEntrada> resumenes(Origen origen, int empresa, int empresaProveedores) const;
    // Runs a write in one transaction; a database error is shown and answers false.
    template <typename Escritura>
    bool enTransaccion(Escritura escritura) const;
    bool rechazar(const QString &motivo) const;

    Connection m_conexion;
    DialogService &m_dialogos;
};
