/*
 * Describes each table the maintenance window edits: its code look-up, its fields, the grids of
 * rows tied to each record, and the tables whose rows prevent a code from being deleted. Each
 * description is a function-local static, built on the first call and shared afterwards. Small
 * builders make one Campo of each type through designated initializers. Wrappers take a Campo by
 * value and return it with one flag set, so they nest around any builder. documentos() expands one
 * column name into a Referencia for every sales document table that SalesSchema lists, so the
 * delete check follows that schema. todas() and porVentana() let a window find its description by
 * objectName.
 */
#include "catalogue/Descripciones.h"

#include "catalogue/Busquedas.h"
#include "platform/schema/SalesSchema.h"

namespace {

using A = TablaCodigos::Ambito;

// Takes the field by value and returns the changed copy. Because of that, flags nest around any
// builder: unico(nombre("Cod_Barras", ...)) gives a required, unique text.
Campo soloLectura(Campo c)
{
    c.soloLectura = true;
    return c;
}

Campo obligatorio(Campo c)
{
    c.obligatorio = true;
    return c;
}

Campo unico(Campo c)
{
    c.unico = true;
    return c;
}

// Any member not named keeps the Campo default: not required, no look-up, range 0 to 2147483647.
// Column names are read as Latin-1, while labels and tabs are read as UTF-8 because they may carry
// accents. An empty page puts the field on the first tab.
Campo texto(const char *columna, const char *etiqueta, int longitud, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Texto,
            .longitud = longitud, .pagina = QString::fromUtf8(pagina)};
}

// With no arguments, this gives the required 60-character "Nombre" text that most small tables use
// as their name.
Campo nombre(const char *columna = "Nombre", const char *etiqueta = "Nombre", int longitud = 60)
{
    return obligatorio(texto(columna, etiqueta, longitud));
}

// A whole number limited to the given range. For example, "Cp" with 0 to 99999 keeps a postal code
// within five digits.
Campo entero(const char *columna, const char *etiqueta, qint64 minimo, qint64 maximo, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Entero,
            .minimo = minimo, .maximo = maximo, .pagina = QString::fromUtf8(pagina)};
}

// Amounts, dates and check marks take no length or range. Their minimo and maximo keep the
// defaults, which only whole numbers use.
Campo importe(const char *columna, const char *etiqueta, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Importe,
            .pagina = QString::fromUtf8(pagina)};
}

Campo fecha(const char *columna, const char *etiqueta, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Fecha,
            .pagina = QString::fromUtf8(pagina)};
}

Campo marca(const char *columna, const char *etiqueta, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Marca,
            .pagina = QString::fromUtf8(pagina)};
}

// A code field is a whole number whose value must exist in the given look-up's table. The Busqueda
// is copied into the field's optional, so the field carries its own title and its "No existe ..."
// wording.
Campo codigoDe(const char *columna, const char *etiqueta, const Busqueda &busqueda, const char *pagina = "")
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = TipoCampo::Entero,
            .busqueda = busqueda, .pagina = QString::fromUtf8(pagina)};
}

// A table and column that hold this description's codes, the company scope used to filter them,
// and the words that follow "lo usan" when a deletion is refused.
Referencia usadoEn(const char *tabla, const char *columna, A ambito, const char *quien)
{
    return {QString::fromLatin1(tabla), QString::fromLatin1(columna), ambito, QString::fromUtf8(quien)};
}

// Where the sales documents name a code: their headers (the fiscal year only once stored), or
// their lines and the kits of those.
enum class EnDocumentos { Cabeceras, CabecerasGuardadas, Lineas };

// Builds one reference per header table, or two per document when Lineas is chosen. All of them
// are company-scoped and carry the same column name.
QList<Referencia> documentos(const char *columna, EnDocumentos donde = EnDocumentos::Cabeceras)
{
    QList<Referencia> referencias;
    for (const SalesSchema::Document &documento : SalesSchema::documents()) {
        // Documents still in progress are skipped only for CabecerasGuardadas, so a fiscal year is
        // blocked only by stored documents that name it.
        if (documento.working && donde == EnDocumentos::CabecerasGuardadas)
            continue;
        // Documents in progress get their own wording, so the refusal says which kind of document
        // holds the code.
        const QString quien = documento.working ? QStringLiteral("documentos de venta en curso") : QStringLiteral("documentos de venta");
        // For lines, both the lines table and the kit composition table of each document are
        // checked. For headers, only the header table is checked.
        const QStringList tablas = donde == EnDocumentos::Lineas ? QStringList{documento.lines, documento.kitComposition}
                                                                 : QStringList{documento.header};
        for (const QString &tabla : tablas)
            referencias << Referencia{tabla, QString::fromLatin1(columna), A::Empresa, quien};
    }
    return referencias;
}

// Builds a description for a table with no grids: the grid list is left empty, and fields and
// references pass through unchanged.
DescripcionTabla tablaDeCodigos(const char *ventana, const char *titulo, const Busqueda &busqueda, QList<Campo> campos,
                                QList<Referencia> referencias)
{
    return {QString::fromLatin1(ventana), QString::fromUtf8(titulo), busqueda, campos, {}, referencias};
}

// The two tab names that several descriptions share. Fields with the same string land on the same
// tab.
const char *const comercial = "Comercial";
const char *const otros = "Otros datos";

} // namespace

namespace Descripciones {

const DescripcionTabla &articulos()
{
    // The tariff grid gets one row per tariff through filaPorCada. Its first column must therefore
    // be the tariff code, and it is read-only because the rows are filled from the tariff table. A
    // row holding only that code counts as empty and is not stored. Bar codes must be unique
    // across all articles, since the article look-up accepts them in place of the code. Supplier
    // references compare their first two columns when looking for repeated rows. The stock grid is
    // read-only, so any stock row for the article blocks its deletion.
    static const DescripcionTabla d{
        QStringLiteral("frmArticulos"),
        QStringLiteral("Artículos"),
        Busquedas::articulo(),
        {nombre("Descripcion", "Descripción", 100), texto("Desc_Ticket", "Descripción en ticket", 40),
         codigoDe("Familia_1", "Familia", Busquedas::familia()), codigoDe("Marca", "Marca", Busquedas::marca()),
         codigoDe("TipoImpuesto", "Tipo de IGIC", Busquedas::tipoIGIC()), codigoDe("TipoImpuesto2", "Tipo de IVA", Busquedas::tipoIVA()),
         importe("PU_Compra", "Precio de compra"), importe("PvpMinimo", "PVP mínimo"), importe("UxCaja", "Unidades por caja"),
         importe("Peso", "Peso (kg)", otros), importe("RAEE", "RAEE", otros), importe("ECORAEE", "ECORAEE", otros),
         marca("Control_Lotes", "Control de lotes", otros), marca("Control_Caducidad", "Control de caducidad", otros),
         marca("Control_NSeries", "Control de números de serie", otros), marca("BajoPedido", "Bajo pedido", otros),
         marca("BloqueadoVenta", "Bloqueado para la venta", otros), texto("MensajeBloqueo", "Mensaje de bloqueo", 255, otros),
         fecha("FAlta", "Fecha de alta", otros), texto("Observ", "Observaciones", 0, otros)},
        {{.nombre = QStringLiteral("vsTarifas"),
          .titulo = QStringLiteral("Precios por tarifa"),
          .tabla = QStringLiteral("Articulos_Tarifas"),
          .columnaPadre = QStringLiteral("Cod_Articulo"),
          .ambito = A::Articulos,
          .columnas = {soloLectura(codigoDe("Cod_Tarifa", "Tarifa", Busquedas::tarifa())), importe("Pvp", "PVP"),
                       importe("Dto", "Descuento %")},
          .filaPorCada = Busquedas::tarifa()},
         {.nombre = QStringLiteral("vsCBarras"),
          .titulo = QStringLiteral("Códigos de barras"),
          .tabla = QStringLiteral("Articulos_CBarras"),
          .columnaPadre = QStringLiteral("Cod_Articulo"),
          .ambito = A::Articulos,
          .columnas = {unico(nombre("Cod_Barras", "Código de barras", 30)),
                       marca("Principal", "Principal")}},
         {.nombre = QStringLiteral("vsReferencias"),
          .titulo = QStringLiteral("Referencias de proveedor"),
          .tabla = QStringLiteral("Articulos_Ref"),
          .columnaPadre = QStringLiteral("Cod_Articulo"),
          .ambito = A::Articulos,
          .columnas = {obligatorio(codigoDe("Cod_Prov", "Proveedor", Busquedas::proveedor())),
                       nombre("Ref", "Referencia", 30), marca("Principal", "Principal")},
          .columnasClave = 2},
         {.nombre = QStringLiteral("vsStock"),
          .titulo = QStringLiteral("Existencias por almacén"),
          .tabla = QStringLiteral("Almacen_Articulos"),
          .columnaPadre = QStringLiteral("Cod_Articulo"),
          .ambito = A::Empresa,
          .columnas = {codigoDe("Cod_Almacen", "Almacén", Busquedas::almacen()), importe("Stock_Actual", "Stock actual"),
                       importe("Pend_Servir", "Pendiente de servir"), importe("Pend_Recibir", "Pendiente de recibir")},
          .soloLectura = true}},
        QList<Referencia>{usadoEn("Articulos_Kit2_Lineas", "Cod_Articulo", A::Articulos, "kits"),
                          usadoEn("Almacen_Lotes", "Cod_Articulo", A::Empresa, "lotes"),
                          usadoEn("Clientes_Convenios", "Cod_Articulo", A::Articulos, "convenios de clientes"),
                          usadoEn("Clientes_PendienteAbono_Lineas", "Cod_Articulo", A::Empresa, "abonos pendientes de clientes")}
            + documentos("Cod_Articulo", EnDocumentos::Lineas)};
    // The article's references are built as a QList first because a braced list cannot be added to
    // the list that documentos() returns.
    return d;
}

const DescripcionTabla &clientes()
{
    // A customer's Padre field looks up customers again, and the Clientes.Padre reference stops a
    // customer from being deleted while another customer is billed to it. The first phone column
    // is a whole number from 0 to 999, and its label gives the meaning of two of those values.
    // Deletion is also checked against the headers of sales documents through the Cliente column.
    static const DescripcionTabla d{
        QStringLiteral("frmClientes"),
        QStringLiteral("Clientes"),
        Busquedas::cliente(),
        {nombre("Nombre", "Nombre fiscal", 100), texto("Nombre_Comercial", "Nombre comercial", 100), texto("Nif", "NIF", 20),
         texto("Direccion", "Dirección", 100), entero("Cp", "Código postal", 0, 99999), texto("Localidad", "Localidad", 60),
         texto("Provincia", "Provincia", 60), texto("Pais", "País", 60), texto("Contacto", "Persona de contacto", 60),
         texto("Email", "Correo electrónico", 100),
         codigoDe("Cod_FPago", "Forma de pago", Busquedas::formaPago(), comercial),
         codigoDe("Vendedor", "Agente", Busquedas::agente(), comercial), codigoDe("Zona", "Zona", Busquedas::zona(), comercial),
         codigoDe("Ruta", "Ruta", Busquedas::ruta(), comercial),
         codigoDe("Transportista", "Transportista", Busquedas::transportista(), comercial),
         codigoDe("Tarifa1", "Tarifa", Busquedas::tarifa(), comercial), codigoDe("Tarifa2", "Segunda tarifa", Busquedas::tarifa(), comercial),
         codigoDe("SerieFactura", "Serie de facturas", Busquedas::serie(), comercial),
         codigoDe("SerieAlbaran", "Serie de albaranes", Busquedas::serie(), comercial),
         importe("Dto1", "Descuento 1 %", comercial), importe("Dto2", "Descuento 2 %", comercial),
         importe("PorcIncremento", "Incremento %", comercial), importe("RiesgoMaximo", "Riesgo máximo", comercial),
         codigoDe("Padre", "Cliente padre", Busquedas::cliente(), otros), marca("Facturar_Padre", "Facturar al padre", otros),
         entero("DiaCierre_1", "Día de cierre 1", 0, 31, otros), entero("DiaCierre_2", "Día de cierre 2", 0, 31, otros),
         entero("DiaPago_1", "Día de pago 1", 0, 31, otros), entero("DiaPago_2", "Día de pago 2", 0, 31, otros),
         marca("Bloqueado", "Bloqueado", otros), texto("MotivoBloqueo", "Motivo del bloqueo", 255, otros),
         texto("TextoAlerta", "Aviso al vender", 255, otros), fecha("FAlta", "Fecha de alta", otros),
         texto("Observ", "Observaciones", 0, otros)},
        {{.nombre = QStringLiteral("vsDirecciones"),
          .titulo = QStringLiteral("Direcciones de entrega"),
          .tabla = QStringLiteral("Clientes_Direcciones"),
          .columnaPadre = QStringLiteral("Cod_Cliente"),
          .ambito = A::Clientes,
          .columnas = {obligatorio(entero("Codigo", "Nº", 1, 9999)),
                       texto("Nombre_Comercial", "Nombre", 100), texto("Direccion", "Dirección", 100), entero("Cp", "C. P.", 0, 99999),
                       texto("Localidad", "Localidad", 60), texto("Provincia", "Provincia", 60), texto("Telefono", "Teléfono", 30),
                       texto("Contacto", "Contacto", 60)}},
         {.nombre = QStringLiteral("vsTelefonos"),
          .titulo = QStringLiteral("Teléfonos"),
          .tabla = QStringLiteral("Clientes_Telefonos"),
          .columnaPadre = QStringLiteral("Cod_Cliente"),
          .ambito = A::Clientes,
          .columnas = {entero("Codigo", "Tipo (0 teléfono, 52 fax)", 0, 999), nombre("Numero", "Número", 30),
                       texto("Descripcion", "Descripción", 40)}}},
        QList<Referencia>{usadoEn("Clientes", "Padre", A::Clientes, "clientes que factura"),
                          usadoEn("Clientes_Convenios", "Cod_Cliente", A::Clientes, "convenios"),
                          usadoEn("Clientes_PendienteAbono", "Cod_Cliente", A::Empresa, "abonos pendientes")}
            + documentos("Cliente")};
    // Each call returns the same object, built once, so callers may keep the reference or its
    // address.
    return d;
}

const DescripcionTabla &proveedores()
{
    // Suppliers have no grids. Only supplier references held in article records block deleting a
    // supplier.
    static const DescripcionTabla d{
        QStringLiteral("frmProveedores"),
        QStringLiteral("Proveedores"),
        Busquedas::proveedor(),
        {nombre("Nombre", "Nombre fiscal", 100), texto("Nombre_Comercial", "Nombre comercial", 100), texto("Nif", "NIF", 20),
         texto("Direccion", "Dirección", 100), entero("Cp", "Código postal", 0, 99999), texto("Localidad", "Localidad", 60),
         texto("Provincia", "Provincia", 60), texto("Pais", "País", 60), texto("Telefono", "Teléfono", 30), texto("Fax", "Fax", 30),
         texto("Email", "Correo electrónico", 100), texto("Contacto", "Persona de contacto", 60),
         codigoDe("Cod_FPago", "Forma de pago", Busquedas::formaPago(), comercial),
         entero("TipoDoc", "Tipo de documento", 0, 9, comercial), texto("Cta_Proveedor", "Cuenta contable", 20, comercial),
         marca("TerritorioIva", "Territorio IVA", comercial), marca("Bloqueado", "Bloqueado", comercial),
         texto("MotivoBloqueo", "Motivo del bloqueo", 255, comercial), texto("Observ", "Observaciones", 0, comercial)},
        {},
        {usadoEn("Articulos_Ref", "Cod_Prov", A::Articulos, "referencias de artículos")}};
    return d;
}

const DescripcionTabla &tarifas()
{
    // The colour field's top value, 16777215 (0xFFFFFF), is the largest three-byte RGB value. The
    // tariff code is checked in both of a customer's tariff columns, one reference each, because
    // either column can hold it.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmTarifas", "Tarifas", Busquedas::tarifa(),
        {nombre("Nombre", "Nombre", 40), entero("Decimales", "Decimales", 0, 4), marca("Promocion", "Tarifa de promoción"),
         entero("BackColor", "Color (RGB)", 0, 16777215)},
        {usadoEn("Articulos_Tarifas", "Cod_Tarifa", A::Articulos, "precios de artículos"),
         usadoEn("Clientes", "Tarifa1", A::Clientes, "clientes"), usadoEn("Clientes", "Tarifa2", A::Clientes, "clientes"),
         usadoEn("Almacenes", "Tarifa", A::Empresa, "almacenes")});
    return d;
}

const DescripcionTabla &almacenes()
{
    // The Tarifa field's range starts at -1, which the label gives as "the customer's tariff".
    // Document headers are checked under two columns, Almacen and Cod_AlmacenStock, and their
    // references are simply joined into one list.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmAlmacenes", "Almacenes", Busquedas::almacen(),
        {nombre("Nombre", "Nombre", 60), texto("Abrev", "Abreviatura", 10), entero("TipoImpuesto", "Impuesto (0 IGIC, 1 IVA)", 0, 1),
         entero("Tarifa", "Tarifa (-1 la del cliente)", -1, 2147483647), marca("Control_Lotes", "Control de lotes"),
         marca("Control_Caducidad", "Control de caducidad"), marca("ControlUbicacion", "Control de ubicaciones"),
         marca("Bloqueado", "Bloqueado")},
        QList<Referencia>{usadoEn("Almacen_Articulos", "Cod_Almacen", A::Empresa, "existencias de artículos"),
                          usadoEn("Almacen_Lotes", "Cod_Almacen", A::Empresa, "lotes")}
            + documentos("Almacen") + documentos("Cod_AlmacenStock"));
    return d;
}

const DescripcionTabla &series()
{
    // The TipoImpuesto range 1 to 2 is stricter than the warehouse field of the same column name,
    // which takes 0 to 1. The two are checked separately, each against its own description.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmSeries", "Series de documentos", Busquedas::serie(),
        {nombre(), entero("TipoImpuesto", "Clase de impuesto", 1, 2), marca("Bloqueada", "Bloqueada")},
        QList<Referencia>{usadoEn("Clientes", "SerieFactura", A::Clientes, "clientes"),
                          usadoEn("Clientes", "SerieAlbaran", A::Clientes, "clientes"),
                          usadoEn("Series_Totales", "Serie", A::Empresa, "totales de ejercicios")}
            + documentos("Serie"));
    return d;
}

const DescripcionTabla &agentes()
{
    static const DescripcionTabla d = tablaDeCodigos(
        "frmAgentes", "Agentes", Busquedas::agente(),
        {nombre(), texto("Nif", "NIF", 20), texto("Telefono", "Teléfono", 30), texto("Email", "Correo electrónico", 100),
         importe("ComisionVenta", "Comisión de venta %"), importe("ComisionCobro", "Comisión de cobro %"), marca("Bloqueado", "Bloqueado")},
        QList<Referencia>{usadoEn("Clientes", "Vendedor", A::Clientes, "clientes")} + documentos("Agente"));
    return d;
}

const DescripcionTabla &formasPago()
{
    // Its customer and supplier references use Compartida. As a result, a row from any company
    // that names the payment method blocks its deletion.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmFormasPago", "Formas de pago", Busquedas::formaPago(),
        // The terms of its due dates (VencimientosFactura); the document kind is one of the accounting data's.
        {nombre(), marca("GenerarPrev", "Genera vencimientos"), entero("NroVtos", "Número de vencimientos", 0, 99),
         entero("PrimerVto", "Días al primer vencimiento", 0, 999), entero("RestoVtos", "Días entre vencimientos", 0, 999),
         entero("TipoDoc", "Tipo de documento", 0, 999)},
        QList<Referencia>{usadoEn("Clientes", "Cod_FPago", A::Compartida, "clientes"),
                          usadoEn("Proveedores", "Cod_FPago", A::Compartida, "proveedores")}
            + documentos("FormaPago"));
    return d;
}

const DescripcionTabla &transportistas()
{
    // Transportistas follows the same pattern: shared customer rows plus document headers.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmTransportistas", "Transportistas", Busquedas::transportista(),
        {nombre(), texto("Nif", "NIF", 20), texto("Telefono", "Teléfono", 30)},
        QList<Referencia>{usadoEn("Clientes", "Transportista", A::Compartida, "clientes")} + documentos("Transportista"));
    return d;
}

const DescripcionTabla &zonas()
{
    // Zones and delivery routes are blocked only by customers that name them, from any company.
    static const DescripcionTabla d =
        tablaDeCodigos("frmZonas", "Zonas", Busquedas::zona(), {nombre()}, {usadoEn("Clientes", "Zona", A::Compartida, "clientes")});
    return d;
}

const DescripcionTabla &rutas()
{
    static const DescripcionTabla d = tablaDeCodigos("frmRutas", "Rutas de reparto", Busquedas::ruta(), {nombre()},
                                                     {usadoEn("Clientes", "Ruta", A::Compartida, "clientes")});
    return d;
}

const DescripcionTabla &familias()
{
    // Families are blocked by articles, filtered through the article company.
    static const DescripcionTabla d = tablaDeCodigos(
        "frmFamilias", "Familias de artículos", Busquedas::familia(),
        {nombre(), texto("CtaVentas", "Cuenta de ventas", 20)},
        {usadoEn("Articulos", "Familia_1", A::Articulos, "artículos")});
    return d;
}

const DescripcionTabla &ejercicios()
{
    // The fiscal year's only editable field is its closed mark. It is blocked by series totals and
    // by document headers that are already stored, but not by documents still in progress.
    static const DescripcionTabla d =
        tablaDeCodigos("frmEjercicios", "Ejercicios", Busquedas::ejercicio(), {marca("Cerrado", "Cerrado")},
                       QList<Referencia>{usadoEn("Series_Totales", "Cod_Ejercicio", A::Empresa, "totales de series")}
                           + documentos("Cod_Ejercicio", EnDocumentos::CabecerasGuardadas));
    return d;
}

// Calling this builds every description that has not been built yet. The list order is the order
// shown here.
QList<const DescripcionTabla *> todas()
{
    return {&articulos(), &clientes(),  &proveedores(), &tarifas(), &almacenes(), &series(),    &agentes(),
            &formasPago(), &transportistas(), &zonas(),   &rutas(),     &familias(),  &ejercicios()};
}

// A linear search that returns the first description with that objectName.
const DescripcionTabla *porVentana(const QString &ventana)
{
    for (const DescripcionTabla *d : todas())
        if (d->ventana == ventana)
            return d;
    return nullptr;
}

}
