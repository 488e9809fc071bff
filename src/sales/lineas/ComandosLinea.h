#pragma once

#include "sales/documento/DocumentoVenta.h"
#include "sales/lineas/CamposLinea.h"

class DialogService;
class EntradaLinea;
class SelectoresLinea;
class TablasTrabajo;

// The line commands of the sales window on its document: change, delete, comment, move, the
// supply-type cycle and the edit inside the grid. Every command writes the working tables at once,
// in one transaction, and leaves the lines and the totals as they were when it fails or is refused.
// Lines are numbered from 1, as DocumentoVenta numbers them.
class ComandosLinea
{
public:
    enum class Direccion { Arriba, Abajo };
    // The grid edits quantity, price and discount; boxes are typed in the entry line only.
    using CampoGrid = CamposLinea::Campo;

    ComandosLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos, SelectoresLinea &selectores);

    // cmdModificar. An article line is answered, to be loaded into the entry line and committed
    // through EntradaLinea::Confirmar with lineaCambiada = numLinea. A comment line opens the comment
    // editor and is saved here; a serial comment is refused. Both answer std::nullopt.
    std::optional<LineaVenta> Modificar(int numLinea);
    // cmdEliminar / Delete: the line and the serial comment after it. When no line is left the
    // working document is deleted. False when refused (a serial comment) or the save failed.
    bool Eliminar(int numLinea);
    // cmdComent: the comment editor, empty; the accepted text goes after line despuesDe (0: first).
    bool Comentar(int despuesDe);
    bool Insertar_Comentario(int despuesDe, const QString &texto);
    bool Modificar_Comentario(int numLinea, const QString &texto);
    // cmdMoverLinea: exchanges the line with its neighbour and saves both at once. A line moves
    // with its serial comment, past the neighbouring line and its own; a serial comment does not
    // move alone. The line's new number, or 0 when the move is refused (first line up, last line
    // down, a comment onto line 1, a serial comment).
    int Mover(int numLinea, Direccion direccion);
    // Click on "Stro" or the key S: the supply type goes 0 -> 1 -> 2 -> 0, for invoices and billable
    // delivery notes and a line whose signed quantity is positive. False when it does not apply.
    bool CambiarSuministro(int numLinea);
    // Whether a cell of the grid may be edited: quantity, price (unless priceLocked) and discount
    // (by "FactExt_BloquearDtoLinea": 0 not on a net-price line, 1 never, 2 not on a line with a
    // discount) of article lines.
    static bool EditableEnGrid(const LineaVenta &linea, CampoGrid campo, bool precioBloqueado, int modoBloqueo);
    // The edit of a quantity, price or discount cell: the text is read and checked by the entry
    // line's own field rules (campos), then the line is committed through the entry line's path so
    // it holds what typing it would give. An empty text, one the rules refuse (after their message,
    // if they have one) or a quantity of 0 changes nothing.
    bool EditarEnGrid(int numLinea, CampoGrid campo, const QString &texto, const CamposLinea &campos, EntradaLinea &entrada);

private:
    bool existe(int numLinea) const { return numLinea >= 1 && numLinea <= m_documento.lineas.size(); }
    bool refusarSeries(int numLinea, const QString &texto);
    // How many lines go with line numLinea: itself and its serial comment.
    int bloque(int numLinea) const;

    DocumentoVenta &m_documento;
    TablasTrabajo &m_tablas;
    DialogService &m_dialogos;
    SelectoresLinea &m_selectores;
};
