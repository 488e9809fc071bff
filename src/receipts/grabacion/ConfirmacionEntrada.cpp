/*
 * Runs the checks a receipt must pass before it is posted. Comprobar first loads, in one query,
 * what each distinct article of the receipt needs into m_articulos, then calls every member of
 * orden() in turn through member pointers and stops at the first that returns false. Checks warn
 * through avisar, which always returns false, or ask through preguntar, which returns true only on
 * Yes, and they read company settings through parametro. A DatabaseError from any step, including
 * the one mesCerrado throws itself, becomes a critical message and a false result. Some checks
 * change the receipt: dua may clear the import reference, costes recosts it, and hijos rewrites
 * child lines as their parents.
 */
#include "receipts/grabacion/ConfirmacionEntrada.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Marcadores.h"
#include "platform/services/DialogService.h"
#include "receipts/cabecera/RegimenEntrada.h"
#include "receipts/lineas/ArticuloEntrada.h"

namespace {

// Dialog titles shared by several checks.
const QString Atencion = QStringLiteral("¡ Atención !");
const QString Imposible = QStringLiteral("¡ Atención, imposible continuar !");
const QString NoPuede = QStringLiteral("¡¡¡ ATENCIÓN, NO PUEDE CONTINUAR !!!");
const QString Revisar = QStringLiteral("¡¡¡ ATENCIÓN, REVISAR ARTÍCULOS !!!");
const QString ImposibleContinuar = QStringLiteral("Imposible continuar");
// Decimals shown for a limit in the messages of datos.
constexpr int DecimalesLimite = 2;
// Import-document modes of the immediate supply of VAT records.
constexpr int DuaSinControl = 0;
constexpr int DuaPregunta = 1;
constexpr int DuaObligatorio = 2;
// In dua this mode passes just like DuaSinControl, and any value outside 0 to 3 is handled as
// DuaObligatorio.
constexpr int DuaSinControlManual = 3;

} // namespace

// Keeps references to empresa and dialogos, so both must outlive this object.
ConfirmacionEntrada::ConfirmacionEntrada(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

const QList<ConfirmacionEntrada::Comprobacion> &ConfirmacionEntrada::orden()
{
    // Built once, on first use. The order sets which message the user meets first, and it matters
    // for state: costes recosts the receipt after dua may have cleared its import reference. When
    // hijos rewrites lines it always stops, so no later check looks up parent codes that
    // m_articulos does not hold.
    static const QList<Comprobacion> comprobaciones{
        &ConfirmacionEntrada::reparto,           &ConfirmacionEntrada::mesCerrado,
        &ConfirmacionEntrada::gastos,            &ConfirmacionEntrada::costesSinRevisar,
        &ConfirmacionEntrada::proveedorPermitido,
        &ConfirmacionEntrada::dua,               &ConfirmacionEntrada::costes,
        &ConfirmacionEntrada::datos,             &ConfirmacionEntrada::referencias,
        &ConfirmacionEntrada::documentoProveedor, &ConfirmacionEntrada::inventario,
        &ConfirmacionEntrada::kits,              &ConfirmacionEntrada::expositores,
        &ConfirmacionEntrada::hijos,             &ConfirmacionEntrada::surtido,
        &ConfirmacionEntrada::bajas,             &ConfirmacionEntrada::articulosDeAlmacen,
        &ConfirmacionEntrada::referenciaPrincipal, &ConfirmacionEntrada::contabilidad,
    };
    return comprobaciones;
}

bool ConfirmacionEntrada::Comprobar(DocumentoEntrada &documento, const Contexto &contexto)
{
    // Only DatabaseError is caught here; any other exception reaches the caller.
    try {
        // m_articulos is rebuilt on every call before any check runs, so a second call on a
        // changed receipt does not see the articles of the previous one.
        leerArticulos(documento, contexto);
        // The first false ends the loop: later checks neither run nor ask their questions.
        for (Comprobacion comprobacion : orden())
            if (!(this->*comprobacion)(documento, contexto))
                return false;
        return true;
    } catch (const DatabaseError &error) {
        m_dialogos.message(error.message(), Atencion, DialogIcon::Critical);
        return false;
    }
}

void ConfirmacionEntrada::leerArticulos(const DocumentoEntrada &d, const Contexto &c)
{
    // Clearing first means that an empty receipt leaves the map empty, so every alguno test finds
    // nothing.
    m_articulos.clear();
    // Each article code is bound once, however many lines carry it.
    QVariantList codigos;
    for (const LineaEntrada &linea : d.lineas)
        if (!codigos.contains(linea.codArticulo))
            codigos << linea.codArticulo;
    if (codigos.isEmpty())
        return;
    // Two company codes are used: empresa for the warehouse stock rows, and articulos for the
    // catalogue rows that the WHERE picks; the subqueries follow the article's own company.
    const int empresa = m_empresa.Codigo();
    const int articulos = m_empresa.EmpresaArticulos();
    const int almacen = d.clave.almacen;
    // A component of a breakdown or display kit counted on or after the receipt date counts for its kit.
    const QString componenteContado =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 k JOIN Almacen_Articulos sk ON sk.Cod_Empresa = ? AND sk.Cod_Almacen = ?"
                       " AND sk.Cod_Articulo = k.Cod_Articulo WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo"
                       " AND sk.FUlt_Inv >= ?)");
    // Placeholders bind in text order: the supplier for Principal; then company, warehouse and
    // date for each of the two component tests; then company and warehouse for the stock join;
    // then the catalogue company; and finally one placeholder per code, which makes ten plus the
    // codes. MAX(r.Principal) is NULL when the supplier has no reference of the article, and that
    // marks it unrelated.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT a.Codigo, a.Descripcion, a.MotivoBaja, a.PadreVenta, a.StockPadreCompra, a.TipoRep,"
                       " a.BloqueoCompraProvNoPrincipal, s.Bloqueo, s.FUlt_Inv,"
                       " (SELECT MAX(r.Principal) FROM Articulos_Ref r WHERE r.Cod_Empresa = a.Cod_Empresa AND r.Cod_Articulo = a.Codigo"
                       " AND r.Cod_Prov = ?) AS Principal,"
                       " (SELECT COUNT(*) FROM Articulos_Kit2_Lineas k WHERE k.Cod_Empresa = a.Cod_Empresa AND k.Cod_Principal = a.Codigo) AS Kit,"
                       " (SELECT COUNT(*) FROM Articulos_Kit_Expositores e WHERE e.Cod_Empresa = a.Cod_Empresa"
                       " AND e.Cod_Principal = a.Codigo) AS Expositor,"
                       " CASE WHEN %1 OR %2 THEN 1 ELSE 0 END AS ComponenteContado"
                       " FROM Articulos a LEFT JOIN Almacen_Articulos s ON s.Cod_Empresa = ? AND s.Cod_Almacen = ? AND s.Cod_Articulo = a.Codigo"
                       " WHERE a.Cod_Empresa = ? AND a.Codigo IN (%3)")
            .arg(componenteContado.arg(QStringLiteral("Articulos_Kit_Despiece_Lineas")),
                 componenteContado.arg(QStringLiteral("Articulos_Kit_Expositores_Lineas")), marcadores(codigos.size())),
        QVariantList{c.proveedor.codigo, empresa, almacen, d.fecha, empresa, almacen, d.fecha, empresa, almacen, articulos} + codigos);
    while (fila.next()) {
        // An article with no stock row in the warehouse reads a null date, which is invalid, so it
        // counts as inventoried only through a component.
        const QDate inventario = fila.date(QStringLiteral("FUlt_Inv"));
        // An article code that the catalogue lacks gets no entry, and lookups then yield a default
        // Articulo with every flag false. A child needs both a parent code above 0 and more than
        // zero units per parent.
        m_articulos.insert(fila.integer(QStringLiteral("Codigo")),
                           Articulo{.descripcion = fila.text(QStringLiteral("Descripcion")),
                                    .relacionado = !fila.isNull(QStringLiteral("Principal")),
                                    .referenciaPrincipal = fila.flag(QStringLiteral("Principal")),
                                    .soloProveedorPrincipal = fila.flag(QStringLiteral("BloqueoCompraProvNoPrincipal")),
                                    .inventariado = (inventario.isValid() && inventario >= d.fecha)
                                                    || fila.integer(QStringLiteral("ComponenteContado")) != 0,
                                    .kit = fila.integer(QStringLiteral("Kit")) > 0,
                                    .expositor = fila.integer(QStringLiteral("Expositor")) > 0,
                                    .hijo = fila.integer(QStringLiteral("PadreVenta")) > 0
                                            && fila.money(QStringLiteral("StockPadreCompra")) > Currency(),
                                    .padre = fila.integer(QStringLiteral("PadreVenta")),
                                    .unidadesPadre = fila.money(QStringLiteral("StockPadreCompra")),
                                    .fueraSurtido = fila.flag(QStringLiteral("Bloqueo")),
                                    .deBaja = fila.integer(QStringLiteral("MotivoBaja")) > 0,
                                    .deAlmacen = fila.integer(QStringLiteral("TipoRep")) == 1});
    }
}

bool ConfirmacionEntrada::reparto(DocumentoEntrada &, const Contexto &)
{
    // With the setting on, this always stops the receipt.
    if (!parametro("PedProveedorReparto"))
        return true;
    return avisar(QStringLiteral("El reparto de los pedidos a proveedor todavía no está disponible en esta versión."), Atencion);
}

bool ConfirmacionEntrada::mesCerrado(DocumentoEntrada &d, const Contexto &c)
{
    const std::optional<bool> cerrado = m_empresa.MesCerrado(d.fecha, d.clave.almacen);
    // An empty answer means the month could not be read; it is thrown so that Comprobar shows it
    // as a database error.
    if (!cerrado)
        throw DatabaseError(m_empresa.ultimoError());
    if (!*cerrado)
        return true;
    return avisar(QStringLiteral("El Almacén %1 en el mes de la fecha %2 está cerrado.").arg(c.almacen.nombre, clsUtilidades::FormatoFecha(d.fecha)),
                  Imposible);
}

bool ConfirmacionEntrada::gastos(DocumentoEntrada &d, const Contexto &)
{
    // Asks only when the setting is on and at least one of the two header expenses is not zero.
    if (!parametro("Entradas_Avisar_Gastos") || (d.gdf.isZero() && d.gff.isZero()))
        return true;
    return preguntar(QStringLiteral("La entrada contiene gastos, ¿Desea continuar?. Pulse 'No' si desea revisarla."), Atencion);
}

bool ConfirmacionEntrada::costesSinRevisar(DocumentoEntrada &d, const Contexto &)
{
    // Any line with costeCambiado stops with an information message, not a question, so the user
    // must deal with it on the line.
    if (std::none_of(d.lineas.begin(), d.lineas.end(), [](const LineaEntrada &l) { return l.costeCambiado; }))
        return true;
    m_dialogos.message(QStringLiteral("Hay líneas con cambio de costo para los que no se ha especificado cambio de Pvp. "
                                      "Para ignorar cambios, pulse F8 sobre la línea resaltada."),
                       Atencion, DialogIcon::Information);
    return false;
}

bool ConfirmacionEntrada::proveedorPermitido(DocumentoEntrada &d, const Contexto &c)
{
    // A new ProveedorEntrada is built on each call; the receipt's own supplier code is checked for
    // the user given in the context.
    if (ProveedorEntrada(m_conexion, m_empresa).Permitido(c.usuario, d.proveedor))
        return true;
    return avisar(QStringLiteral("Proveedor no permitido"), NoPuede);
}

bool ConfirmacionEntrada::dua(DocumentoEntrada &d, const Contexto &c)
{
    const QDate inicio = m_empresa.Parametro(QStringLiteral("Conta_SII_FechaInicio")).toDate();
    // Complete means a non-blank reference and an admission date that is valid and is not the
    // sinFecha marker.
    const bool completo = !d.duaReferencia.trimmed().isEmpty() && d.duaFechaAdmision.isValid() && d.duaFechaAdmision != LineaEntrada::sinFecha();
    const int regimen = RegimenEntrada::Determinar(parametro("DeclaraIgic"), c.proveedor.territorioIva, c.almacen.iva);
    // The DUA mode only matters when immediate supply is on, the receipt is not dated before a
    // valid start date (no valid date sets no bound), the regime is import, the supplier invoices
    // and the data are incomplete. Every other case passes.
    if (!parametro("Conta_SII_FR_Activado") || (inicio.isValid() && d.fecha < inicio) || regimen != RegimenEntrada::Importacion
        || !c.proveedor.factura || completo)
        return true;
    const QString incompleto = QStringLiteral("No se han completado los datos del DUA.\r\n\r\n");
    switch (m_empresa.Parametro(QStringLiteral("Compras_SII_ModoDUA")).toInt()) {
    case DuaSinControl:
    case DuaSinControlManual:
        return true;
    case DuaPregunta:
        if (!preguntar(incompleto + QStringLiteral("¿Desea continuar?"), Atencion))
            return false;
        // On Yes, the partial reference is cleared from the receipt before it goes on.
        d.duaReferencia.clear();
        return true;
    case DuaObligatorio:
    default:
        return avisar(incompleto + QStringLiteral("No puede continuar"), Atencion);
    }
}

bool ConfirmacionEntrada::costes(DocumentoEntrada &d, const Contexto &c)
{
    // Never stops. It only recosts through the window's callback, so later checks and the posting
    // see the recosted lines.
    c.recalcularCostos(d);
    return true;
}

bool ConfirmacionEntrada::datos(DocumentoEntrada &d, const Contexto &)
{
    // A header adjustment beyond the company's limit, where it sets one: a value of 0 sets none.
    const auto excede = [this](Currency valor, int tipo, const char *maxEuros, const char *maxPorcentaje) -> std::optional<QString> {
        // The type picks which setting bounds the value: an amount is measured against the euro
        // limit, and anything else against the percentage one.
        const bool importe = tipo == TipoValorEntrada::Importe;
        const Currency limite = m_empresa.Parametro(QString::fromLatin1(importe ? maxEuros : maxPorcentaje)).toCurrency();
        // The sign is ignored. With a limit of 50, a value of -60 gives 60 and stops, 40 passes,
        // and a limit of 0 lets any value pass.
        const Currency absoluto = valor < Currency() ? -valor : valor;
        if (limite.isZero() || absoluto <= limite)
            return std::nullopt;
        // The answer is the limit itself, formatted with two decimals and a € or % sign, for the
        // message.
        return clsUtilidades::FormatoNumero(QVariant::fromValue(limite), DecimalesLimite) + (importe ? QStringLiteral("€") : QStringLiteral("%"));
    };
    // The discount is checked first, then the two expenses in the order GDF, GFF; the first one
    // over its limit stops the receipt.
    if (const auto limite = excede(d.descuento, d.tipoDto, "Compras_MaxEuroDtoCab", "Compras_MaxPDtoCab"))
        return avisar(QStringLiteral("No se pueden incluir descuentos mayores al ") + *limite, ImposibleContinuar);
    for (const auto &[valor, tipo, maxEuros, maxPorcentaje] :
         {std::tuple{d.gdf, d.tipoGDF, "Compras_MaxEuroGDFCab", "Compras_MaxPGDFCab"},
          std::tuple{d.gff, d.tipoGFF, "Compras_MaxEuroGFFCab", "Compras_MaxPGFFCab"}}) {
        if (const auto limite = excede(valor, tipo, maxEuros, maxPorcentaje))
            return avisar(QStringLiteral("No se pueden incluir gastos mayores al ") + *limite, ImposibleContinuar);
    }
    // A blank or all-space document number stops.
    if (d.documento.trimmed().isEmpty())
        return avisar(QStringLiteral("Especifique el número de documento"), ImposibleContinuar);
    // A line at 0% tax leads to a question only when the setting is on; answering Yes ends datos
    // with true.
    const bool impuestoCero = std::any_of(d.lineas.begin(), d.lineas.end(), [](const LineaEntrada &l) { return l.impuesto == 0; });
    if (parametro("Entradas_AvisarIGIC0") && impuestoCero)
        return preguntar(QStringLiteral("Existen artículos con IGIC 0%. ¿Desea continuar?"), Atencion);
    return true;
}

bool ConfirmacionEntrada::referencias(DocumentoEntrada &, const Contexto &c)
{
    // With the setting off, every article passes.
    if (!parametro("PedProv_NoPermitirSinAsoc"))
        return true;
    // Every unrelated article gets its own warning before the false result, so the user sees all
    // of them, in the arbitrary order of the QHash.
    bool todos = true;
    for (auto articulo = m_articulos.cbegin(); articulo != m_articulos.cend(); ++articulo) {
        if (!articulo->relacionado) {
            avisar(QStringLiteral("El artículo %1 - %2 no está relacionado con el proveedor %3.")
                       .arg(articulo.key())
                       .arg(articulo->descripcion)
                       .arg(c.proveedor.codigo),
                   Atencion);
            todos = false;
        }
    }
    return todos;
}

bool ConfirmacionEntrada::documentoProveedor(DocumentoEntrada &d, const Contexto &c)
{
    // Skipped for a stored receipt that is being changed, and where series are numbered
    // automatically.
    if (c.modificando || parametro("Series_Automaticas"))
        return true;
    // Looks for the same document number of the same supplier, in the year of the receipt date,
    // across every warehouse of the company; only the first row found is named.
    ResultSet anterior = m_conexion.query(
        QStringLiteral("SELECT Cod_Almacen, Codigo FROM Entradas WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Proveedor = ? AND Documento = ?"),
        {m_empresa.Codigo(), d.fecha.year(), d.proveedor, d.documento});
    if (!anterior.next())
        return true;
    return preguntar(QStringLiteral("El documento %1 del proveedor %2 ya está en la entrada %3 del almacén %4. ¿Desea confirmar esta igualmente?")
                         .arg(d.documento)
                         .arg(d.proveedor)
                         .arg(anterior.integer(QStringLiteral("Codigo")))
                         .arg(anterior.integer(QStringLiteral("Cod_Almacen"))),
                     QStringLiteral("Validar_DocumentoProveedor"));
}

bool ConfirmacionEntrada::inventario(DocumentoEntrada &d, const Contexto &)
{
    // Uses the inventoried flag as leerArticulos worked it out, from the article's own count date
    // or from a kit component's date.
    if (!alguno(d, [](const Articulo &a) { return a.inventariado; }))
        return true;
    return avisar(QStringLiteral("Al menos a uno de los artículos de la compra, se le ha hecho un inventario con fecha mayor o igual a la fecha de compra."),
                  NoPuede);
}

bool ConfirmacionEntrada::kits(DocumentoEntrada &d, const Contexto &)
{
    // An article counts as a kit when it heads at least one row of Articulos_Kit2_Lineas.
    if (!alguno(d, [](const Articulo &a) { return a.kit; }))
        return true;
    return avisar(QStringLiteral("Al menos a uno de los artículos de la compra, es un artículo kit. Las compras de artículos kit no están permitidas."),
                  NoPuede);
}

bool ConfirmacionEntrada::expositores(DocumentoEntrada &d, const Contexto &)
{
    // A display kit that has a parent stops outright; one that is only blocked for purchase leads
    // to a question.
    if (alguno(d, [](const Articulo &a) { return a.expositor && a.padre > 0; }))
        return avisar(QStringLiteral("Se ha detectado artículo expositor que es hijo de otro artículo.\r\n"
                                     "Debe ir a la ficha de artículo y eliminar el código padre relacionado."),
                      NoPuede);
    if (alguno(d, [](const Articulo &a) { return a.expositor && a.fueraSurtido; }))
        return preguntar(QStringLiteral("Se ha detectado artículo expositor bloqueado a la compra.\r\n¿Desea seguir con la confirmación?"),
                         QStringLiteral("¡¡¡ ATENCIÓN, CONTROL EXPOSITORES !!!"));
    return true;
}

bool ConfirmacionEntrada::hijos(DocumentoEntrada &d, const Contexto &c)
{
    // Nothing changes when no article is a child.
    if (!alguno(d, [](const Articulo &a) { return a.hijo; }))
        return true;
    // Each child line becomes its parent's: what the child was stays in the line's child fields.
    QList<int> codigosPadre;
    // Parents are loaded in one call for every child article, with the receipt's supplier and the
    // warehouse.
    for (const Articulo &articulo : std::as_const(m_articulos))
        if (articulo.hijo)
            codigosPadre << articulo.padre;
    const QHash<int, DatosArticuloEntrada> padres = ArticuloEntrada(m_conexion, m_empresa).Cargar(codigosPadre, d.proveedor, c.almacen);
    const int decimales = m_empresa.Decimales();
    for (LineaEntrada &linea : d.lineas) {
        // A code not in m_articulos gives a default Articulo, which is not a child.
        const Articulo articulo = m_articulos.value(linea.codArticulo);
        if (!articulo.hijo)
            continue;
        const auto padre = padres.constFind(articulo.padre);
        // A missing parent stops at that line, before guardarLineas is called.
        if (padre == padres.cend())
            return avisar(QStringLiteral("El artículo padre %1 del artículo %2 no existe.").arg(articulo.padre).arg(linea.codArticulo), Revisar);
        // The factor is above zero for every child, since leerArticulos requires it, so the
        // division below is defined. With a factor of 6, a line of 3 units at a price of 12
        // becomes 18 units at 2, with the same total.
        const Currency factor = articulo.unidadesPadre;
        // The child fields take the original values before these are overwritten.
        linea.codArticuloHijo = linea.codArticulo;
        linea.descripcionHijo = linea.descripcion;
        linea.puCompraHijo = linea.puCompra;
        linea.precioGHijo = linea.precioG;
        linea.unidadesHijo = linea.unidades;
        linea.costoFraHijo = linea.costoFra;
        linea.costoInvHijo = linea.costoInv;
        linea.codArticulo = padre->codigo;
        linea.descripcion = padre->descripcion;
        linea.ean = padre->ean;
        linea.unidades = linea.unidades * factor;
        linea.peso = linea.peso * factor;
        // Each amount is divided by the factor and rounded to the company's decimals, so the line
        // total can move by the rounding.
        for (Currency *importe : {&linea.precio, &linea.precioG, &linea.costoFra, &linea.costoInv})
            *importe = (*importe / factor).round(decimales);
        // The purchase price and both sale prices come from the parent as loaded, without scaling.
        linea.puCompra = padre->ultimoPrecioCompra;
        linea.pvp = padre->pvp;
        linea.pvpP = padre->pvpPromocion;
    }
    // A failed save has already shown its message, as the callback's rule says.
    if (!c.guardarLineas(d))
        return false;
    // After a rewrite this always stops, so the user reviews the parent lines before posting
    // again.
    return avisar(QStringLiteral("Al menos a uno de los artículos de la compra, es HIJO. Se han cambiado los artículos, stock y costo al PADRE."),
                  Revisar);
}

bool ConfirmacionEntrada::surtido(DocumentoEntrada &d, const Contexto &)
{
    // Display kits are left to expositores.
    if (!alguno(d, [](const Articulo &a) { return a.fueraSurtido && !a.expositor; }))
        return true;
    // The setting chooses between a hard stop and a question.
    if (parametro("ProhibirFueraSurtido_Compras"))
        return avisar(QStringLiteral("Al menos uno de los artículos de la compra, no está en el surtido del almacén. No puede continuar."),
                      QStringLiteral("¡¡¡ ATENCIÓN, CONTROL DE SURTIDO !!!"));
    return preguntar(QStringLiteral("Al menos uno de los artículos de la compra, no está en el surtido del almacén.\n¿Desea continuar?"),
                     QStringLiteral("¡¡¡ ATENCIÓN, CONTROL DE SURTIDO !!!"));
}

bool ConfirmacionEntrada::bajas(DocumentoEntrada &d, const Contexto &)
{
    if (!alguno(d, [](const Articulo &a) { return a.deBaja; }))
        return true;
    return avisar(QStringLiteral("Al menos uno de los artículos de la compra, está de Baja."), NoPuede);
}

bool ConfirmacionEntrada::articulosDeAlmacen(DocumentoEntrada &d, const Contexto &)
{
    // The warehouse's own flag decides whether articles replenished by the warehouse are
    // questioned at all.
    const bool verifica = m_conexion
                              .scalar(QStringLiteral("SELECT VerifArtAlmacenEntradas FROM Almacenes WHERE Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), d.clave.almacen})
                              .toInt()
                          != 0;
    if (!verifica || !alguno(d, [](const Articulo &a) { return a.deAlmacen; }))
        return true;
    return preguntar(QStringLiteral("Al menos a uno de los artículos de la compra, es un artículo de almacén.\r¿Desea continuar?"),
                     QStringLiteral("¡¡¡ ATENCIÓN !!!"));
}

bool ConfirmacionEntrada::referenciaPrincipal(DocumentoEntrada &d, const Contexto &)
{
    // Only articles limited to their main supplier count, and only when this supplier's reference
    // of them is not the main one.
    if (!alguno(d, [](const Articulo &a) { return a.soloProveedorPrincipal && !a.referenciaPrincipal; }))
        return true;
    return avisar(QStringLiteral("Al menos a uno de los artículos de la compra, no es referencia principal del proveedor seleccionado."), Revisar);
}

bool ConfirmacionEntrada::contabilidad(DocumentoEntrada &, const Contexto &c)
{
    // Posting purchases to accounting is not part of this version: nothing may look posted that was not.
    if (m_empresa.IntegracionContable() == 1)
        return avisar(QStringLiteral("La contabilización de las compras todavía no está disponible en esta versión: "
                                     "esta empresa no puede confirmar entradas."),
                      NoPuede);
    // Without the setting, posting goes on with no final question.
    if (!parametro("Compras_ConfirmarMostrarMsgCont"))
        return true;
    // The final question states, as SI or NO, whether the supplier invoices.
    return preguntar(QStringLiteral("Se procedera a conformar la compra.\r\n¿Continuar la operación?\r\n\r\n%1 CONTABILIZARÁ LA COMPRA.")
                         .arg(c.proveedor.factura ? QStringLiteral("SI") : QStringLiteral("NO")),
                     QStringLiteral("¡ Atención, confirme la operación !"));
}

bool ConfirmacionEntrada::alguno(const DocumentoEntrada &d, const std::function<bool(const Articulo &)> &condicion) const
{
    // Goes through the lines, so only articles on the receipt count. A code absent from
    // m_articulos reads as a default Articulo and never matches.
    return std::any_of(d.lineas.begin(), d.lineas.end(), [&](const LineaEntrada &l) { return condicion(m_articulos.value(l.codArticulo)); });
}

bool ConfirmacionEntrada::avisar(const QString &texto, const QString &titulo)
{
    // Always returns false, so a check can return its result to stop.
    m_dialogos.message(texto, titulo, DialogIcon::Warning);
    return false;
}

bool ConfirmacionEntrada::preguntar(const QString &texto, const QString &titulo)
{
    // No is the default button; only an explicit Yes lets the receipt continue.
    return m_dialogos.message(texto, titulo, DialogIcon::Question, DialogButton::Yes | DialogButton::No, DialogButton::No) == DialogButton::Yes;
}

bool ConfirmacionEntrada::parametro(const char *nombre) const
{
    return m_empresa.Parametro(QString::fromLatin1(nombre)).toBool();
}
