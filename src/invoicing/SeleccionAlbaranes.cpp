/*
 * Reads from the database the customers, counts and pending delivery notes of a batch invoicing
 * run, and groups the notes into invoices. The constructor captures the company codes and four
 * company parameters once. Clientes() and Recuentos() each build one statement from the shared
 * pieces pendientesEnRango() and filtroClientes(), appending the bound values in the same order as
 * the markers in the text. For one customer, Albaranes() expands the invoice-to code into its
 * customers, reads the note headers, then reads their lines and taxes in two more statements,
 * matching them back through a text key. Grupos() and OrdenPadreHijo() work on lists already read
 * and use no connection.
 */
#include "invoicing/SeleccionAlbaranes.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/Marcadores.h"

#include <QHash>

#include <set>

namespace {

// Names one note by its four-part identity: year 3, series 1, code 45, type 2 gives "3/1/45/2".
// The separators keep codes such as 1 then 12 apart from 11 then 2.
QString clave(int ejercicio, int serie, int codigo, int tipoDoc)
{
    return QStringLiteral("%1/%2/%3/%4").arg(ejercicio).arg(serie).arg(codigo).arg(tipoDoc);
}

// Every statement whose rows are matched through this key must select these four columns under
// these names.
QString clave(const ResultSet &fila)
{
    return clave(fila.integer(QStringLiteral("Cod_Ejercicio")), fila.integer(QStringLiteral("Serie")),
                 fila.integer(QStringLiteral("Codigo")), fila.integer(QStringLiteral("TipoDoc")));
}

// Joins a note header a to its detail rows b on the company and the full note key. Both the lines
// and the taxes use it.
const QString JuntarLineas = QStringLiteral(" a.Cod_Empresa = b.Cod_Empresa AND a.Cod_Ejercicio = b.Cod_Ejercicio"
                                            " AND a.Serie = b.Serie AND a.Codigo = b.Codigo AND a.TipoDoc = b.TipoDoc");
// Keeps a note's detail rows together. The matching itself goes through the hash, not through this
// order.
const QString OrdenClave = QStringLiteral(" ORDER BY a.Cod_Ejercicio, a.Serie, a.Codigo, a.TipoDoc");

} // namespace

QString SeleccionAlbaranes::FacturarA(const QString &alias)
{
    // Trace: a customer with Padre 0 bills to itself; a child of 8 with Facturar_Padre set bills
    // to 8; a child of 8 without it bills to itself. The alias is pasted in as text, so it must
    // name a customer table in the statement.
    return QStringLiteral("(CASE WHEN %1.Padre = 0 THEN %1.Codigo WHEN %1.Facturar_Padre <> 0 THEN %1.Padre ELSE %1.Codigo END)").arg(alias);
}

// The parameters are read once here, so a later change applies only to a new selection. Customers
// and articles are looked up under their own company codes, which need not equal the notes'
// company.
SeleccionAlbaranes::SeleccionAlbaranes(Connection conexion, const clsEmpresa &empresa, CriteriosFacturacion criterios)
    : m_conexion(std::move(conexion)),
      m_empresa(empresa.Codigo()),
      m_empresaClientes(empresa.EmpresaClientes()),
      m_empresaArticulos(empresa.EmpresaArticulos()),
      m_soloMismaSerie(empresa.Parametro(QStringLiteral("FactRes_SoloFacturarAlbMismaSerie")).toBool()),
      m_ordenarPorTipo(empresa.Parametro(QStringLiteral("FactResumen_OrdenarAlbaranes")).toInt() == 1),
      m_padreHijo(empresa.Parametro(QStringLiteral("FactResumen_OrdenarCliPadreHijo")).toBool()),
      m_cuentasPadre(empresa.Parametro(QStringLiteral("FactExt_ContabClientePadre")).toBool()),
      m_criterios(std::move(criterios))
{
}

QString SeleccionAlbaranes::pendientesEnRango(QVariantList &valores) const
{
    // The customer range meets the invoice-to code; with the children box, every child's parent.
    const CriteriosFacturacion &k = m_criterios;
    // Values go in the order of the markers below: company, children flag, customer range, date
    // range, then the series when asked.
    valores << m_empresa << (k.incluirClientesHijos ? 1 : 0) << k.clienteI << k.clienteF << k.fechaI << k.fechaF;
    if (m_soloMismaSerie)
        valores << k.serie;
    // With the children flag set, every child is measured by its parent's code whatever its
    // Facturar_Padre. A child 20 of parent 8 therefore falls in the range 5 to 10 through its
    // parent.
    return QStringLiteral(" a.Cod_Empresa = ?"
                          " AND (CASE WHEN c.Padre = 0 THEN c.Codigo WHEN (? <> 0 OR c.Facturar_Padre <> 0) THEN c.Padre ELSE c.Codigo END) BETWEEN ? AND ?"
                          " AND a.Factura_Codigo = 0 AND a.NoFacturar = 0 AND a.Fecha BETWEEN ? AND ?")
        + (m_soloMismaSerie ? QStringLiteral(" AND a.Serie = ?") : QString());
}

QString SeleccionAlbaranes::filtroClientes(QVariantList &valores) const
{
    const CriteriosFacturacion &k = m_criterios;
    // The text starts with AND, so it must follow a complete condition, and its values go after
    // that condition's values.
    QString sql = QStringLiteral(" AND b.Zona BETWEEN ? AND ? AND b.Ruta BETWEEN ? AND ?");
    valores << k.zonaI << k.zonaF << k.rutaI << k.rutaF;
    // Closing day: that day as either of the customer's; none given, customers without one.
    if (k.diaCierre > 0) {
        sql += QStringLiteral(" AND (b.DiaCierre_1 = ? OR b.DiaCierre_2 = ?)");
        // The same day is bound twice, once for each marker.
        valores << k.diaCierre << k.diaCierre;
    } else {
        sql += QStringLiteral(" AND b.DiaCierre_1 = 0 AND b.DiaCierre_2 = 0");
    }
    // Chain: from the initial chain (equal to it when no final chain is given) up to the final
    // one, whose unused lower levels allow any value.
    const bool hayFinal = k.cadenaF.front() != 0;
    // An initial chain whose first level is 0 counts as not given. Without a final chain, every
    // level must equal the initial one; with one, each level must be at least the initial one.
    if (k.cadenaI.front() != 0) {
        for (int nivel = 1; nivel <= 10; ++nivel) {
            sql += QStringLiteral(" AND b.Cad_Nivel_%1 %2 ?").arg(nivel).arg(hayFinal ? QStringLiteral(">=") : QStringLiteral("="));
            valores << k.cadenaI.at(nivel - 1);
        }
    }
    if (hayFinal) {
        for (int nivel = 1; nivel <= 10; ++nivel) {
            const int hasta = k.cadenaF.at(nivel - 1);
            sql += QStringLiteral(" AND b.Cad_Nivel_%1 <= ?").arg(nivel);
            // Level 1 is never 0 here, because hayFinal needs it non-zero. With a final chain {3,
            // 0, ...}, level 1 is bounded by 3 and levels 2 to 10 by 9999.
            valores << (nivel > 1 && hasta == 0 ? 9999 : hasta);
        }
    }
    // Zone and route exclusions each add a NOT IN with one marker per code. An empty list adds no
    // condition and no values.
    for (const auto &[columna, excluidos] : {std::pair{QStringLiteral("Zona"), k.excluirZonas}, std::pair{QStringLiteral("Ruta"), k.excluirRutas}}) {
        if (excluidos.isEmpty())
            continue;
        sql += QStringLiteral(" AND b.%1 NOT IN (%2)").arg(columna, marcadores(excluidos.size()));
        for (int codigo : excluidos)
            valores << codigo;
    }
    return sql;
}

QList<ClienteFacturacion> SeleccionAlbaranes::Clientes() const
{
    // These two values fill the two customer-company markers that come first in the text. The
    // pieces appended below add their values after them, starting with the notes' company.
    QVariantList valores{m_empresaClientes, m_empresaClientes};
    // A customer row b is kept only when its code is the invoice-to code of some pending note in
    // range. The left joins add the phone rows aliased Telefono and Fax and the parent's accounts,
    // and COALESCE turns a missing row into ''.
    QString sql = QStringLiteral(
        "SELECT b.*, COALESCE(t.Numero, '') AS Telefono, COALESCE(f.Numero, '') AS Fax,"
        " COALESCE(cp.Cta_Cliente, '') AS Cta_ClientePadre, COALESCE(cp.Cta_Ventas, '') AS Cta_VentasPadre"
        " FROM Clientes b"
        " LEFT JOIN Clientes_Telefonos t ON t.Cod_Empresa = b.Cod_Empresa AND t.Cod_Cliente = b.Codigo AND t.Codigo = 0"
        " LEFT JOIN Clientes_Telefonos f ON f.Cod_Empresa = b.Cod_Empresa AND f.Cod_Cliente = b.Codigo AND f.Codigo = 52"
        " LEFT JOIN Clientes cp ON cp.Cod_Empresa = b.Cod_Empresa AND cp.Codigo = b.Padre"
        " WHERE b.Cod_Empresa = ?"
        " AND b.Codigo IN (SELECT %1 FROM Albaranes_F a INNER JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = a.Cliente"
        " WHERE")
                      .arg(FacturarA(QStringLiteral("c")));
    // One statement each: the values follow the text in order.
    sql += pendientesEnRango(valores) + QLatin1Char(')');
    // The customer filters go outside the subquery, on b, after its closing parenthesis.
    sql += filtroClientes(valores);
    sql += QStringLiteral(" ORDER BY b.Codigo");

    QList<ClienteFacturacion> clientes;
    ResultSet fila = m_conexion.query(sql, valores);
    while (fila.next()) {
        ClienteFacturacion c;
        c.cliente = fila.integer(QStringLiteral("Codigo"));
        c.nombre = fila.text(QStringLiteral("Nombre"));
        c.nombreComercial = fila.text(QStringLiteral("Nombre_Comercial"));
        c.direccion = fila.text(QStringLiteral("Direccion"));
        c.cp = fila.integer(QStringLiteral("Cp"));
        c.localidad = fila.text(QStringLiteral("Localidad"));
        c.provincia = fila.text(QStringLiteral("Provincia"));
        c.pais = fila.text(QStringLiteral("Pais"));
        c.telefono = fila.text(QStringLiteral("Telefono"));
        c.fax = fila.text(QStringLiteral("Fax"));
        c.nif = fila.text(QStringLiteral("Nif"));
        c.tipoImpresion = fila.integer(QStringLiteral("Tipo_Impresion"));
        // Accounts are trimmed so that a blank-padded value counts as empty in the parent check
        // below.
        c.ctaCliente = fila.text(QStringLiteral("Cta_Cliente")).trimmed();
        c.ctaVentas = fila.text(QStringLiteral("Cta_Ventas")).trimmed();
        // With FactExt_ContabClientePadre set, a non-empty parent account replaces the customer's
        // own. An empty one, including the '' given when there is no parent row, keeps the
        // customer's.
        if (m_cuentasPadre) {
            const QString ctaClientePadre = fila.text(QStringLiteral("Cta_ClientePadre")).trimmed();
            const QString ctaVentasPadre = fila.text(QStringLiteral("Cta_VentasPadre")).trimmed();
            if (!ctaClientePadre.isEmpty())
                c.ctaCliente = ctaClientePadre;
            if (!ctaVentasPadre.isEmpty())
                c.ctaVentas = ctaVentasPadre;
        }
        c.tipoCliente = fila.integer(QStringLiteral("TipoCliente"));
        c.vendedor = fila.integer(QStringLiteral("Vendedor"));
        c.cobrador = fila.integer(QStringLiteral("Cobrador"));
        c.intraCom = fila.flag(QStringLiteral("IntraCom"));
        c.padre = fila.integer(QStringLiteral("Padre"));
        c.codFPago = fila.integer(QStringLiteral("Cod_FPago"));
        c.territorioIva = fila.flag(QStringLiteral("TerritorioIva"));
        c.copiasFactura = fila.integer(QStringLiteral("CopiasFactura"));
        for (int nivel = 1; nivel <= 10; ++nivel)
            c.cadena[nivel - 1] = fila.integer(QStringLiteral("Cad_Nivel_%1").arg(nivel));
        clientes.append(c);
    }
    return m_padreHijo ? OrdenPadreHijo(clientes) : clientes;
}

QList<SeleccionAlbaranes::Recuento> SeleccionAlbaranes::Recuentos() const
{
    // One statement for every customer: the notes are grouped by their invoice-to customer, whose
    // row then meets the same criteria as in Clientes().
    QVariantList valores{m_empresaClientes, m_empresaClientes};
    // Each note joins its own customer c and then its invoice-to customer b. Grouping on b adds a
    // parent's notes and those of children billed through it into one row: two notes of 8 and one
    // of a child billed through 8 give customer 8 with Albaranes 3.
    QString sql = QStringLiteral("SELECT b.Codigo, b.Nombre, COUNT(*) AS Albaranes, SUM(a.ImporteB) AS ImporteB, SUM(a.Total) AS Total"
                                 " FROM Albaranes_F a INNER JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = a.Cliente"
                                 " INNER JOIN Clientes b ON b.Cod_Empresa = ? AND b.Codigo = %1 WHERE")
                      .arg(FacturarA(QStringLiteral("c")));
    sql += pendientesEnRango(valores);
    sql += filtroClientes(valores);
    // The inner joins drop customers without a matching note, so every row counts at least one.
    sql += QStringLiteral(" GROUP BY b.Codigo, b.Nombre ORDER BY b.Codigo");
    QList<Recuento> recuentos;
    ResultSet fila = m_conexion.query(sql, valores);
    while (fila.next())
        recuentos.append({fila.integer(QStringLiteral("Codigo")), fila.text(QStringLiteral("Nombre")), fila.integer(QStringLiteral("Albaranes")),
                          fila.money(QStringLiteral("ImporteB")), fila.money(QStringLiteral("Total"))});
    return recuentos;
}

QString SeleccionAlbaranes::pendientes(qsizetype clientes) const
{
    // Here the customers come as a list of codes with one marker each, not as a range. The dates
    // and series still come from the criteria.
    return QStringLiteral(" a.Cod_Empresa = ? AND a.Cliente IN (%1) AND a.Fecha BETWEEN ? AND ? AND a.Factura_Codigo = 0 AND a.NoFacturar = 0")
               .arg(marcadores(clientes))
           + (m_soloMismaSerie ? QStringLiteral(" AND a.Serie = ?") : QString());
}

QVariantList SeleccionAlbaranes::valoresPendientes(const QList<int> &clientes) const
{
    // Values in the order of the markers of pendientes(): company, each customer, the dates, then
    // the series. Their count must match the clientes count passed there.
    QVariantList valores{m_empresa};
    for (int cliente : clientes)
        valores << cliente;
    valores << m_criterios.fechaI << m_criterios.fechaF;
    if (m_soloMismaSerie)
        valores << m_criterios.serie;
    return valores;
}

QList<int> SeleccionAlbaranes::Facturados(int cliente) const
{
    // The invoice-to code expanded into the customers it stands for, so that the index on the
    // notes' customer serves every read of them.
    QList<int> codigos;
    // A customer that bills to itself (no parent, or Facturar_Padre 0) is listed under its own
    // code, together with its children that have Facturar_Padre set. Parent 8 with child 9 (flag
    // set) and child 10 (flag 0) gives {8, 9}. A child billed through its parent gives an empty
    // list when asked under its own code.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT Codigo FROM Clientes WHERE Cod_Empresa = ?"
                                                     " AND ((Codigo = ? AND (Padre = 0 OR Facturar_Padre = 0)) OR (Padre = ? AND Facturar_Padre <> 0))"
                                                     " ORDER BY Codigo"),
                                      {m_empresaClientes, cliente, cliente});
    while (fila.next())
        codigos << fila.integer(QStringLiteral("Codigo"));
    return codigos;
}

QList<AlbaranFacturacion> SeleccionAlbaranes::Albaranes(int cliente) const
{
    const QList<int> clientes = Facturados(cliente);
    QList<AlbaranFacturacion> albaranes;
    // With no customers there would be no markers for the IN list, so no query is run.
    if (clientes.isEmpty())
        return albaranes;
    const QVariantList valores = valoresPendientes(clientes);
    // The same WHERE text and values serve all three statements below, so the headers, lines and
    // taxes come from the same pending notes.
    const QString pendientes = this->pendientes(clientes.size());
    // Maps each note's key to its index in albaranes, so the lines and taxes read later attach to
    // the right note.
    QHash<QString, qsizetype> posicion;
    // The adjustment columns named by AjustesCabecera::Columnas() follow the fixed list, and
    // AjustesCabecera::Leer reads them below. With FactResumen_OrdenarAlbaranes set to 1, notes
    // are sorted by type before date.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT a.Cod_Ejercicio, a.Serie, a.Codigo, a.TipoDoc, a.Tipo, a.Fecha, a.Cliente, a.FormaPago,"
                       " a.Modelo_Impuesto, a.ImporteB, a.Impuestos, a.Total, a.Dto1, a.TDto1, a.Dto2, a.TDto2, a.GDF, a.TGDF,"
                       " a.Importe_Portes, a.Importe_Costo, a.Observ2, a.RAEE, a.ECORAEE, a.Agente_IComV, a.Agente_IComC,"
                       " a.ImpuestosTipoOperacion, a.ImpuestoTipoNoExenta, a.ImpuestosCausaExenta, a.")
            + AjustesCabecera::Columnas().join(QStringLiteral(", a.")) + QStringLiteral(" FROM Albaranes_F a WHERE")
            + pendientes
            + (m_ordenarPorTipo ? QStringLiteral(" ORDER BY a.Tipo, a.Fecha, a.Serie, a.Codigo, a.Cod_Ejercicio, a.TipoDoc")
                                : QStringLiteral(" ORDER BY a.Fecha, a.Serie, a.Codigo, a.Cod_Ejercicio, a.TipoDoc")),
        valores);
    while (fila.next()) {
        AlbaranFacturacion a;
        a.ejercicio = fila.integer(QStringLiteral("Cod_Ejercicio"));
        a.serie = fila.integer(QStringLiteral("Serie"));
        a.codigo = fila.integer(QStringLiteral("Codigo"));
        a.tipoDoc = fila.integer(QStringLiteral("TipoDoc"));
        a.tipo = fila.integer(QStringLiteral("Tipo"));
        a.fecha = fila.date(QStringLiteral("Fecha"));
        a.cliente = fila.integer(QStringLiteral("Cliente"));
        a.formaPago = fila.integer(QStringLiteral("FormaPago"));
        a.modeloImpuesto = fila.integer(QStringLiteral("Modelo_Impuesto"));
        a.importeB = fila.money(QStringLiteral("ImporteB"));
        a.impuestos = fila.money(QStringLiteral("Impuestos"));
        a.total = fila.money(QStringLiteral("Total"));
        a.dto1 = fila.money(QStringLiteral("Dto1"));
        a.tDto1 = fila.integer(QStringLiteral("TDto1"));
        a.dto2 = fila.money(QStringLiteral("Dto2"));
        a.tDto2 = fila.integer(QStringLiteral("TDto2"));
        a.gdf = fila.money(QStringLiteral("GDF"));
        a.tGdf = fila.integer(QStringLiteral("TGDF"));
        a.ajustes = AjustesCabecera::Leer(fila);
        a.importePortes = fila.money(QStringLiteral("Importe_Portes"));
        a.importeCosto = fila.money(QStringLiteral("Importe_Costo"));
        a.observ2 = fila.text(QStringLiteral("Observ2"));
        a.raee = fila.money(QStringLiteral("RAEE"));
        a.ecoraee = fila.money(QStringLiteral("ECORAEE"));
        a.comisionVenta = fila.money(QStringLiteral("Agente_IComV"));
        a.comisionCobro = fila.money(QStringLiteral("Agente_IComC"));
        a.tratamiento = fila.integer(QStringLiteral("ImpuestosTipoOperacion"));
        a.inversionSujetoPasivo = fila.integer(QStringLiteral("ImpuestoTipoNoExenta"));
        a.causaExenta = fila.integer(QStringLiteral("ImpuestosCausaExenta"));
        // The index is stored before the append, so it is the note's position in the list.
        posicion.insert(clave(fila), albaranes.size());
        albaranes.append(a);
    }
    // With no headers, the lines and taxes would have nothing to attach to.
    if (albaranes.isEmpty())
        return albaranes;

    // The lines and the taxes of the same notes, each in one statement.
    ResultSet linea = m_conexion.query(
        QStringLiteral("SELECT a.Cod_Ejercicio, a.Serie, a.Codigo, a.TipoDoc, a.Almacen, b.Num_Linea, b.Cod_Articulo,"
                       " b.Descripcion, b.Bultos, b.Unidades, b.Peso, b.Precio, b.PrecioG, b.PDescuento, b.Descuento,"
                       " b.Impuesto, b.Costo, b.CualidadX, b.CualidadY, COALESCE(ar.Familia_1, 0) AS Familia_1,"
                       " COALESCE(ar.CtaVentas, '') AS CtaVentas, COALESCE(ar.CtaDVentas, '') AS CtaDVentas"
                       " FROM Albaranes_F a INNER JOIN Albaranes_F_Lineas b ON")
            + JuntarLineas
            + QStringLiteral(" LEFT JOIN Articulos ar ON ar.Cod_Empresa = ? AND ar.Codigo = b.Cod_Articulo WHERE") + pendientes
            + OrdenClave + QStringLiteral(", b.Num_Linea"),
        QVariantList{m_empresaArticulos} + valores);
    while (linea.next()) {
        const auto albaran = posicion.constFind(clave(linea));
        if (albaran == posicion.cend())
            continue;   // a note that became pending between the two reads: left for the next run
        LineaAlbaranFacturacion l;
        l.numLinea = linea.integer(QStringLiteral("Num_Linea"));
        l.almacen = linea.integer(QStringLiteral("Almacen"));
        l.codArticulo = linea.integer(QStringLiteral("Cod_Articulo"));
        l.familia1 = linea.integer(QStringLiteral("Familia_1"));
        l.descripcion = linea.text(QStringLiteral("Descripcion"));
        l.bultos = linea.integer(QStringLiteral("Bultos"));
        l.unidades = linea.money(QStringLiteral("Unidades"));
        l.peso = linea.money(QStringLiteral("Peso"));
        l.precio = linea.money(QStringLiteral("Precio"));
        l.precioG = linea.money(QStringLiteral("PrecioG"));
        l.pDescuento = linea.money(QStringLiteral("PDescuento"));
        l.descuento = linea.money(QStringLiteral("Descuento"));
        l.impuesto = linea.integer(QStringLiteral("Impuesto"));
        l.ctaVentas = linea.text(QStringLiteral("CtaVentas"));
        l.ctaDVentas = linea.text(QStringLiteral("CtaDVentas"));
        l.costo = linea.money(QStringLiteral("Costo"));
        l.cualidadX = linea.integer(QStringLiteral("CualidadX"));
        l.cualidadY = linea.integer(QStringLiteral("CualidadY"));
        // Rows come in key and line-number order, so each note's lines keep their Num_Linea order.
        albaranes[*albaran].lineas.append(l);
    }

    ResultSet tipo = m_conexion.query(
        QStringLiteral("SELECT a.Cod_Ejercicio, a.Serie, a.Codigo, a.TipoDoc, b.Tipo, b.Base, b.Importe"
                       " FROM Albaranes_F a INNER JOIN Albaranes_F_Impuestos b ON")
            + JuntarLineas + QStringLiteral(" WHERE") + pendientes + OrdenClave + QStringLiteral(", b.Tipo"),
        valores);
    // Tax rows are matched the same way; a row whose note is not among the headers is skipped.
    while (tipo.next()) {
        const auto albaran = posicion.constFind(clave(tipo));
        if (albaran != posicion.cend())
            albaranes[*albaran].tipos.append({tipo.integer(QStringLiteral("Tipo")), tipo.money(QStringLiteral("Base")),
                                              tipo.money(QStringLiteral("Importe"))});
    }
    return albaranes;
}

QList<SeleccionAlbaranes::Grupo> SeleccionAlbaranes::Grupos(const QList<AlbaranFacturacion> &albaranes, bool porFormaPago)
{
    QList<Grupo> grupos;
    for (const AlbaranFacturacion &albaran : albaranes) {
        // With -1, every note falls in the same payment group, so only the tax model splits them.
        const int formaPago = porFormaPago ? albaran.formaPago : -1;
        // A linear search keeps the groups in first-seen order. Notes (payment 1, model A), (2,
        // A), (1, A) give the groups [first, third] and [second]. Without porFormaPago they give
        // one group.
        auto grupo = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &g) {
            return g.formaPago == formaPago && g.modeloImpuesto == albaran.modeloImpuesto;
        });
        if (grupo == grupos.end())
            grupo = grupos.insert(grupos.end(), Grupo{formaPago, albaran.modeloImpuesto, {}});
        grupo->albaranes.append(albaran);
    }
    return grupos;
}

QList<ClienteFacturacion> SeleccionAlbaranes::OrdenPadreHijo(const QList<ClienteFacturacion> &clientes)
{
    // A std::set gives each parent once and in ascending order, even when several children share
    // it.
    std::set<int> padres;
    for (const ClienteFacturacion &c : clientes) {
        if (c.padre > 0)
            padres.insert(c.padre);
    }
    QList<ClienteFacturacion> ordenados;
    // A position marked as placed is skipped afterwards, so no customer is added twice, even one
    // that is both a parent and another's child.
    QList<bool> colocado(clientes.size(), false);
    const auto colocar = [&](auto condicion) {
        for (qsizetype n = 0; n < clientes.size(); ++n) {
            if (!colocado[n] && condicion(clientes[n])) {
                colocado[n] = true;
                ordenados.append(clientes[n]);
            }
        }
    };
    // Trace: input 3 (no parent), 5 (parent 7), 7 (no parent), 9 (parent 5) gives parents {5, 7}.
    // Parent 5 places 5, then 9; parent 7 places 7 (5 is already placed); the rest adds 3. The
    // result is 5, 9, 7, 3.
    for (int padre : padres) {
        // A parent missing from the list adds nothing here, but its children are still placed at
        // its turn.
        colocar([padre](const ClienteFacturacion &c) { return c.cliente == padre; });
        colocar([padre](const ClienteFacturacion &c) { return c.padre == padre; });
    }
    // Everything not placed yet, in input order.
    colocar([](const ClienteFacturacion &) { return true; });
    return ordenados;
}
