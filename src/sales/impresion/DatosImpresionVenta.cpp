/*
 * Gathers what a stored sales document prints: a set of named header values, then four row sources
 * for the lines, the header adjustments, the taxes per type and the due dates. Leer finds the
 * family of tables from the document's kind and reads the header, joined to its customer, payment
 * form and series. It puts each header value under a field name. Every line row starts with a copy
 * of those header values, so a report can print them beside each line. MencionLegal picks the
 * legal note printed for exempt, export or reverse-charge operations.
 */
#include "sales/impresion/DatosImpresionVenta.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/Connection.h"
#include "printing/CabeceraImpresa.h"
#include "printing/ReportError.h"
#include "printing/ReportValueText.h"
#include "printing/TextoImpreso.h"
#include "sales/impuestos/AjustesCabecera.h"
#include "sales/documento/CabeceraVenta.h"
#include "sales/cabecera/ClienteVenta.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impresion/VencimientosFactura.h"

#include <QRegularExpression>

namespace {

// The key of a stored document in every table of its family, bound through clavesBind in this
// order: company, year, series, number, kind.
const QString Clave = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND Codigo = ? AND TipoDoc = ?");

// Every amount handed to the report goes through here, kept as a Currency inside the QVariant.
QVariant dinero(Currency importe)
{
    return QVariant::fromValue(importe);
}

// An only-pending print overrides the kind. Among invoices, only a sale is a plain FACTURA. Any
// kind not named below prints as ALBARÁN, or as ALBARÁN DE ABONO when the operation is not a sale.
QString titulo(int tipoDoc, int operacion, bool soloPendientes)
{
    if (soloPendientes)
        return QStringLiteral("PENDIENTE DE ENTREGA");
    switch (tipoDoc) {
    case TipoDoc::Factura:
        return operacion == OperacionVenta::Venta ? QStringLiteral("FACTURA") : QStringLiteral("FACTURA RECTIFICATIVA");
    case TipoDoc::FacturaExtraordinaria: return QStringLiteral("FACTURA");
    case TipoDoc::Proforma: return QStringLiteral("FACTURA PROFORMA");
    case TipoDoc::Presupuesto: return QStringLiteral("PRESUPUESTO");
    default: return operacion == OperacionVenta::Venta ? QStringLiteral("ALBARÁN") : QStringLiteral("ALBARÁN DE ABONO");
    }
}

// What an adjustment prints as: "Descuento 10,00 %" when it was typed as a percent, its name alone
// when as an amount.
QString concepto(const QString &nombre, Currency valor, int clase)
{
    return clase == CabeceraVenta::Porcentaje ? QStringLiteral("%1 %2 %").arg(nombre, ReportValueText::format(dinero(valor), 2)) : nombre;
}

}

// The IGIC texts are used only under the IGIC warehouse model; every other model gets the IVA
// texts. Outside exempt and export operations, a note prints only when inversionSujetoPasivo is
// exactly 1; otherwise the result is empty.
QString DatosImpresionVenta::MencionLegal(int regimen, int modeloImpuesto, int causaExenta, int inversionSujetoPasivo)
{
    const bool igic = modeloImpuesto == RegimenImpuesto::AlmacenIgic;
    switch (regimen) {
    case RegimenImpuesto::Exenta: {
        // A cause that names its article is quoted: "E2 - Exenta por el Art. 11 Ley 20/1991".
        static const QRegularExpression articulo(QStringLiteral("^E\\d+\\s*-\\s*Exenta (por .*Art\\..*)$"));
        // The first listed exemption cause whose value equals causaExenta and whose text matches
        // gives the note, built from the captured "por ... Art. ..." part. An unknown cause, or
        // one naming no article, falls back to the general exemption article below.
        for (const RegimenImpuesto::Opcion &causa : RegimenImpuesto::Detalles(RegimenImpuesto::Exenta, true))
            if (const QRegularExpressionMatch cita = articulo.match(causa.texto); causa.valor == causaExenta && cita.hasMatch())
                return QStringLiteral("Operación exenta %1.").arg(cita.captured(1));
        return igic ? QStringLiteral("Operación exenta del IGIC (artículo 10 de la Ley 20/1991).")
                    : QStringLiteral("Operación exenta del IVA (artículo 20 de la Ley 37/1992).");
    }
    case RegimenImpuesto::Exportacion:
        return igic ? QStringLiteral("Exportación exenta del IGIC (artículo 11 de la Ley 20/1991).")
                    : QStringLiteral("Exportación exenta del IVA (artículo 21 de la Ley 37/1992).");
    default:
        if (inversionSujetoPasivo == 1)
            return igic ? QStringLiteral("Inversión del sujeto pasivo (artículo 19.1.2º de la Ley 20/1991).")
                        : QStringLiteral("Inversión del sujeto pasivo (artículo 84.Uno.2º de la Ley 37/1992).");
        return {};
    }
}

// Throws ReportError when the kind is unknown or is not stored, and ImpresionRechazada when the
// header row is missing; every table read afterwards belongs to the kind's family.
DatosImpresionVenta DatosImpresionVenta::Leer(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave,
                                              bool soloPendientes)
{
    const TipoDocumento *tipo = TiposDocumento::Buscar(clave.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        throw ReportError(QStringLiteral("Los documentos de tipo %1 no se guardan: no hay nada que imprimir.").arg(clave.tipoDoc));
    const FamiliaDocumento &familia = tipo->familia;
    // These five values come last in every query below, after whatever parameters precede the key.
    const QVariantList clavesBind{empresa.Codigo(), clave.ejercicio, clave.serie, clave.codigo, clave.tipoDoc};

    CabeceraImpresa cabecera;
    // Every header field goes through cabecera, whose campos and valores later head each line row.
    const auto poner = [&cabecera](const char *campo, const QVariant &valor) { cabecera.poner(QString::fromLatin1(campo), valor); };
    cabecera.ponerEmpresa(conexion, empresa.Codigo());

    // Bind order: two text lengths for the SUBSTR cuts, then the customer company from
    // EmpresaClientes, then the key. The literal "h." before %2 prefixes the first adjustment
    // column, and the join separator prefixes the rest. LEFT JOINs keep the document when its
    // customer, payment form or series has no row.
    ResultSet h = conexion.query(
        QStringLiteral("SELECT h.Tipo, h.Fecha, h.Cliente, h.RefCliente, SUBSTR(h.Observ, 1, ?) AS Observ, SUBSTR(h.Observ2, 1, ?) AS Observ2,"
                       " h.ImporteB, h.Impuestos, h.Total,"
                       " h.Dto1, h.TDto1, h.Dto2, h.TDto2, h.GDF, h.TGDF, h.%2,"
                       " h.Importe_Portes, h.Modelo_Impuesto, h.ImpuestosTipoOperacion, h.ImpuestoTipoNoExenta, h.ImpuestosCausaExenta,"
                       " h.Ent_Nombre, h.Ent_Nif, h.Ent_Direccion, h.Ent_Cp, h.Ent_Localidad, h.Ent_Provincia, h.Ent_Pais,"
                       " c.Codigo AS Cli_Codigo, c.Nombre AS Cli_Nombre, c.Nif AS Cli_Nif, c.Direccion AS Cli_Direccion, c.Cp AS Cli_Cp,"
                       " c.Localidad AS Cli_Localidad, c.Provincia AS Cli_Provincia, c.Pais AS Cli_Pais, c.Tipo_Venta,"
                       " c.Copias, c.CopiasFactura, c.DiaPago_1, c.DiaPago_2, fp.Nombre AS FormaPago_Nombre,"
                       " fp.GenerarPrev AS FormaPago_GenerarPrev, fp.NroVtos AS FormaPago_NroVtos, fp.PrimerVto AS FormaPago_PrimerVto,"
                       " fp.RestoVtos AS FormaPago_RestoVtos, fp.TipoDoc AS FormaPago_TipoDoc, s.Nombre AS Serie_Nombre"
                       " FROM %1 h"
                       " LEFT JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = h.Cliente"
                       " LEFT JOIN Formas_Pago fp ON fp.Codigo = h.FormaPago"
                       " LEFT JOIN Series s ON s.Cod_Empresa = h.Cod_Empresa AND s.Codigo = h.Serie"
                       " WHERE h.Cod_Empresa = ? AND h.Cod_Ejercicio = ? AND h.Serie = ? AND h.Codigo = ? AND h.TipoDoc = ?")
            .arg(familia.cabecera, AjustesCabecera::Columnas().join(QStringLiteral(", h."))),
        QVariantList{TextoImpreso::LongitudLeida, TextoImpreso::LongitudLeida, empresa.EmpresaClientes()} + clavesBind);
    if (!h.next())
        throw ImpresionRechazada(QStringLiteral("No existe el documento %1/%2 del ejercicio %3 (tipo %4).")
                              .arg(clave.serie).arg(clave.codigo).arg(clave.ejercicio).arg(clave.tipoDoc));

    const int operacion = h.integer(QStringLiteral("Tipo"));
    const QDate fecha = h.date(QStringLiteral("Fecha"));
    const int modelo = h.integer(QStringLiteral("Modelo_Impuesto"));
    const int regimen = h.integer(QStringLiteral("ImpuestosTipoOperacion"));
    const Currency total = h.money(QStringLiteral("Total"));
    // The payment form's terms are read now for the due dates built at the end.
    const PlazosFormaPago plazos{.generarPrev = h.flag(QStringLiteral("FormaPago_GenerarPrev")),
                                 .nroVtos = h.integer(QStringLiteral("FormaPago_NroVtos")),
                                 .primerVto = h.integer(QStringLiteral("FormaPago_PrimerVto")),
                                 .restoVtos = h.integer(QStringLiteral("FormaPago_RestoVtos")),
                                 .tipoDoc = h.integer(QStringLiteral("FormaPago_TipoDoc"))};
    // A customer without a record of its own, or one whose data are typed per document, is the
    // person the document names.
    const bool datosDelDocumento = h.isNull(QStringLiteral("Cli_Codigo")) || h.integer(QStringLiteral("Tipo_Venta")) == 0;
    const QString prefijo = datosDelDocumento ? QStringLiteral("Ent_") : QStringLiteral("Cli_");
    // The document's postcode is already text, while a customer record's is an integer that
    // ClienteVenta::TextoCp turns into text.
    const QString cp = datosDelDocumento ? h.text(QStringLiteral("Ent_Cp")) : ClienteVenta::TextoCp(h.integer(QStringLiteral("Cli_Cp")));

    poner("Titulo", titulo(clave.tipoDoc, operacion, soloPendientes));
    poner("Ejercicio", clave.ejercicio);
    poner("Serie", clave.serie);
    poner("Serie_Nombre", h.text(QStringLiteral("Serie_Nombre")));
    poner("Codigo", clave.codigo);
    // The number prints as series/number; for example, series 3 and number 125 give "3/125".
    poner("Numero", QStringLiteral("%1/%2").arg(clave.serie).arg(clave.codigo));
    poner("Fecha", fecha);
    poner("Cliente", h.integer(QStringLiteral("Cliente")));
    // Name, tax id, address, town and country all come from the source chosen by prefijo; the
    // delivery fields always come from the document.
    poner("Cliente_Nombre", h.text(prefijo + QStringLiteral("Nombre")));
    poner("Cliente_Nif", h.text(prefijo + QStringLiteral("Nif")));
    poner("Cliente_Direccion", h.text(prefijo + QStringLiteral("Direccion")));
    poner("Cliente_Poblacion",
          CabeceraImpresa::Poblacion(cp, h.text(prefijo + QStringLiteral("Localidad")), h.text(prefijo + QStringLiteral("Provincia"))));
    poner("Cliente_Pais", h.text(prefijo + QStringLiteral("Pais")));
    poner("Entrega_Nombre", h.text(QStringLiteral("Ent_Nombre")));
    poner("Entrega_Direccion", h.text(QStringLiteral("Ent_Direccion")));
    poner("Entrega_Poblacion", CabeceraImpresa::Poblacion(h.text(QStringLiteral("Ent_Cp")), h.text(QStringLiteral("Ent_Localidad")),
                                                          h.text(QStringLiteral("Ent_Provincia"))));
    poner("FormaPago", h.text(QStringLiteral("FormaPago_Nombre")));
    poner("Observ", TextoImpreso::recortado(h.text(QStringLiteral("Observ"))));
    poner("Observ2", TextoImpreso::recortado(h.text(QStringLiteral("Observ2"))));
    const qint64 referencia = h.bigint(QStringLiteral("RefCliente"));
    // Only a non-sale invoice with a positive RefCliente prints this, using this document's own
    // series; for example, series 2 and RefCliente 40 give "Rectifica la factura 2/40". Every
    // other document gets an empty field.
    poner("Referencia", clave.tipoDoc == TipoDoc::Factura && operacion != OperacionVenta::Venta && referencia > 0
                            ? QStringLiteral("Rectifica la factura %1/%2").arg(clave.serie).arg(referencia)
                            : QString());
    poner("Impuesto", RegimenImpuesto::NombreImpuesto(modelo));
    poner("Mencion_Legal", MencionLegal(regimen, modelo, h.integer(QStringLiteral("ImpuestosCausaExenta")),
                                        h.integer(QStringLiteral("ImpuestoTipoNoExenta"))));
    poner("ImporteB", dinero(h.money(QStringLiteral("ImporteB"))));
    poner("Impuestos", dinero(h.money(QStringLiteral("Impuestos"))));
    poner("Portes", dinero(h.money(QStringLiteral("Importe_Portes"))));
    poner("Total", dinero(total));

    // Between the lines' sum and the base, what the header took or added, each only when there was any.
    const AjustesCabecera ajustes = AjustesCabecera::Leer(h);
    const QString descuento = QStringLiteral("Descuento");
    QList<std::pair<QString, Currency>> ajustesImpresos;
    // Discounts print negated and expenses as they are. Ecotasas has no typed value, so it prints
    // its name alone. A row whose amount is zero is dropped, so a document with no header
    // adjustment prints no adjustment rows.
    for (const auto &[texto, importe] : {
             std::pair{concepto(descuento, h.money(QStringLiteral("Dto1")), h.integer(QStringLiteral("TDto1"))), -ajustes.descuento1},
             std::pair{concepto(descuento, h.money(QStringLiteral("Dto2")), h.integer(QStringLiteral("TDto2"))), -ajustes.descuento2},
             std::pair{concepto(QStringLiteral("Gastos financieros"), h.money(QStringLiteral("GDF")), h.integer(QStringLiteral("TGDF"))),
                       ajustes.gastos},
             std::pair{QStringLiteral("Ecotasas"), ajustes.ecotasas}}) {
        if (!importe.isZero())
            ajustesImpresos.append({texto, importe});
    }

    DatosImpresionVenta datos;
    // A customer without a record prints one copy; otherwise invoices use CopiasFactura and every
    // other kind uses Copias.
    datos.copiasCliente = h.isNull(QStringLiteral("Cli_Codigo")) ? 1
                          : h.integer(clave.tipoDoc == TipoDoc::Factura ? QStringLiteral("CopiasFactura") : QStringLiteral("Copias"));

    // Lines: a comment prints its text alone, or with the base of the delivery note it names on a
    // batch invoice. A note's header discount on a batch invoice shows its percent and amount beside
    // the note's lines; the invoice's header carries their sum, so the lines' sum leaves it out.
    // The rate of a tax type on this document: none unless it is taxed.
    const auto tasa = [&](int tipoImpuesto) {
        // The rate is zero for any regime other than ConImpuesto and for a tax type of 0 or below.
        // Otherwise it is looked up for the document's date under the model's tax system.
        return regimen == RegimenImpuesto::ConImpuesto && tipoImpuesto > 0 ? empresa.PorcentajeImpuestoEn(RegimenImpuesto::Sistema(modelo), tipoImpuesto, fecha)
                                                                           : Currency();
    };
    // Sums the comment prices and article amounts that print as "Suma" above the adjustments;
    // header-discount lines never enter it.
    Currency suma;
    // Each line row carries every header field first, then these eight line columns in this order.
    QStringList camposLinea = cabecera.campos();
    camposLinea << QStringLiteral("Num_Linea") << QStringLiteral("Articulo") << QStringLiteral("Descripcion")
                << QStringLiteral("Unidades") << QStringLiteral("Precio") << QStringLiteral("PDescuento") << QStringLiteral("Importe")
                << QStringLiteral("PorcImpuesto");
    datos.lineas = std::make_shared<RowDataSource>(camposLinea);
    // An only-pending print keeps just the lines with supply type PendienteEntrega, whose value is
    // bound after the key; lines come in line-number order.
    ResultSet lineas = conexion.query(
        QStringLiteral("SELECT Num_Linea, Cod_Articulo, SUBSTR(Descripcion, 1, ?) AS Descripcion, Unidades, Precio, PDescuento, Descuento,"
                       " Impuesto FROM %1 WHERE %2%3 ORDER BY Num_Linea")
            .arg(familia.lineas(), Clave, soloPendientes ? QStringLiteral(" AND TipoSuministro = ?") : QString()),
        QVariantList{TextoImpreso::LongitudLeida} + clavesBind
            + (soloPendientes ? QVariantList{TipoSuministro::PendienteEntrega} : QVariantList()));
    while (lineas.next()) {
        QVariantList fila = cabecera.valores();
        const int articulo = lineas.integer(QStringLiteral("Cod_Articulo"));
        fila << lineas.integer(QStringLiteral("Num_Linea"));
        const QString texto = TextoImpreso::recortado(lineas.text(QStringLiteral("Descripcion")));
        const Currency precio = lineas.money(QStringLiteral("Precio"));
        const Currency porcentaje = lineas.money(QStringLiteral("PDescuento"));
        if (articulo == LineaVenta::Comentario) {
            // A comment line leaves every column null except its text and, when not zero, its
            // price under Importe.
            fila << QVariant() << texto << QVariant() << QVariant() << QVariant() << (precio.isZero() ? QVariant() : dinero(precio))
                 << QVariant();
            suma += precio;
        } else if (articulo == LineaVenta::DescuentoCabecera) {
            // A header-discount line shows its percent under PDescuento and its discount negated
            // under Importe, and it stays out of suma.
            fila << QVariant() << texto << QVariant() << QVariant() << dinero(porcentaje) << dinero(-lineas.money(QStringLiteral("Descuento")))
                 << QVariant();
        } else {
            const Currency unidades = lineas.money(QStringLiteral("Unidades"));
            // The amount is recomputed by PreciosVenta::Calcular_Importe from units, price and
            // discount percent, not read from the table; a zero discount prints blank.
            const Currency importe = PreciosVenta::Calcular_Importe(unidades, precio, porcentaje);
            fila << articulo << texto << dinero(unidades) << dinero(precio) << (porcentaje.isZero() ? QVariant() : dinero(porcentaje))
                 << dinero(importe) << dinero(tasa(lineas.integer(QStringLiteral("Impuesto"))));
            suma += importe;
        }
        datos.lineas->addRow(std::move(fila));
    }
    // A document without lines still prints its header and totals.
    if (datos.lineas->rowCount() == 0)
        datos.lineas->addRow(cabecera.valores() + QVariantList(camposLinea.size() - cabecera.valores().size()));

    datos.ajustes = std::make_shared<RowDataSource>(QStringList{QStringLiteral("Concepto"), QStringLiteral("Importe")});
    // With no adjustment, or on an only-pending print, this source stays empty, so "Suma" prints
    // only when at least one adjustment follows it.
    if (!ajustesImpresos.isEmpty() && !soloPendientes) {
        datos.ajustes->addRow({QStringLiteral("Suma"), dinero(suma)});
        for (const auto &[texto, importe] : ajustesImpresos)
            datos.ajustes->addRow({texto, dinero(importe)});
    }

    datos.impuestos = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Tipo"), QStringLiteral("Porcentaje"), QStringLiteral("Base"), QStringLiteral("Cuota")});
    // One row per tax type stored for the document. The rate is not stored with it, so tasa looks
    // it up again, and a non-taxed document prints zero rates.
    ResultSet impuestos = conexion.query(
        QStringLiteral("SELECT Tipo, Base, Importe FROM %1 WHERE %2 ORDER BY Tipo").arg(familia.impuestos(), Clave), clavesBind);
    while (impuestos.next()) {
        const int tipoImpuesto = impuestos.integer(QStringLiteral("Tipo"));
        datos.impuestos->addRow({tipoImpuesto, dinero(tasa(tipoImpuesto)), dinero(impuestos.money(QStringLiteral("Base"))),
                                 dinero(impuestos.money(QStringLiteral("Importe")))});
    }

    // One row per instalment of the payment form's terms, moved to the customer's payment days.
    datos.vencimientos = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Vencimiento"), QStringLiteral("FormaPago"), QStringLiteral("Importe")});
    // Each instalment row repeats the payment form's name already put in the header.
    const QVariant formaPago = cabecera.valor(QStringLiteral("FormaPago"));
    // The header's Total is the amount split over the terms read into plazos, and the rows follow
    // the order Calcular_Vencimientos returns.
    for (const VencimientosFactura::Vencimiento &vencimiento :
         VencimientosFactura::Calcular_Vencimientos(total, fecha, plazos, h.integer(QStringLiteral("DiaPago_1")),
                                                    h.integer(QStringLiteral("DiaPago_2"))))
        datos.vencimientos->addRow({vencimiento.fecha, formaPago, dinero(vencimiento.importe)});
    return datos;
}
