/*
 * Lists documents for the picker with two queries. The first reads the stored headers of a family,
 * filtered and capped; the second reads the user's held documents in Temp_FactExt. Both select the
 * same columns with the customer's name joined, so one helper turns each row into a
 * DocumentoListado, and only the key differs. The customer join is bound with the customers'
 * company and the headers with the company's own code, in the order the placeholders appear in the
 * text.
 */
#include "sales/recuperacion/ListaDocumentos.h"

#include "components/context/clsEmpresa.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// The row must hold the columns named in Columnas.
DocumentoListado listado(const ResultSet &fila, DocumentoElegido clave)
{
    return {clave, fila.date(QStringLiteral("Fecha")), fila.integer(QStringLiteral("Cliente")), fila.text(QStringLiteral("Nombre")),
            fila.money(QStringLiteral("ImporteB"))};
}

// The header's columns and its customer's name; the customers' company is bound first.
const QString Columnas = QStringLiteral("a.Codigo, a.TipoDoc, a.Fecha, a.Cliente, COALESCE(c.Nombre, '') AS Nombre, a.ImporteB");
// A LEFT join, so a header whose customer no longer exists is still listed, with an empty name.
const QString Clientes = QStringLiteral(" LEFT JOIN Clientes c ON c.Cod_Empresa = ? AND c.Codigo = a.Cliente");

} // namespace

ListaDocumentos::ListaDocumentos(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

QList<DocumentoListado> ListaDocumentos::Definitivos(const FiltroDocumentos &filtro) const
{
    // An unknown kind, or a family without tables, gives an empty list and runs no query.
    const TipoDocumento *tipo = TiposDocumento::Buscar(filtro.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        return {};
    QString condiciones;
    // The customers' company comes first because the join's placeholder comes before the WHERE.
    // Each filter then appends its value in the order its condition is added, and the limit is
    // appended last for LIMIT.
    QVariantList valores{m_empresa.EmpresaClientes(), m_empresa.Codigo()};
    // Adds a condition and its value together, so text and values stay in step.
    const auto filtrar = [&](bool aplica, const char *condicion, const QVariant &valor) {
        if (!aplica)
            return;
        condiciones += QLatin1String(condicion);
        valores << valor;
    };
    // Zero or negative customer and series, and invalid dates, do not filter: with only desde set,
    // just " AND a.Fecha >= ?" is added.
    filtrar(filtro.cliente > 0, " AND a.Cliente = ?", filtro.cliente);
    filtrar(filtro.serie > 0, " AND a.Serie = ?", filtro.serie);
    filtrar(filtro.desde.isValid(), " AND a.Fecha >= ?", filtro.desde);
    filtrar(filtro.hasta.isValid(), " AND a.Fecha <= ?", filtro.hasta);
    valores << filtro.limite;

    QList<DocumentoListado> documentos;
    // The family's header table is put into the text, not bound. Ties on the date go by year,
    // newest first, then by series ascending and by code, newest first.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT a.Cod_Ejercicio, a.Serie, %1 FROM %2 a%3 WHERE a.Cod_Empresa = ?%4"
                                                     " ORDER BY a.Fecha DESC, a.Cod_Ejercicio DESC, a.Serie, a.Codigo DESC LIMIT ?")
                                          .arg(Columnas, tipo->familia.cabecera, Clientes, condiciones),
                                      valores);
    // The key keeps the family asked for together with each row's stored sub-kind TipoDoc.
    while (fila.next())
        documentos << listado(fila, DocumentoElegido::Definitivo(filtro.tipoDoc, fila.integer(QStringLiteral("Cod_Ejercicio")),
                                                                 fila.integer(QStringLiteral("Serie")), fila.bigint(QStringLiteral("Codigo")),
                                                                 fila.integer(QStringLiteral("TipoDoc"))));
    return documentos;
}

QList<DocumentoListado> ListaDocumentos::EnEspera(int tipoDoc, int usuario, qint64 codigoVentana) const
{
    QList<DocumentoListado> documentos;
    // Leaves out the window's own code and, through SinAbrir, any row a window has open.
    ResultSet fila = m_conexion.query(QStringLiteral("SELECT %1 FROM Temp_FactExt a%2 WHERE a.Cod_Empresa = ? AND a.TipoDoc = ?"
                                                     " AND a.Usuario = ? AND a.Codigo <> ? AND %3 ORDER BY a.Codigo")
                                          .arg(Columnas, Clientes, TablasTrabajo::SinAbrir(QStringLiteral("a"))),
                                      {m_empresa.EmpresaClientes(), m_empresa.Codigo(), tipoDoc, usuario, codigoVentana});
    while (fila.next())
        documentos << listado(fila, DocumentoElegido::Espera(fila.bigint(QStringLiteral("Codigo"))));
    return documentos;
}
