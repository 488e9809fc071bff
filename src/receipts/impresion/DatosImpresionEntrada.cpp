/*
 * Gathers what a receipt printout shows, either read back from the stored receipt tables by Leer
 * or taken from a receipt already in memory by DeDocumento, and flattens both through componer
 * into four row sources: taxes, lines, serials and differences. Leer reads the header with its
 * supplier and warehouse names, the lines with their lot, the serials and differences attached to
 * their line by number, the stored tax totals and, when asked, the prices of the warehouse's
 * tariffs. componer works out rates and totals, fills a header and repeats its values at the start
 * of every line row and every difference row, so a report can print header fields beside each
 * line.
 */
#include "receipts/impresion/DatosImpresionEntrada.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/Connection.h"
#include "printing/CabeceraImpresa.h"
#include "printing/ReportError.h"
#include "printing/TextoImpreso.h"
#include "receipts/cabecera/RegimenEntrada.h"
#include "receipts/documento/CamposEntrada.h"
#include "sales/impuestos/RegimenImpuesto.h"

namespace {

// Its placeholders take company, year, warehouse and code in that order, the order valoresClave
// gives them.
const QString CondicionClave = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?");

// A warehouse's tax other than IGIC: IVA.
constexpr int AlmacenIva = 1;

// The key in the order every WHERE clause below expects it; changing this order changes the
// meaning of every query that appends it.
QVariantList valoresClave(const ClaveEntrada &clave) { return {clave.empresa, clave.ejercicio, clave.almacen, clave.codigo}; }

QVariant dinero(Currency importe) { return QVariant::fromValue(importe); }

// A figure that is not there prints blank, not as 0,00.
QVariant siHay(Currency importe) { return importe.isZero() ? QVariant() : dinero(importe); }

// Both an invalid date and the lines' own no-date marker print blank.
QVariant fecha(const QDate &dia) { return dia.isValid() && dia != LineaEntrada::sinFecha() ? QVariant(dia) : QVariant(); }

// An empty text prints blank, the same as a missing one.
QVariant texto(const QString &valor) { return valor.isEmpty() ? QVariant() : QVariant(valor); }

// Only a return has its own title; every other receipt type prints as a goods receipt.
QString titulo(int tipo)
{
    return tipo == TipoEntrada::Devolucion ? QStringLiteral("DEVOLUCIÓN A PROVEEDOR") : QStringLiteral("ENTRADA DE MERCANCÍA");
}

} // namespace

// The date is written as day-month-year with dashes. Codes are printed as plain numbers, names as
// they come.
QString DatosImpresionEntrada::Encabezado(const DatosAlmacenEntrada &almacen, const DatosProveedorEntrada &proveedor, const QDate &fecha,
                                          const QString &documento)
{
    return QStringLiteral("Almacén: %1 - %2  Proveedor: %3 - %4  Fecha: %5  Documento: %6")
        .arg(QString::number(almacen.codigo), almacen.nombre, QString::number(proveedor.codigo), proveedor.nombre,
             fecha.toString(QStringLiteral("dd-MM-yyyy")), documento);
}

// Throws ImpresionRechazada when the receipt's header row is not found; lines, serials and
// differences that are not there simply print nothing.
DatosImpresionEntrada DatosImpresionEntrada::Leer(const Connection &conexion, const clsEmpresa &empresa, const ClaveEntrada &clave,
                                                  bool tarifas)
{
    // The supplier is joined under empresa.EmpresaProveedores(), which is the first bound company,
    // not the receipt's own company. Both joins are LEFT, so a receipt whose supplier or warehouse
    // row is gone still prints, with blank names.
    ResultSet h = conexion.query(
        QStringLiteral("SELECT e.Tipo, e.Proveedor, e.Documento, e.Fecha, SUBSTR(e.Observ, 1, ?) AS Observ, e.Regimen,"
                       " p.Nombre AS Proveedor_Nombre, a.Nombre AS Almacen_Nombre, a.TipoImpuesto"
                       " FROM Entradas e"
                       " LEFT JOIN Proveedores p ON p.Cod_Empresa = ? AND p.Codigo = e.Proveedor"
                       " LEFT JOIN Almacenes a ON a.Cod_Empresa = e.Cod_Empresa AND a.Codigo = e.Cod_Almacen"
                       " WHERE e.Cod_Empresa = ? AND e.Cod_Ejercicio = ? AND e.Cod_Almacen = ? AND e.Codigo = ?"),
        QVariantList{TextoImpreso::LongitudLeida, empresa.EmpresaProveedores()} + valoresClave(clave));
    if (!h.next())
        throw ImpresionRechazada(QStringLiteral("No existe la entrada %1 del almacén %2 y el ejercicio %3.")
                                     .arg(clave.codigo)
                                     .arg(clave.almacen)
                                     .arg(clave.ejercicio));
    DocumentoEntrada documento;
    documento.clave = clave;
    documento.tipo = h.integer(QStringLiteral("Tipo"));
    documento.proveedor = h.integer(QStringLiteral("Proveedor"));
    documento.documento = h.text(QStringLiteral("Documento"));
    documento.fecha = h.date(QStringLiteral("Fecha"));
    documento.observ = h.text(QStringLiteral("Observ"));
    const int regimen = h.integer(QStringLiteral("Regimen"));
    DatosAlmacenEntrada almacen;
    almacen.codigo = clave.almacen;
    almacen.nombre = h.text(QStringLiteral("Almacen_Nombre"));
    // Any tax type other than IGIC counts as IVA.
    almacen.iva = h.integer(QStringLiteral("TipoImpuesto")) != RegimenImpuesto::AlmacenIgic;
    DatosProveedorEntrada proveedor;
    proveedor.codigo = documento.proveedor;
    proveedor.nombre = h.text(QStringLiteral("Proveedor_Nombre"));

    // Descriptions are cut to TextoImpreso::LongitudLeida in the query itself. Lines come in
    // Num_Linea order, which the lookup below relies on; a line without a lot row still comes, its
    // lot columns null.
    ResultSet lineas = conexion.query(
        QStringLiteral("SELECT l.Cod_Articulo, SUBSTR(l.Descripcion, 1, ?) AS Descripcion, l.Ref, l.Bultos, l.Unidades, l.Precio,"
                       " l.PDescuento, l.Importe, l.PrecioG, l.PU_Compra, l.Pvp, l.PvpP, l.Impuesto, o.Lote, o.Caducidad, o.Tono, o.Calibre"
                       " FROM Entradas_Lineas l LEFT JOIN Entradas_Lotes o ON o.Cod_Empresa = l.Cod_Empresa"
                       " AND o.Cod_Ejercicio = l.Cod_Ejercicio AND o.Cod_Almacen = l.Cod_Almacen AND o.Codigo = l.Codigo"
                       " AND o.Num_Linea = l.Num_Linea"
                       " WHERE l.Cod_Empresa = ? AND l.Cod_Ejercicio = ? AND l.Cod_Almacen = ? AND l.Codigo = ? ORDER BY l.Num_Linea"),
        QVariantList{TextoImpreso::LongitudLeida} + valoresClave(clave));
    while (lineas.next()) {
        LineaEntrada linea;
        linea.codArticulo = lineas.integer(QStringLiteral("Cod_Articulo"));
        linea.descripcion = lineas.text(QStringLiteral("Descripcion"));
        linea.ref = lineas.text(QStringLiteral("Ref"));
        linea.bultos = lineas.integer(QStringLiteral("Bultos"));
        linea.unidades = lineas.money(QStringLiteral("Unidades"));
        linea.precio = lineas.money(QStringLiteral("Precio"));
        linea.pDescuento = lineas.money(QStringLiteral("PDescuento"));
        linea.importe = lineas.money(QStringLiteral("Importe"));
        linea.precioG = lineas.money(QStringLiteral("PrecioG"));
        linea.puCompra = lineas.money(QStringLiteral("PU_Compra"));
        linea.pvp = lineas.money(QStringLiteral("Pvp"));
        linea.pvpP = lineas.money(QStringLiteral("PvpP"));
        linea.impuesto = lineas.integer(QStringLiteral("Impuesto"));
        // Lot, expiry, shade and calibre are read only when a lot row was joined, so a line
        // without one keeps its defaults.
        if (!lineas.isNull(QStringLiteral("Lote")))
            RecordFields::read(CamposEntrada::Lote(), lineas, linea);
        documento.lineas << linea;
    }
    // Stored lines are numbered from 1 in order, so line n is lineas[n - 1].
    const auto linea = [&documento](int numLinea) -> LineaEntrada * {
        return numLinea >= 1 && numLinea <= documento.lineas.size() ? &documento.lineas[numLinea - 1] : nullptr;
    };
    // Ordered by line and then Orden, so each line's serial list keeps its stored order.
    ResultSet series = conexion.query(
        QStringLiteral("SELECT Num_Linea, NroSerie FROM Entradas_NSeries WHERE %1 ORDER BY Num_Linea, Orden").arg(CondicionClave),
        valoresClave(clave));
    while (series.next())
        if (LineaEntrada *de = linea(series.integer(QStringLiteral("Num_Linea"))))
            de->nSeries << series.text(QStringLiteral("NroSerie"));
    // Each difference is read into its own record and attached to its line; its note is cut to
    // TextoImpreso::LongitudLeida like the other texts.
    ResultSet diferencias = conexion.query(
        QStringLiteral("SELECT Num_Linea, Concepto, Unidades, Costo, SUBSTR(Observ, 1, ?) AS Observ FROM Entradas_Lineas_Diferencias"
                       " WHERE %1 ORDER BY Num_Linea, Orden")
            .arg(CondicionClave),
        QVariantList{TextoImpreso::LongitudLeida} + valoresClave(clave));
    while (diferencias.next()) {
        DiferenciaEntrada diferencia;
        RecordFields::read(CamposEntrada::Diferencia(), diferencias, diferencia);
        if (LineaEntrada *de = linea(diferencias.integer(QStringLiteral("Num_Linea"))))
            de->diferencias << diferencia;
    }
    TablaImpuestosEntrada impuestos;
    ResultSet tipos = conexion.query(
        QStringLiteral("SELECT Tipo, Base, Cuota FROM Entradas_Impuestos WHERE %1 ORDER BY Tipo").arg(CondicionClave), valoresClave(clave));
    // The printed bases and charges are the ones stored with the receipt, summed per type, not
    // worked out again from the lines.
    while (tipos.next())
        impuestos.Sumar(tipos.integer(QStringLiteral("Tipo")), tipos.money(QStringLiteral("Base")), tipos.money(QStringLiteral("Cuota")));

    // Stays empty when tariffs are not asked for; componer then prints blank tariff names and
    // prices.
    QList<Tarifa> columnas;
    if (tarifas) {
        // The warehouse's tariffs in code order, each with the prices of the receipt's articles.
        ResultSet precios = conexion.query(
            QStringLiteral("SELECT al.Cod_Tarifa, t.Nombre, p.Cod_Articulo, p.Pvp FROM Almacen_Tarifas al"
                           " JOIN Tarifas t ON t.Cod_Empresa = al.Cod_Empresa AND t.Cod_Tarifa = al.Cod_Tarifa"
                           " LEFT JOIN Articulos_Tarifas p ON p.Cod_Empresa = ? AND p.Cod_Tarifa = al.Cod_Tarifa"
                           " AND p.Cod_Articulo IN (SELECT l.Cod_Articulo FROM Entradas_Lineas l"
                           " WHERE l.Cod_Empresa = ? AND l.Cod_Ejercicio = ? AND l.Cod_Almacen = ? AND l.Codigo = ?)"
                           " WHERE al.Cod_Empresa = ? AND al.Cod_Almacen = ? ORDER BY al.Cod_Tarifa"),
            QVariantList{empresa.EmpresaArticulos()} + valoresClave(clave) + QVariantList{clave.empresa, clave.almacen});
        while (precios.next()) {
            const int codigo = precios.integer(QStringLiteral("Cod_Tarifa"));
            // Rows come grouped by tariff code, so a new code opens a new column; when
            // ColumnasTarifa columns are already open, the first row of one more tariff ends the
            // reading and every later row is ignored.
            if (columnas.isEmpty() || columnas.last().codigo != codigo) {
                if (columnas.size() == ColumnasTarifa)
                    break;
                columnas.append({codigo, precios.text(QStringLiteral("Nombre")), {}});
            }
            // A null article is a tariff without prices for this receipt: its column stays, with
            // blank prices.
            if (!precios.isNull(QStringLiteral("Cod_Articulo")))
                columnas.last().precios.insert(precios.integer(QStringLiteral("Cod_Articulo")), precios.money(QStringLiteral("Pvp")));
        }
    }
    return componer(conexion, empresa, documento, regimen, almacen, proveedor, impuestos, columnas);
}

// A receipt in memory, for instance one not yet posted, prints without tariff columns.
DatosImpresionEntrada DatosImpresionEntrada::DeDocumento(const Connection &conexion, const clsEmpresa &empresa,
                                                         const DocumentoEntrada &documento, int regimen, const DatosAlmacenEntrada &almacen,
                                                         const DatosProveedorEntrada &proveedor, const TablaImpuestosEntrada &impuestos)
{
    return componer(conexion, empresa, documento, regimen, almacen, proveedor, impuestos, {});
}

DatosImpresionEntrada DatosImpresionEntrada::componer(const Connection &conexion, const clsEmpresa &empresa,
                                                      const DocumentoEntrada &documento, int regimen, const DatosAlmacenEntrada &almacen,
                                                      const DatosProveedorEntrada &proveedor, const TablaImpuestosEntrada &impuestos,
                                                      const QList<Tarifa> &tarifas)
{
    // The rate of a tax type on this receipt: none unless it is taxed.
    const int impuestoAlmacen = almacen.iva ? AlmacenIva : RegimenImpuesto::AlmacenIgic;
    const int sistema = RegimenImpuesto::Sistema(impuestoAlmacen);
    // Every type gets a rate of zero unless the receipt's regime is ConImpuesto; the rate is
    // looked up for the warehouse's tax system at the receipt's date.
    const auto tasa = [&](int tipo) {
        return regimen == RegimenEntrada::ConImpuesto ? empresa.PorcentajeImpuestoEn(sistema, tipo, documento.fecha) : Currency();
    };
    // Suma is the sum of line amounts, while Total below is base plus charges from the tax table,
    // so the two come from different figures.
    Currency suma;
    for (const LineaEntrada &linea : documento.lineas)
        suma += linea.importe;
    Currency base;
    Currency cuotas;
    DatosImpresionEntrada datos;
    datos.impuestos = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Tipo"), QStringLiteral("Porcentaje"), QStringLiteral("Base"), QStringLiteral("Cuota")});
    const QMap<int, TablaImpuestosEntrada::Impuesto> &tipos = impuestos.Tipos();
    // QMap walks its keys in ascending order, so tax rows print sorted by type.
    for (auto tipo = tipos.cbegin(); tipo != tipos.cend(); ++tipo) {
        datos.impuestos->addRow({tipo.key(), dinero(tasa(tipo.key())), dinero(tipo->base), dinero(tipo->cuota)});
        base += tipo->base;
        cuotas += tipo->cuota;
    }

    // Every header value must be set before cabecera.campos() and cabecera.valores() are taken
    // below, as the line and difference rows copy the header's fields and values in that order.
    CabeceraImpresa cabecera;
    const auto poner = [&cabecera](const char *campo, const QVariant &valor) { cabecera.poner(QString::fromLatin1(campo), valor); };
    cabecera.ponerEmpresa(conexion, empresa.Codigo());
    poner("Titulo", titulo(documento.tipo));
    poner("Encabezado", Encabezado(almacen, proveedor, documento.fecha, documento.documento));
    poner("Ejercicio", documento.clave.ejercicio);
    poner("Registro", documento.clave.codigo);
    poner("Almacen", almacen.codigo);
    poner("Almacen_Nombre", almacen.nombre);
    poner("Proveedor", proveedor.codigo);
    poner("Proveedor_Nombre", proveedor.nombre);
    poner("Documento", documento.documento);
    poner("Fecha", documento.fecha);
    poner("Observ", TextoImpreso::recortado(documento.observ));
    poner("Impuesto", RegimenImpuesto::NombreImpuesto(impuestoAlmacen));
    poner("Suma", dinero(suma));
    poner("BaseImponible", dinero(base));
    poner("Impuestos", dinero(cuotas));
    poner("Total", dinero(base + cuotas));
    // tarifas.value gives an empty Tarifa past the end of the list, so unused columns get a blank
    // name.
    for (int columna = 0; columna < ColumnasTarifa; ++columna)
        cabecera.poner(QStringLiteral("Tarifa%1").arg(columna + 1), tarifas.value(columna).nombre);

    // The line source's columns: the header's, then the line's, then Pvp1 onwards; the values
    // pushed into each row below must keep exactly this order.
    QStringList campos = cabecera.campos();
    campos << QStringLiteral("Num_Linea") << QStringLiteral("Articulo") << QStringLiteral("Descripcion") << QStringLiteral("Ref")
           << QStringLiteral("Bultos") << QStringLiteral("Unidades") << QStringLiteral("Precio") << QStringLiteral("PDescuento")
           << QStringLiteral("Importe") << QStringLiteral("PrecioG") << QStringLiteral("PU_Compra") << QStringLiteral("Pvp")
           << QStringLiteral("PvpP") << QStringLiteral("Lote") << QStringLiteral("Caducidad") << QStringLiteral("Tono") << QStringLiteral("Calibre")
           << QStringLiteral("PorcImpuesto");
    for (int columna = 0; columna < ColumnasTarifa; ++columna)
        campos << QStringLiteral("Pvp%1").arg(columna + 1);
    datos.lineas = std::make_shared<RowDataSource>(campos);
    // Serial rows carry no header fields; a report links them to their line through Num_Linea.
    datos.series = std::make_shared<RowDataSource>(QStringList{QStringLiteral("Num_Linea"), QStringLiteral("NroSerie")});
    datos.diferencias = std::make_shared<RowDataSource>(
        cabecera.campos()
        + QStringList{QStringLiteral("Num_Linea"), QStringLiteral("Articulo"), QStringLiteral("Descripcion"), QStringLiteral("Concepto"),
                      QStringLiteral("Unidades"), QStringLiteral("Costo"), QStringLiteral("Importe"), QStringLiteral("Nota")});
    // Lines are numbered by position from 1, which matches the stored numbering Leer relies on.
    for (int n = 1; n <= documento.lineas.size(); ++n) {
        const LineaEntrada &linea = documento.lineas.at(n - 1);
        const QString descripcion = TextoImpreso::recortado(linea.descripcion);
        QVariantList fila = cabecera.valores();
        // Discount, sale price and its percentage print blank when zero through siHay; units,
        // prices and amounts always print, even at zero.
        fila << n << linea.codArticulo << descripcion << texto(linea.ref) << linea.bultos << dinero(linea.unidades) << dinero(linea.precio)
             << siHay(linea.pDescuento) << dinero(linea.importe) << dinero(linea.precioG) << dinero(linea.puCompra) << siHay(linea.pvp)
             << siHay(linea.pvpP) << texto(linea.lote) << fecha(linea.caducidad) << texto(linea.tono) << texto(linea.calibre) << dinero(tasa(linea.impuesto));
        for (int columna = 0; columna < ColumnasTarifa; ++columna) {
            // A price shows only where the column's tariff exists and has a row for this article;
            // a stored price of zero still prints as 0,00.
            const bool conPrecio = columna < tarifas.size() && tarifas[columna].precios.contains(linea.codArticulo);
            fila << (conPrecio ? dinero(tarifas[columna].precios.value(linea.codArticulo)) : QVariant());
        }
        datos.lineas->addRow(std::move(fila));
        for (const QString &serie : linea.nSeries)
            datos.series->addRow({n, serie});
        // The difference amount is units times cost rounded to 2 decimals: 3 units at 1,2345 gives
        // 3,7035, printed 3,70.
        for (const DiferenciaEntrada &diferencia : linea.diferencias)
            datos.diferencias->addRow(cabecera.valores()
                                      + QVariantList{n, linea.codArticulo, descripcion, diferencia.concepto, dinero(diferencia.unidades),
                                                     dinero(diferencia.costo), dinero((diferencia.unidades * diferencia.costo).round(2)),
                                                     TextoImpreso::recortado(diferencia.observ)});
    }
    return datos;
}
