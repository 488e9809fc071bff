/*
 * Writes one numbered batch invoice as rows. Grabar_Factura puts the header into Facturas, then
 * the lines into Facturas_Lineas and the per-rate taxes into Facturas_Impuestos. When the customer
 * has a chain, it also writes one row into Facturas_Cadenas. Every row repeats the same key of
 * company, year, series, number and TipoDoc::Factura, taken from the FacturaResumen as it was
 * passed in. Multi-row writes go through insertarFilas, which splits them into statements of at
 * most FilasPorSentencia rows, all on the connection the object was built with.
 */
#include "invoicing/GrabacionFactura.h"

#include "invoicing/FacturaResumen.h"
#include "platform/database/Marcadores.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// Every batch invoice is of this kind and charges its carriage.
constexpr int TipoFacturaResumen = 2;
constexpr int PortesCargados = 1;
// Rows per statement: well inside both engines' limits on bound values.
constexpr int FilasPorSentencia = 400;

// Amounts are bound as Currency variants through this one helper, so every money column is passed
// the same way.
QVariant dinero(Currency importe) { return QVariant::fromValue(importe); }

// INSERT INTO tabla (columnas) VALUES (...), (...): one row of values per fila.
void insertarFilas(const Connection &conexion, const QString &tabla, const QStringList &columnas, const QList<QVariantList> &filas)
{
    // The placeholder group of one row, repeated once per row of a statement, so each statement
    // binds columnas.size() values per row.
    const QString fila = QLatin1Char('(') + marcadores(columnas.size()) + QLatin1Char(')');
    // Chunks of at most FilasPorSentencia rows: 950 rows go out as 400, 400 and 150. An empty list
    // issues no statement at all. Each row's values must follow the order of columnas.
    for (qsizetype desde = 0; desde < filas.size(); desde += FilasPorSentencia) {
        const qsizetype cuantas = std::min<qsizetype>(FilasPorSentencia, filas.size() - desde);
        QVariantList valores;
        for (qsizetype n = desde; n < desde + cuantas; ++n)
            valores += filas.at(n);
        // The values of every row in the chunk are bound in sequence: 400 rows of the 19 line
        // columns bind 7,600 values.
        conexion.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                             .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(cuantas, fila).join(QStringLiteral(", "))),
                         valores);
    }
}

} // namespace

void GrabacionFactura::Grabar_Factura(const FacturaResumen &factura, const QDateTime &hora) const
{
    cabecera(factura, hora);
    lineas(factura);
    impuestos(factura);
    cadena(factura);
}

void GrabacionFactura::cabecera(const FacturaResumen &f, const QDateTime &hora) const
{
    const ClienteFacturacion &c = f.cliente;
    // Columns and values are matched by position, and both lists end with the AjustesCabecera
    // part. A column added here needs its value at the same place in the list below.
    const QStringList columnas = QStringList{
        "Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc", "Fecha", "Almacen", "Cliente", "ImporteB", "Impuestos",
        "Usuario", "Asiento", "Agente", "Agente_IComV", "Agente_IComC", "Total", "TipoFactura", "Portes",
        "Importe_Portes", "Importe_Costo", "Hora", "Observ", "Ent_Nombre", "Ent_NombreComercial", "Ent_Direccion",
        "Ent_Cp", "Ent_Localidad", "Ent_Provincia", "Ent_Pais", "Ent_Telefono", "Ent_Fax", "Ent_Nif", "RAEE",
        "ECORAEE", "FormaPago", "Dto1", "TDto1", "Dto2", "TDto2", "GDF", "TGDF", "Modelo_Impuesto", "CausaRectificativa",
        "ImpuestosTipoOperacion", "ImpuestoTipoNoExenta", "ImpuestosCausaExenta"}
                                 + AjustesCabecera::Columnas();
    // CausaRectificativa is always 0 for these invoices, and the postal code is bound as text. The
    // Ent_ fields are copied from the customer record held in the invoice.
    const QVariantList valores = QVariantList{
        m_empresa, f.ejercicio, f.serie, f.numero, TipoDoc::Factura, f.fecha, f.almacen, c.cliente, dinero(f.importeB), dinero(f.impuestos),
        m_usuario, f.asiento, c.vendedor, dinero(f.comisionVenta), dinero(f.comisionCobro), dinero(f.total),
        TipoFacturaResumen, PortesCargados, dinero(f.portes), dinero(f.costo), hora, f.observ, c.nombre,
        c.nombreComercial, c.direccion, QString::number(c.cp), c.localidad, c.provincia, c.pais, c.telefono, c.fax,
        c.nif, dinero(f.raee), dinero(f.ecoraee), f.formaPago, dinero(f.dto1), f.tDto1, dinero(f.dto2), f.tDto2,
        dinero(f.gdf), f.tGdf, f.modeloImpuesto, 0, f.tratamiento, f.inversionSujetoPasivo, f.causaExenta}
                                 + f.ajustes.Valores();
    m_conexion.execute(QStringLiteral("INSERT INTO Facturas (%1) VALUES (%2)")
                           .arg(columnas.join(QStringLiteral(", ")), marcadores(columnas.size())),
                       valores);
}

void GrabacionFactura::lineas(const FacturaResumen &f) const
{
    QList<QVariantList> filas;
    // Each line repeats the invoice's key. An invoice with no lines writes no line rows.
    for (const LineaFactura &l : f.lineas)
        filas.append({m_empresa, f.ejercicio, f.serie, f.numero, TipoDoc::Factura, l.numLinea, l.codArticulo, l.descripcion, l.bultos,
                      dinero(l.unidades), dinero(l.peso), dinero(l.precio), dinero(l.precioG), dinero(l.pDescuento),
                      dinero(l.descuento), l.impuesto, dinero(l.costo), l.cualidadX, l.cualidadY});
    insertarFilas(m_conexion, QStringLiteral("Facturas_Lineas"),
                  {"Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc", "Num_Linea", "Cod_Articulo", "Descripcion", "Bultos",
                   "Unidades", "Peso", "Precio", "PrecioG", "PDescuento", "Descuento", "Impuesto", "Costo", "CualidadX", "CualidadY"},
                  filas);
}

void GrabacionFactura::impuestos(const FacturaResumen &f) const
{
    QList<QVariantList> filas;
    for (const CalculoAlbaran::Tipo &t : f.tipos)
        filas.append({m_empresa, f.ejercicio, f.serie, f.numero, TipoDoc::Factura, t.tipo, dinero(t.base), dinero(t.cuota)});
    insertarFilas(m_conexion, QStringLiteral("Facturas_Impuestos"),
                  {"Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc", "Tipo", "Base", "Importe"}, filas);
}

void GrabacionFactura::cadena(const FacturaResumen &f) const
{
    // A chain whose first level is 0 counts as none and writes no row.
    if (f.cliente.cadena.front() == 0)
        return;
    QStringList columnas{"Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc"};
    QVariantList valores{m_empresa, f.ejercicio, f.serie, f.numero, TipoDoc::Factura};
    // All ten levels are written, trailing zeros included, so cadena must hold at least ten
    // entries.
    for (int nivel = 1; nivel <= 10; ++nivel) {
        columnas << QStringLiteral("Cod_Nivel%1").arg(nivel);
        valores << f.cliente.cadena.at(nivel - 1);
    }
    m_conexion.execute(QStringLiteral("INSERT INTO Facturas_Cadenas (%1) VALUES (%2)")
                           .arg(columnas.join(QStringLiteral(", ")), marcadores(columnas.size())),
                       valores);
}
