/*
 * Parses the list window's filter fields and runs the two sales-document listings. Leer turns the
 * typed series, customer, dates and text into a FiltroDocumentos, or sets an error message.
 * Definitivos joins the header tables of every matching family with UNION ALL into one ordered,
 * limited query. EnEspera lists the user's held documents from Temp_FactExt. Both listings join
 * the customers of the company's customer company and build their rows through one shared helper.
 */
#include "sales/consulta/ConsultaDocumentosVenta.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// Fills the fields both listings share. The total is left empty; Definitivos sets it afterwards
// for stored documents.
DocumentoListado listado(const ResultSet &fila, DocumentoElegido clave)
{
    return {clave, fila.date(QStringLiteral("Fecha")), fila.integer(QStringLiteral("Cliente")), fila.text(QStringLiteral("Nombre")),
            fila.money(QStringLiteral("ImporteB")), {}, fila.integer(QStringLiteral("Tipo"))};
}

// The header's columns and its customer's name; the customers' company is bound first.
const QString Columnas
    = QStringLiteral("a.Codigo, a.TipoDoc, a.Tipo, a.Fecha, a.Cliente, COALESCE(c.Nombre, '') AS Nombre, a.ImporteB");
// Its placeholder comes before the WHERE's in each query, so the customer company is bound ahead
// of the document company.
const QString Clientes = QStringLiteral(" LEFT JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = a.Cliente");

// LIKE's escape character: what the clerk types matches as typed, '%' and '_' included.
constexpr QChar Escape = u'!';

// The escape character is doubled first; otherwise the escapes added before '%' and '_' would be
// escaped again. For example, "50%_a" becomes "%50!%!_a%".
QString patronContiene(const QString &texto)
{
    QString patron = texto.toLower();
    for (const QChar especial : {Escape, QChar(u'%'), QChar(u'_')})
        patron.replace(especial, QString(Escape) + especial);
    return QLatin1Char('%') + patron + QLatin1Char('%');
}

// A number the clerk typed in a filter field: empty is 0 (no filter); anything but a positive
// whole number is refused.
std::optional<int> numero(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    bool correcto = false;
    const int valor = texto.toInt(&correcto);
    return correcto && valor > 0 ? std::optional<int>(valor) : std::nullopt;
}

// A date the clerk typed in a filter field: empty is no date (no filter).
std::optional<QDate> fecha(const QString &texto)
{
    // A null QDate means no filter, while nullopt means an unreadable date.
    if (texto.isEmpty())
        return QDate();
    const QDate valor = clsUtilidades::LeerFecha(texto);
    return valor.isValid() ? std::optional<QDate>(valor) : std::nullopt;
}

} // namespace

std::optional<FiltroDocumentos> FiltroDocumentos::Leer(int tipoDoc, const QString &serie, const QString &cliente, const QString &desde,
                                                       const QString &hasta, const QString &texto, QString &error)
{
    FiltroDocumentos filtro;
    filtro.tipoDoc = tipoDoc;
    filtro.texto = texto.trimmed();
    const std::optional<int> laSerie = numero(serie.trimmed());
    const std::optional<int> elCliente = numero(cliente.trimmed());
    const std::optional<QDate> laDesde = fecha(desde.trimmed());
    const std::optional<QDate> laHasta = fecha(hasta.trimmed());
    // Only the first problem is reported, in this order: series, customer, Desde, Hasta, then the
    // order of the two dates.
    if (!laSerie)
        error = QStringLiteral("La serie debe ser un número entero positivo.");
    else if (!elCliente)
        error = QStringLiteral("El cliente debe ser un código numérico positivo.");
    else if (!laDesde)
        error = QStringLiteral("La fecha «Desde» no es válida: escríbala como dd/mm/aaaa.");
    else if (!laHasta)
        error = QStringLiteral("La fecha «Hasta» no es válida: escríbala como dd/mm/aaaa.");
    else if (laDesde->isValid() && laHasta->isValid() && *laDesde > *laHasta)
        error = QStringLiteral("La fecha «Desde» es posterior a la fecha «Hasta».");
    // error is only ever written here, never cleared. Any text already in it makes Leer fail, so
    // callers must pass it empty.
    if (!error.isEmpty())
        return std::nullopt;
    filtro.serie = *laSerie;
    filtro.cliente = *elCliente;
    filtro.desde = *laDesde;
    filtro.hasta = *laHasta;
    return filtro;
}

ConsultaDocumentosVenta::ConsultaDocumentosVenta(Connection conexion, const clsEmpresa &empresa)
    : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

QList<DocumentoListado> ConsultaDocumentosVenta::Definitivos(const FiltroDocumentos &filtro) const
{
    QList<const TipoDocumento *> tipos;
    // Only families that have a header table are searched. tipoDoc 0 takes all of them.
    for (const TipoDocumento &tipo : TiposDocumento::Todos())
        if (tipo.familia.existe() && (filtro.tipoDoc == 0 || tipo.tipoDoc == filtro.tipoDoc))
            tipos << &tipo;
    // When no family matches, no query is run.
    if (tipos.isEmpty())
        return {};

    // The same conditions for every family; their values are bound again for each.
    QString condiciones;
    QVariantList valoresCondiciones;
    // Each active condition's text and its values are appended together, so the placeholders and
    // bindings stay in the same order.
    const auto filtrar = [&](bool aplica, const QString &condicion, const QVariantList &valores) {
        if (!aplica)
            return;
        condiciones += condicion;
        valoresCondiciones << valores;
    };
    filtrar(filtro.cliente > 0, QStringLiteral(" AND a.Cliente = ?"), {filtro.cliente});
    filtrar(filtro.serie > 0, QStringLiteral(" AND a.Serie = ?"), {filtro.serie});
    filtrar(filtro.desde.isValid(), QStringLiteral(" AND a.Fecha >= ?"), {filtro.desde});
    filtrar(filtro.hasta.isValid(), QStringLiteral(" AND a.Fecha <= ?"), {filtro.hasta});
    // The text is looked for in the customer's name and, when it is a number, taken as the document's.
    const QString enNombre = QStringLiteral("LOWER(COALESCE(c.Nombre, '')) LIKE ? ESCAPE '%1'").arg(Escape);
    bool esNumero = false;
    // A text that parses as a number, such as "123", matches names containing 123 or document
    // number 123. An empty text fails to parse and adds no condition.
    const qint64 numeroDocumento = filtro.texto.toLongLong(&esNumero);
    if (esNumero)
        filtrar(true, QStringLiteral(" AND (%1 OR a.Codigo = ?)").arg(enNombre), {patronContiene(filtro.texto), numeroDocumento});
    else
        filtrar(!filtro.texto.isEmpty(), QStringLiteral(" AND ") + enNombre, {patronContiene(filtro.texto)});

    QStringList familias;
    QVariantList valores;
    for (const TipoDocumento *tipo : tipos) {
        // Each branch tags its rows with the family's kind, cast to an integer. The outer query
        // orders by it, and it becomes the family part of the document's key.
        familias << QStringLiteral("SELECT CAST(? AS INTEGER) AS Familia, a.Cod_Ejercicio, a.Serie, %1, a.Total FROM %2 a%3"
                                   " WHERE a.Cod_Empresa = ?%4")
                        .arg(Columnas, tipo->familia.cabecera, Clientes, condiciones);
        // Bindings for each branch follow the placeholder order: the family kind, the customer
        // company for the join, the company for WHERE, then the shared condition values.
        valores << tipo->tipoDoc << m_empresa.EmpresaClientes() << m_empresa.Codigo() << valoresCondiciones;
    }
    // The limit is bound last, after every branch, to fill the placeholder in the dialect's limit
    // clause.
    valores << filtro.limite;

    QList<DocumentoListado> documentos;
    // Rows are ordered by newest date, then year descending, series ascending, number descending,
    // and family to break ties.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT d.* FROM (%1) d ORDER BY d.Fecha DESC, d.Cod_Ejercicio DESC, d.Serie,"
                                                     " d.Codigo DESC, d.Familia %2")
                                          .arg(familias.join(QStringLiteral(" UNION ALL ")), m_conexion.dialect().limit()),
                                      valores);
    while (fila.next()) {
        DocumentoListado documento = listado(
            fila, DocumentoElegido::Definitivo(fila.integer(QStringLiteral("Familia")), fila.integer(QStringLiteral("Cod_Ejercicio")),
                                               fila.integer(QStringLiteral("Serie")), fila.bigint(QStringLiteral("Codigo")),
                                               fila.integer(QStringLiteral("TipoDoc"))));
        // Only stored documents carry a total; held ones keep it empty.
        documento.total = fila.money(QStringLiteral("Total"));
        documentos << documento;
    }
    return documentos;
}

QList<DocumentoListado> ConsultaDocumentosVenta::EnEspera(int tipoDoc, int usuario, qint64 codigoVentana) const
{
    QList<DocumentoListado> documentos;
    // Excludes the window's own document, and through SinAbrir any document that a running window
    // has open. The customer company is again bound first, for the join.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT %1 FROM Temp_FactExt a%2 WHERE a.Cod_Empresa = ? AND a.TipoDoc = ?"
                                                     " AND a.Usuario = ? AND a.Codigo <> ? AND %3 ORDER BY a.Codigo")
                                          .arg(Columnas, Clientes, TablasTrabajo::SinAbrir(QStringLiteral("a"))),
                                      {m_empresa.EmpresaClientes(), m_empresa.Codigo(), tipoDoc, usuario, codigoVentana});
    while (fila.next())
        documentos << listado(fila, DocumentoElegido::Espera(fila.bigint(QStringLiteral("Codigo"))));
    return documentos;
}
