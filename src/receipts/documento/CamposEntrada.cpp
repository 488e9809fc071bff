/*
 * Lists, for each kind of receipt row, the columns and the members they read and write. One column
 * keeps a list of warehouses as comma-separated text. Each list is a function-local static built
 * on its first call and handed out by reference, so callers share one list for the rest of the
 * program. A line has two lists: its main columns and, apart from them, its lot columns.
 */
#include "receipts/documento/CamposEntrada.h"

#include "platform/database/DatabaseError.h"

using RecordFields::field;

namespace {

// The destination warehouses as the line row keeps them: "1,5,7", empty without distribution.
RecordField<LineaEntrada> almacenesDestino()
{
    // The column name is copied into the reader, so it stays valid after this function returns.
    const QString columna = QStringLiteral("Almacenes_Dest");
    return {columna,
            [](const LineaEntrada &linea) {
                // Example: warehouses 1, 5 and 7 are written as "1,5,7", and an empty list as
                // empty text.
                QStringList codigos;
                for (int almacen : linea.almacenesDest)
                    codigos << QString::number(almacen);
                return QVariant(codigos.join(QLatin1Char(',')));
            },
            [columna](LineaEntrada &linea, const ResultSet &fila) {
                // Cleared first, so reading into a line that already holds warehouses replaces
                // them instead of adding to them.
                linea.almacenesDest.clear();
                // Empty parts are skipped: empty text gives no warehouses, and "1,,5" gives 1 and
                // 5.
                for (const QString &codigo : fila.text(columna).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    bool valido = false;
                    const int almacen = codigo.toInt(&valido);
                    // A part that is not a whole number, such as the "x" in "1,x", stops the read
                    // with a DatabaseError that quotes the column's text.
                    if (!valido)
                        throw DatabaseError(QStringLiteral("Los almacenes de destino de una línea (%1) no se entienden.").arg(fila.text(columna)));
                    linea.almacenesDest << almacen;
                }
            }};
}

} // namespace

const QList<RecordField<DocumentoEntrada>> &CamposEntrada::Cabecera()
{
    using D = DocumentoEntrada;
    // The receipt's key and its lines are not among these columns; the lines have lists of their
    // own.
    static const QList<RecordField<D>> campos{
        field("Tipo", &D::tipo), field("Proveedor", &D::proveedor), field("Documento", &D::documento),
        field("Fecha", &D::fecha), field("Fecha_Cont", &D::fechaCont), field("Importe", &D::importe),
        field("TipoDto", &D::tipoDto), field("Descuento", &D::descuento), field("TipoGFF", &D::tipoGFF), field("GFF", &D::gff),
        field("TipoGDF", &D::tipoGDF), field("GDF", &D::gdf), field("Cod_Pedido", &D::codPedido),
        field("Cod_CompraMini", &D::codCompraMini), field("TipoDivisa", &D::tipoDivisa), field("Contravalor", &D::contravalor),
        field("ConvenioProv", &D::convenioProv), field("DUA_Referencia", &D::duaReferencia),
        field("DUA_FechaAdmision", &D::duaFechaAdmision), field("Observ", &D::observ),
        field("Reparto_Impreso", &D::repartoImpreso), field("Prorrateo", &D::prorrateo), field("Correccion", &D::correccion)};
    return campos;
}

const QList<RecordField<LineaEntrada>> &CamposEntrada::Linea()
{
    using L = LineaEntrada;
    // The destination warehouses are the only entry here not made by field. Lot, expiry, shade and
    // calibre are read and written through Lote instead.
    static const QList<RecordField<L>> campos{
        field("Cod_Articulo", &L::codArticulo), field("Bultos", &L::bultos), field("Unidades", &L::unidades),
        field("Peso", &L::peso), field("Precio", &L::precio), field("PrecioG", &L::precioG),
        field("PDescuento", &L::pDescuento), field("Descuento", &L::descuento), field("Impuesto", &L::impuesto),
        field("Tipo_Reparto", &L::tipoReparto), almacenesDestino(), field("FechaPvp", &L::fechaPvp), field("Ref", &L::ref),
        field("ChequeoManual", &L::chequeoManual), field("Cod_Pedido", &L::codPedido), field("Num_LineaPedido", &L::numLineaPedido), field("Fecha_Pedido", &L::fechaPedido),
        field("Recalc_Conv", &L::recalcConv), field("Convenio", &L::convenio), field("ConvenioProv", &L::convenioProv),
        field("CPBase", &L::cpBase), field("NetosinImp", &L::netoSinImp), field("CostoFra", &L::costoFra),
        field("CostoFrasinImp", &L::costoFraSinImp), field("CostoInv", &L::costoInv), field("CostoInvsinImp", &L::costoInvSinImp),
        field("CostoOrigen", &L::costoOrigen), field("ValorConvenio1", &L::valorConvenio1),
        field("ValorConvenio2", &L::valorConvenio2), field("ConvenioLinea", &L::convenioLinea),
        field("MarcaLinea", &L::marcaLinea), field("MarcaLinea2", &L::marcaLinea2),
        field("Cod_ArticuloHijo", &L::codArticuloHijo), field("DescripcionHijo", &L::descripcionHijo),
        field("PU_CompraHijo", &L::puCompraHijo), field("PrecioGHijo", &L::precioGHijo), field("UnidadesHijo", &L::unidadesHijo),
        field("CostoFraHijo", &L::costoFraHijo), field("CostoInvHijo", &L::costoInvHijo)};
    return campos;
}

const QList<RecordField<AtipicoEntrada>> &CamposEntrada::Atipico()
{
    using A = AtipicoEntrada;
    static const QList<RecordField<A>> campos{field("CodDto", &A::codDto), field("Valor1", &A::valor1), field("Valor2", &A::valor2),
                                              field("Base", &A::base), field("Cuota", &A::cuota),
                                              field("CuentaContable", &A::cuentaContable), field("FueraFra", &A::fueraFra)};
    return campos;
}

const QList<RecordField<CambioPvpEntrada>> &CamposEntrada::CambioPvp()
{
    using P = CambioPvpEntrada;
    static const QList<RecordField<P>> campos{field("Cod_Tarifa", &P::codTarifa), field("Pvp", &P::pvp), field("MSC", &P::msc),
                                              field("MSV", &P::msv), field("Pvp_Ant", &P::pvpAnt), field("Pvp_Calc", &P::pvpCalc)};
    return campos;
}

const QList<RecordField<DiferenciaEntrada>> &CamposEntrada::Diferencia()
{
    using D = DiferenciaEntrada;
    // Each difference row carries units and a cost, which TotalesEntrada multiplies and rounds to
    // cents.
    static const QList<RecordField<D>> campos{field("Concepto", &D::concepto), field("Unidades", &D::unidades),
                                              field("Costo", &D::costo), field("Observ", &D::observ)};
    return campos;
}

const QList<RecordField<LineaEntrada>> &CamposEntrada::Lote()
{
    using L = LineaEntrada;
    // This list shares LineaEntrada with Linea, so a line is filled from its main row and its lot
    // row through two separate lists.
    static const QList<RecordField<L>> campos{field("Lote", &L::lote), field("Caducidad", &L::caducidad),
                                              field("Tono", &L::tono), field("Calibre", &L::calibre)};
    return campos;
}
