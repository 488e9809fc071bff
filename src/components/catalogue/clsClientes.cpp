/*
 * Loads a customer of the customers company into a Cliente record. A single SELECT also brings the
 * parent's ledger accounts and the telephone and fax from Clientes_Telefonos. It also lists the
 * loaded customer's delivery addresses. Cargar hands the inherited cargar a description and a
 * lambda that calls leer. DireccionesEntrega reads for the code held in Datos(), so it belongs
 * after a successful Cargar. Two Cliente helpers pick the ledger account and the document series
 * from the loaded fields.
 */
#include "components/catalogue/clsClientes.h"

#include "components/context/clsEmpresa.h"

// The parent's account is used only when the customer has a parent (padre > 0) and that parent's
// account, joined in by leer, is not empty. For example, padre 7 with ctaClientePadre '' falls
// back to ctaCliente.
QString Cliente::cuentaContable() const
{
    if (padre > 0 && !ctaClientePadre.isEmpty())
        return ctaClientePadre;
    return ctaCliente;
}

int Cliente::serieDocumento(int tipoDoc) const
{
    // Kind 2 takes the delivery-note series; every other kind, not just 1, takes the invoice
    // series.
    if (tipoDoc == 2)
        return serieAlbaran;
    return serieFactura;
}

clsClientes::clsClientes(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

bool clsClientes::Cargar(int codigo)
{
    // codigo is captured by reference, so the lambda is valid only while this call runs.
    return cargar(QStringLiteral("el cliente %1").arg(codigo), [&] { return leer(codigo); });
}

std::optional<Cliente> clsClientes::leer(int codigo) const
{
    // Builds the ten names c.Cad_Nivel_1 to c.Cad_Nivel_10, joined with commas and put in place of
    // %1 in the select list. The read-back loop below must use the same 1-based names.
    QStringList niveles;
    for (int nivel = 1; nivel <= 10; ++nivel)
        niveles << QStringLiteral("c.Cad_Nivel_%1").arg(nivel);
    // The parent join requires c.Padre > 0, so a customer without a parent joins no row and
    // COALESCE turns the missing accounts into ''. Telephone and fax come from this customer's
    // Clientes_Telefonos rows with codes 0 and 52; when such a row is absent the value is ''.
    ResultSet fila = m_conexion.query(
        QStringLiteral(
            "SELECT c.Codigo, c.Nombre, c.Nombre_Comercial, c.Nif, c.Direccion, c.Cp, c.Localidad, c.Provincia, c.Pais, "
            "c.Contacto, c.Email, c.Tipo_Venta, c.Tipo_Impresion, c.Cta_Cliente, c.Cta_Ventas, c.Vendedor, c.Cobrador, "
            "c.IntraCom, c.Padre, c.Facturar_Padre, c.Cod_FPago, c.DiaPago_1, c.DiaPago_2, c.DiaCierre_1, c.DiaCierre_2, "
            "c.Zona, c.Ruta, c.Transportista, c.Bloqueado, c.MotivoBloqueo, c.TextoAlerta, c.Credito, c.TipoNif, "
            "c.TipoImpuestoFijo, c.TerritorioIva, c.TipoIdentificacion, c.Dto1, c.Dto2, c.DtoProntoPago, c.Tarifa1, "
            "c.Tarifa2, c.ModoCosto, c.Portes, c.SerieFactura, c.SerieAlbaran, c.RiesgoMaximo, c.RiesgoPendiente, "
            "c.PorcIncremento, c.RequiereLotes, c.RequiereCaducidad, c.Copias, c.CopiasFactura, c.Puntos, "
            "c.DirEntrega_1, c.DirEntrega_2, c.Observ, %1, "
            "COALESCE(p.Cta_Cliente, '') AS Cta_Cliente_Padre, COALESCE(p.Cta_Ventas, '') AS Cta_Ventas_Padre, "
            "COALESCE(t.Numero, '') AS Telefono, COALESCE(f.Numero, '') AS Fax "
            "FROM Clientes c "
            "LEFT JOIN Clientes p ON p.Cod_Empresa = c.Cod_Empresa AND p.Codigo = c.Padre AND c.Padre > 0 "
            "LEFT JOIN Clientes_Telefonos t ON t.Cod_Empresa = c.Cod_Empresa AND t.Cod_Cliente = c.Codigo AND t.Codigo = 0 "
            "LEFT JOIN Clientes_Telefonos f ON f.Cod_Empresa = c.Cod_Empresa AND f.Cod_Cliente = c.Codigo AND f.Codigo = 52 "
            "WHERE c.Cod_Empresa = ? AND c.Codigo = ?")
            .arg(niveles.join(QStringLiteral(", "))),
        {m_empresa.EmpresaClientes(), codigo});
    // Only the first row is read; when no customer has this code in the customers company the
    // result is an empty optional.
    if (!fila.next())
        return std::nullopt;

    // Helpers over fila, captured by reference; each name must match a column or alias of the
    // SELECT.
    auto texto = [&](const QString &campo) { return fila.text(campo); };
    auto entero = [&](const QString &campo) { return fila.integer(campo); };
    auto importe = [&](const QString &campo) { return fila.money(campo); };
    auto marca = [&](const QString &campo) { return fila.flag(campo); };
    Cliente c;
    c.codigo = entero(QStringLiteral("Codigo"));
    c.nombre = texto(QStringLiteral("Nombre"));
    c.nombreComercial = texto(QStringLiteral("Nombre_Comercial"));
    c.nif = texto(QStringLiteral("Nif"));
    c.direccion = texto(QStringLiteral("Direccion"));
    c.cp = entero(QStringLiteral("Cp"));
    c.localidad = texto(QStringLiteral("Localidad"));
    c.provincia = texto(QStringLiteral("Provincia"));
    c.pais = texto(QStringLiteral("Pais"));
    c.telefono = texto(QStringLiteral("Telefono"));
    c.fax = texto(QStringLiteral("Fax"));
    c.contacto = texto(QStringLiteral("Contacto"));
    c.email = texto(QStringLiteral("Email"));
    c.tipoVenta = entero(QStringLiteral("Tipo_Venta"));
    c.tipoImpresion = entero(QStringLiteral("Tipo_Impresion"));
    c.ctaCliente = texto(QStringLiteral("Cta_Cliente"));
    c.ctaVentas = texto(QStringLiteral("Cta_Ventas"));
    c.ctaClientePadre = texto(QStringLiteral("Cta_Cliente_Padre"));
    c.ctaVentasPadre = texto(QStringLiteral("Cta_Ventas_Padre"));
    c.vendedor = entero(QStringLiteral("Vendedor"));
    c.cobrador = entero(QStringLiteral("Cobrador"));
    c.intraCom = marca(QStringLiteral("IntraCom"));
    c.padre = entero(QStringLiteral("Padre"));
    c.facturarPadre = marca(QStringLiteral("Facturar_Padre"));
    c.formaPago = entero(QStringLiteral("Cod_FPago"));
    // The two payment days and the two closing days fill the two-element arrays in column order.
    c.diaPago = {entero(QStringLiteral("DiaPago_1")), entero(QStringLiteral("DiaPago_2"))};
    c.diaCierre = {entero(QStringLiteral("DiaCierre_1")), entero(QStringLiteral("DiaCierre_2"))};
    c.zona = entero(QStringLiteral("Zona"));
    c.ruta = entero(QStringLiteral("Ruta"));
    c.transportista = entero(QStringLiteral("Transportista"));
    c.bloqueado = marca(QStringLiteral("Bloqueado"));
    c.motivoBloqueo = texto(QStringLiteral("MotivoBloqueo"));
    c.textoAlerta = texto(QStringLiteral("TextoAlerta"));
    c.credito = marca(QStringLiteral("Credito"));
    c.tipoNif = entero(QStringLiteral("TipoNif"));
    c.tipoImpuestoFijo = entero(QStringLiteral("TipoImpuestoFijo"));
    c.territorioIva = marca(QStringLiteral("TerritorioIva"));
    c.tipoIdentificacion = entero(QStringLiteral("TipoIdentificacion"));
    c.dto1 = importe(QStringLiteral("Dto1"));
    c.dto2 = importe(QStringLiteral("Dto2"));
    c.dtoProntoPago = importe(QStringLiteral("DtoProntoPago"));
    c.tarifa1 = entero(QStringLiteral("Tarifa1"));
    c.tarifa2 = entero(QStringLiteral("Tarifa2"));
    c.modoCosto = entero(QStringLiteral("ModoCosto"));
    c.portes = entero(QStringLiteral("Portes"));
    c.serieFactura = entero(QStringLiteral("SerieFactura"));
    c.serieAlbaran = entero(QStringLiteral("SerieAlbaran"));
    c.riesgoMaximo = importe(QStringLiteral("RiesgoMaximo"));
    c.riesgoPendiente = importe(QStringLiteral("RiesgoPendiente"));
    c.porcIncremento = importe(QStringLiteral("PorcIncremento"));
    c.requiereLotes = marca(QStringLiteral("RequiereLotes"));
    c.requiereCaducidad = marca(QStringLiteral("RequiereCaducidad"));
    c.copias = entero(QStringLiteral("Copias"));
    c.copiasFactura = entero(QStringLiteral("CopiasFactura"));
    c.puntos = entero(QStringLiteral("Puntos"));
    c.dirEntrega1 = marca(QStringLiteral("DirEntrega_1"));
    c.dirEntrega2 = marca(QStringLiteral("DirEntrega_2"));
    c.observ = texto(QStringLiteral("Observ"));
    // Array index 0 to 9 maps to Cad_Nivel_1 to Cad_Nivel_10, so nivel + 1 builds the column name;
    // index 3, for example, reads Cad_Nivel_4.
    for (int nivel = 0; nivel < 10; ++nivel)
        c.cadNivel[nivel] = entero(QStringLiteral("Cad_Nivel_%1").arg(nivel + 1));
    return c;
}

// Returns the loaded customer's extra delivery addresses ordered by their code. A customer with
// none gives an empty list. A database error is recorded through anotarError with the customer
// code, and the call returns nothing.
std::optional<QList<DireccionCliente>> clsClientes::DireccionesEntrega() const
{
    QList<DireccionCliente> direcciones;
    try {
        // The query is bound to EmpresaClientes() and Datos().codigo, the code of the customer
        // last loaded into this component.
        ResultSet filas = m_conexion.query(QStringLiteral("SELECT Codigo, Contacto, Nombre_Comercial, Direccion, Cp, Localidad, Provincia, "
                                                          "Telefono, Fax, Observ FROM Clientes_Direcciones "
                                                          "WHERE Cod_Empresa = ? AND Cod_Cliente = ? ORDER BY Codigo"),
                                           {m_empresa.EmpresaClientes(), Datos().codigo});
        // Each row becomes a DireccionCliente by brace initialisation in the struct's field order,
        // so reordering either the fields or these reads breaks the mapping.
        while (filas.next())
            direcciones.append({filas.integer(QStringLiteral("Codigo")), filas.text(QStringLiteral("Contacto")),
                                filas.text(QStringLiteral("Nombre_Comercial")), filas.text(QStringLiteral("Direccion")),
                                filas.integer(QStringLiteral("Cp")), filas.text(QStringLiteral("Localidad")),
                                filas.text(QStringLiteral("Provincia")), filas.text(QStringLiteral("Telefono")),
                                filas.text(QStringLiteral("Fax")), filas.text(QStringLiteral("Observ"))});
    } catch (const DatabaseError &error) {
        anotarError(QStringLiteral("No se pudieron leer las direcciones de entrega del cliente %1: %2").arg(Datos().codigo).arg(error.message()));
        return std::nullopt;
    }
    // On success an empty message is recorded through the same call the failure path uses.
    anotarError({});
    return direcciones;
}
