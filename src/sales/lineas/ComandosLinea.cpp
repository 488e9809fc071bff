/*
 * Carries out the commands on a sales document's lines: edit, delete, insert a comment, move,
 * change the supply type and edit a grid cell. Each command first changes the document in memory,
 * then writes it to the working tables through TablasTrabajo; if that write fails, it puts the
 * memory back so the two stay alike. Line numbers are 1-based. A line followed by its
 * serial-numbers comment is moved and deleted together with it, and that comment cannot be edited,
 * deleted or moved on its own.
 */
#include "sales/lineas/ComandosLinea.h"

#include "components/catalogue/PrecioVenta.h"
#include "platform/services/DialogService.h"
#include "sales/cabecera/ComentarioSeries.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/lineas/SelectoresLinea.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"

#include <algorithm>

namespace {

// The two titles differ in spacing: the first is for refusals on serial-numbers comments, the
// second for warnings from grid editing.
const QString AtencionSeries = QStringLiteral("¡Atención!");
const QString Atencion = QStringLiteral("¡ Atención !");

}

ComandosLinea::ComandosLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos,
                             SelectoresLinea &selectores)
    : m_documento(documento), m_tablas(tablas), m_dialogos(dialogos), m_selectores(selectores)
{
}

bool ComandosLinea::refusarSeries(int numLinea, const QString &texto)
{
    // Warns and returns true only when the line is a serial-numbers comment, so the caller stops.
    if (!ComentarioSeries::Es(m_documento.lineas.at(numLinea - 1)))
        return false;
    m_dialogos.message(texto, AtencionSeries, DialogIcon::Warning);
    return true;
}

std::optional<LineaVenta> ComandosLinea::Modificar(int numLinea)
{
    if (!existe(numLinea)
        || refusarSeries(numLinea, QStringLiteral("No se puede modificar un comentario relacionado con los números de serie.")))
        return std::nullopt;
    const LineaVenta &linea = m_documento.lineas.at(numLinea - 1);
    // A product line is returned as a copy for the caller to edit elsewhere. A comment is edited
    // here and yields nothing, whether or not the clerk confirmed.
    if (!linea.esComentario())
        return linea;
    if (const std::optional<QString> texto = m_selectores.Comentario(linea.descripcion))
        Modificar_Comentario(numLinea, *texto);
    return std::nullopt;
}

bool ComandosLinea::Modificar_Comentario(int numLinea, const QString &texto)
{
    if (!existe(numLinea) || !m_documento.lineas.at(numLinea - 1).esComentario())
        return false;
    const LineaVenta antes = m_documento.lineas.at(numLinea - 1);
    m_documento.lineas[numLinea - 1].descripcion = texto;
    if (m_tablas.Guardar_Temporal(m_documento, numLinea, false))
        return true;
    // The write failed, so the previous line is restored and memory matches the working table
    // again.
    m_documento.lineas[numLinea - 1] = antes;
    return false;
}

bool ComandosLinea::Eliminar(int numLinea)
{
    if (!existe(numLinea)
        || refusarSeries(numLinea, QStringLiteral("No se puede eliminar un comentario relacionado con los números de serie.")))
        return false;
    const DocumentoVenta antes = m_documento;
    // A line followed by its serial-numbers comment is removed with it, two lines in all; a serial
    // comment on its own was refused above.
    const int cuantas = numLinea < m_documento.lineas.size() && ComentarioSeries::Es(m_documento.lineas.at(numLinea)) ? 2 : 1;
    // The totals are reduced before removal, while the line still holds what was added.
    TotalesDocumento::Restar(m_documento.totales, m_documento.lineas.at(numLinea - 1));
    m_documento.lineas.remove(numLinea - 1, cuantas);
    // Removing the last line clears the working table instead of deleting rows.
    const bool guardado = m_documento.lineas.isEmpty() ? m_tablas.Borrar_Temporal(m_documento)
                                                        : m_tablas.Eliminar_Lineas(m_documento, numLinea, cuantas);
    if (!guardado)
        m_documento = antes;
    return guardado;
}

bool ComandosLinea::Comentar(int despuesDe)
{
    const std::optional<QString> texto = m_selectores.Comentario(QString());
    return texto && Insertar_Comentario(despuesDe, *texto);
}

bool ComandosLinea::Insertar_Comentario(int despuesDe, const QString &texto)
{
    // despuesDe counts the lines before the comment, from 0 to the number of lines; the new
    // comment becomes line despuesDe + 1.
    if (despuesDe < 0 || despuesDe > m_documento.lineas.size())
        return false;
    LineaVenta comentario;
    comentario.codArticulo = LineaVenta::Comentario;
    comentario.descripcion = texto;
    m_documento.lineas.insert(despuesDe, comentario);
    if (m_tablas.Insertar_Linea(m_documento, despuesDe + 1))
        return true;
    m_documento.lineas.remove(despuesDe);
    return false;
}

int ComandosLinea::bloque(int numLinea) const
{
    // numLinea is 1-based, so at(numLinea) is the line after it.
    return numLinea < m_documento.lineas.size() && ComentarioSeries::Es(m_documento.lineas.at(numLinea)) ? 2 : 1;
}

int ComandosLinea::Mover(int numLinea, Direccion direccion)
{
    // A serial-numbers comment moves only with its line.
    if (!existe(numLinea) || ComentarioSeries::Es(m_documento.lineas.at(numLinea - 1)))
        return 0;
    const int total = int(m_documento.lineas.size());
    const bool comentario = m_documento.lineas.at(numLinea - 1).esComentario();
    // The block that moves first, how many lines it holds and how many follow it.
    int primera = 0;
    int cuantasPrimera = 0;
    int cuantasSegunda = 0;
    int destino = 0;
    if (direccion == Direccion::Arriba) {
        if (numLinea == 1 || (numLinea == 2 && comentario))
            return 0;
        primera = numLinea - 1;
        if (primera > 1 && ComentarioSeries::Es(m_documento.lineas.at(primera - 1)))
            --primera;
        cuantasPrimera = numLinea - primera;
        cuantasSegunda = bloque(numLinea);
        destino = primera;
    } else {
        const int siguiente = numLinea + bloque(numLinea);
        if (siguiente > total || (numLinea == 1 && m_documento.lineas.at(siguiente - 1).esComentario()))
            return 0;
        primera = numLinea;
        cuantasPrimera = siguiente - numLinea;
        cuantasSegunda = bloque(siguiente);
        destino = numLinea + cuantasSegunda;
    }
    const auto inicio = m_documento.lineas.begin() + (primera - 1);
    // The rotation swaps the two adjacent blocks in one step and keeps the order within each
    // block.
    std::rotate(inicio, inicio + cuantasPrimera, inicio + cuantasPrimera + cuantasSegunda);
    if (m_tablas.Intercambiar_Lineas(m_documento, primera, cuantasPrimera, cuantasSegunda))
        return destino;
    const auto deshacer = m_documento.lineas.begin() + (primera - 1);
    // The undo uses the counts swapped, since the second block now comes first.
    std::rotate(deshacer, deshacer + cuantasSegunda, deshacer + cuantasPrimera + cuantasSegunda);
    // A return of 0 means nothing moved; otherwise the return is the line's new number.
    return 0;
}

bool ComandosLinea::CambiarSuministro(int numLinea)
{
    if (!existe(numLinea))
        return false;
    LineaVenta &linea = m_documento.lineas[numLinea - 1];
    // Only invoices and invoiceable delivery notes carry a supply type.
    const bool conSuministro = m_documento.tipoDoc == TipoDoc::Factura || m_documento.tipoDoc == TipoDoc::AlbaranFacturable;
    // The quantity signed by the operation must be positive: units above 0 on a sale, or below 0
    // on any other operation.
    const Currency signo = m_documento.cabecera.tipo == OperacionVenta::Venta ? linea.unidades : -linea.unidades;
    if (!conSuministro || linea.esComentario() || signo <= Currency())
        return false;
    const int antes = linea.tipoSuministro;
    // The type cycles from 0 to Tipos - 1 and then wraps back to 0.
    linea.tipoSuministro = (antes + 1) % TipoSuministro::Tipos;
    if (m_tablas.Guardar_Temporal(m_documento, numLinea, false))
        return true;
    m_documento.lineas[numLinea - 1].tipoSuministro = antes;
    return false;
}

bool ComandosLinea::EditableEnGrid(const LineaVenta &linea, CampoGrid campo, bool precioBloqueado, int modoBloqueo)
{
    if (linea.esComentario())
        return false;
    switch (campo) {
    case CampoGrid::Cajas:
        return false;
    case CampoGrid::Unidades:
        return true;
    case CampoGrid::Precio:
        return !precioBloqueado;
    case CampoGrid::Descuento:
        // Whether the discount can be edited depends on the lock mode: never under BloqueoSiempre,
        // only while the discount is zero under BloqueoConDescuento, and otherwise unless the
        // discount is exactly PrecioVenta::DescuentoNeto.
        switch (modoBloqueo) {
        case PreciosVenta::BloqueoSiempre:
            return false;
        case PreciosVenta::BloqueoConDescuento:
            return linea.pDescuento.isZero();
        default:
            return linea.pDescuento != Currency::fromRaw(qint64(PrecioVenta::DescuentoNeto) * Currency::Scale);
        }
    }
    return false;
}

bool ComandosLinea::EditarEnGrid(int numLinea, CampoGrid campo, const QString &texto, const CamposLinea &campos,
                                 EntradaLinea &entrada)
{
    // Unlike CamposLinea::Leer, a blank cell is not read as 0 here; it leaves the line as it was.
    if (!existe(numLinea) || m_documento.lineas.at(numLinea - 1).esComentario() || texto.trimmed().isEmpty())
        return false;
    const CamposLinea::Lectura lectura = campos.Leer(campo, texto);
    if (!lectura.valor) {
        // Limit refusals carry no message, so they fail silently.
        if (!lectura.aviso.isEmpty())
            m_dialogos.message(lectura.aviso, Atencion, DialogIcon::Warning);
        return false;
    }
    const Currency valor = *lectura.valor;
    LineaVenta linea = m_documento.lineas.at(numLinea - 1);
    switch (campo) {
    case CampoGrid::Unidades:
        // A quantity of 0 typed in the grid is refused.
        if (valor.isZero())
            return false;
        linea.unidades = valor;
        break;
    case CampoGrid::Precio:
        linea.precio = valor;
        break;
    case CampoGrid::Descuento:
        linea.pDescuento = valor;
        break;
    case CampoGrid::Cajas:
        return false;
    }
    // Only a copy was changed; EntradaLinea::Confirmar decides whether line numLinea takes the new
    // figures.
    return entrada.Confirmar(linea, numLinea);
}
