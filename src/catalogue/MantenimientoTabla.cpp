/*
 * Loads, checks, saves and deletes one catalogue record as text, guided by a DescripcionTabla.
 * Fields and grid rows are kept as strings and converted through TextoCampo on the way in and out.
 * Each query is filtered by its table's company scope through donde(), which appends its own
 * parameter to the list it is given. The SQL text and the parameter list must therefore grow in
 * the same order. guardar() validates first, then in one transaction updates or inserts the record
 * and rewrites each editable grid. borrar() checks every reference inside a transaction before
 * removing grid rows and the record.
 */
#include "catalogue/MantenimientoTabla.h"

#include "catalogue/TextoCampo.h"

#include <QSet>

namespace {

QString columnaEmpresa()
{
    return QStringLiteral("Cod_Empresa");
}

// Builds a list of n placeholders: marcas(3) gives "?, ?, ?", and marcas(0) gives an empty string.
QString marcas(qsizetype n)
{
    QStringList todas;
    for (qsizetype i = 0; i < n; ++i)
        todas << QStringLiteral("?");
    return todas.join(QStringLiteral(", "));
}

// The column of Empresas that names the company whose codes of that kind a company works with.
QString columnaComparticion(TablaCodigos::Ambito ambito)
{
    switch (ambito) {
    case TablaCodigos::Ambito::Articulos: return QStringLiteral("Empresa_Articulos");
    case TablaCodigos::Ambito::Clientes: return QStringLiteral("Empresa_Clientes");
    case TablaCodigos::Ambito::Proveedores: return QStringLiteral("Empresa_Proveedores");
    case TablaCodigos::Ambito::Empresa:
    case TablaCodigos::Ambito::Compartida: break;
    }
    // Both company-owned and shared scopes fall through to Empresas.Codigo, the company's own
    // code.
    return QStringLiteral("Codigo");   // a company's own codes
}

} // namespace

// The look-up uses the same connection and company. validarTexto() relies on it to check that
// codes named in fields exist.
MantenimientoTabla::MantenimientoTabla(Connection conexion, const DescripcionTabla &descripcion, const clsEmpresa &empresa)
    : m_conexion(conexion), m_descripcion(descripcion), m_empresa(empresa), m_buscador(conexion, empresa)
{
}

// Tables that hold one list for every company get no filter and no parameter. Any other scope
// appends the company code for that scope and returns " AND Cod_Empresa = ?". Call this only after
// the parameters for the earlier placeholders are in the list.
QString MantenimientoTabla::donde(TablaCodigos::Ambito ambito, QVariantList &parametros) const
{
    if (ambito == TablaCodigos::Ambito::Compartida)
        return {};
    parametros << Buscador::codigoEmpresa(m_empresa, ambito);
    return QStringLiteral(" AND %1 = ?").arg(columnaEmpresa());
}

QString MantenimientoTabla::dondeUso(TablaCodigos::Ambito ambito, QVariantList &parametros) const
{
    // A company's rows name the codes it works with: a code that companies share is in use while
    // a row of any of them names it.
    const TablaCodigos::Ambito compartidoPor = m_descripcion.busqueda.tabla.ambito;
    // This differs from donde() only when the using table is keyed by the company itself.
    if (ambito != TablaCodigos::Ambito::Empresa)
        return donde(ambito, parametros);
    if (compartidoPor == TablaCodigos::Ambito::Compartida)
        return {};   // every company works with it
    // Example: customer 5 belongs to the customer company 1. A document header in company 2, whose
    // Empresa_Clientes is 1, names customer 5. The subquery returns every company whose
    // Empresa_Clientes is 1, company 2 among them, so that row blocks the deletion.
    parametros << Buscador::codigoEmpresa(m_empresa, compartidoPor);
    return QStringLiteral(" AND %1 IN (SELECT Codigo FROM %2 WHERE %3 = ?)")
        .arg(columnaEmpresa(), m_conexion.table(QStringLiteral("Empresas")), columnaComparticion(compartidoPor));
}

// The code exists when at least one row in the company's scope holds it; a null scalar means no
// row was found.
bool MantenimientoTabla::existe(const QVariant &codigo) const
{
    const TablaCodigos &tabla = m_descripcion.busqueda.tabla;
    QVariantList parametros = {codigo};
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_conexion.table(tabla.tabla), tabla.columnaCodigo)
                        + donde(tabla.ambito, parametros);
    return !m_conexion.scalar(sql, parametros).isNull();
}

// Returns nothing both for a code text that fails validation and for a code with no row, so the
// caller cannot tell the two cases apart.
std::optional<MantenimientoTabla::Registro> MantenimientoTabla::cargar(const QString &codigo) const
{
    const TablaCodigos &tabla = m_descripcion.busqueda.tabla;
    if (!TextoCampo::errorCodigo(m_descripcion.busqueda, codigo).isEmpty())
        return std::nullopt;
    const QVariant clave = TextoCampo::codigo(codigo);
    // The code column comes first, followed by the fields in description order. The loop below
    // reads them back by column name.
    QStringList columnas = {tabla.columnaCodigo};
    for (const Campo &campo : m_descripcion.campos)
        columnas << campo.columna;
    QVariantList parametros = {clave};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(columnas.join(QStringLiteral(", ")), m_conexion.table(tabla.tabla), tabla.columnaCodigo)
                        + donde(tabla.ambito, parametros);
    Registro registro;
    {
        ResultSet fila = m_conexion.query(sql, parametros);
        if (!fila.next())
            return std::nullopt;
        // The code is read back in its stored form rather than as the user typed it.
        registro.codigo = fila.text(tabla.columnaCodigo);
        registro.nuevo = false;
        for (const Campo &campo : m_descripcion.campos)
            registro.campos.insert(campo.columna, TextoCampo::texto(campo, fila.value(campo.columna)));
    }
    for (const Rejilla &rejilla : m_descripcion.rejillas)
        registro.rejillas << filasDeRejilla(rejilla, clave);
    return registro;
}

// Neither checks the code nor looks it up; guardar() does both. Check marks start at "0" and every
// other field starts empty.
MantenimientoTabla::Registro MantenimientoTabla::nuevo(const QString &codigo) const
{
    Registro registro;
    registro.codigo = codigo.trimmed();
    for (const Campo &campo : m_descripcion.campos)
        registro.campos.insert(campo.columna, campo.tipo == TipoCampo::Marca ? QStringLiteral("0") : QString());
    for (const Rejilla &rejilla : m_descripcion.rejillas)
        registro.rejillas << filasDeRejilla(rejilla, QVariant());
    return registro;
}

QStringList MantenimientoTabla::codigosDe(const TablaCodigos &tabla) const
{
    QVariantList parametros;
    // The WHERE 1 = 1 lets the " AND ..." that donde() returns be appended whether or not it adds
    // a filter.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(tabla.columnaCodigo, m_conexion.table(tabla.tabla))
                        + donde(tabla.ambito, parametros) + QStringLiteral(" ORDER BY %1").arg(tabla.columnaCodigo);
    QStringList codigos;
    ResultSet filas = m_conexion.query(sql, parametros);
    while (filas.next())
        codigos << filas.text(tabla.columnaCodigo);
    return codigos;
}

QList<QStringList> MantenimientoTabla::filasDeRejilla(const Rejilla &rejilla, const QVariant &codigo) const
{
    QList<QStringList> filas;
    if (!codigo.isNull()) {
        QStringList columnas;
        for (const Campo &campo : rejilla.columnas)
            columnas << campo.columna;
        QVariantList parametros = {codigo};
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(columnas.join(QStringLiteral(", ")), m_conexion.table(rejilla.tabla), rejilla.columnaPadre)
                            + donde(rejilla.ambito, parametros) + QStringLiteral(" ORDER BY %1").arg(columnas.join(QStringLiteral(", ")));
        ResultSet rs = m_conexion.query(sql, parametros);
        while (rs.next()) {
            QStringList fila;
            for (const Campo &campo : rejilla.columnas)
                fila << TextoCampo::texto(campo, rs.value(campo.columna));
            filas << fila;
        }
    }
    if (!rejilla.filaPorCada)
        return filas;
    // One row for each code, in the codes' order, with the stored values where there are some.
    QList<QStringList> completas;
    // Example: tariffs 1, 2 and 3 exist and only tariff 2 has a stored row. The result is three
    // rows: {"1","",""}, tariff 2's stored row, and {"3","",""}. A stored row whose code is no
    // longer in the table is dropped. If two stored rows share a code, the later one wins.
    for (const QString &clave : codigosDe(rejilla.filaPorCada->tabla)) {
        QStringList fila(rejilla.columnas.size());
        fila[0] = clave;
        for (const QStringList &guardada : filas)
            if (guardada.value(0) == clave)
                fila = guardada;
        completas << fila;
    }
    return completas;
}

// Checks the format first, then whether the code exists. The existence check runs only for
// non-empty text, so an empty code field means "none". The first problem found is returned
// together with its column, so the window can focus on it.
std::optional<MantenimientoTabla::Aviso> MantenimientoTabla::validarTexto(const Campo &campo, const QString &texto) const
{
    const QString error = TextoCampo::error(campo, texto);
    if (!error.isEmpty())
        return Aviso{error, campo.columna};
    if (campo.busqueda && !texto.trimmed().isEmpty()) {
        const qint64 codigo = TextoCampo::codigo(texto);
        if (!m_buscador.nombre(*campo.busqueda, codigo))
            return Aviso{QStringLiteral("No existe %1 con el código %2.").arg(campo.busqueda->ninguno, texto.trimmed()), campo.columna};
    }
    return std::nullopt;
}

std::optional<MantenimientoTabla::Aviso> MantenimientoTabla::usadoPorOtro(const Rejilla &rejilla, const Campo &campo,
                                                                          const QString &texto, const QString &codigo) const
{
    // The "<>" skips the rows of the record being saved, so a value already stored on its own
    // record is not reported. Example: saving article 12 with a bar code that article 7 holds
    // gives "«Código de barras» ... ya lo tiene el código 7 de artículo."
    QVariantList parametros = {TextoCampo::valor(campo, texto), TextoCampo::codigo(codigo)};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 <> ?")
                            .arg(rejilla.columnaPadre, m_conexion.table(rejilla.tabla), campo.columna)
                        + donde(rejilla.ambito, parametros);
    const QVariant otro = m_conexion.scalar(sql, parametros);
    if (otro.isNull())
        return std::nullopt;
    return Aviso{QStringLiteral("«%1» %2 ya lo tiene el código %3 de %4.")
                     .arg(campo.etiqueta, texto.trimmed(), otro.toString(), m_descripcion.busqueda.singular),
                 campo.columna};
}

bool MantenimientoTabla::filaVacia(const Rejilla &rejilla, const QStringList &fila)
{
    // A row of a grid that lists every code is empty when nothing but its code was given.
    for (qsizetype i = rejilla.filaPorCada ? 1 : 0; i < fila.size(); ++i)
        if (!fila.at(i).trimmed().isEmpty() && !(rejilla.columnas.value(i).tipo == TipoCampo::Marca && fila.at(i) == QLatin1String("0")))
            return false;
    return true;
}

// Read-only fields and grids are ignored. Grid rows are compared after empty rows are removed, so
// a tariff grid of untouched rows is unchanged. The same rows in a different order count as
// changed.
bool MantenimientoTabla::cambiado(const Registro &cargado, const Registro &actual) const
{
    for (const Campo &campo : m_descripcion.campos)
        if (!campo.soloLectura && cargado.campos.value(campo.columna) != actual.campos.value(campo.columna))
            return true;
    for (qsizetype r = 0; r < m_descripcion.rejillas.size(); ++r) {
        const Rejilla &rejilla = m_descripcion.rejillas.at(r);
        if (rejilla.soloLectura)
            continue;
        const auto conDatos = [&rejilla](QList<QStringList> filas) {
            filas.removeIf([&rejilla](const QStringList &fila) { return filaVacia(rejilla, fila); });
            return filas;
        };
        if (conDatos(cargado.rejillas.value(r)) != conDatos(actual.rejillas.value(r)))
            return true;
    }
    return false;
}

// Checks the code, then the editable fields, then each editable grid, and stops at the first
// problem. Grid problems carry a 0-based grid and row index, while the message shows the row
// counting from 1.
std::optional<MantenimientoTabla::Aviso> MantenimientoTabla::validar(const Registro &registro) const
{
    const QString errorCodigo = TextoCampo::errorCodigo(m_descripcion.busqueda, registro.codigo);
    if (!errorCodigo.isEmpty())
        return Aviso{errorCodigo, m_descripcion.busqueda.tabla.columnaCodigo};
    for (const Campo &campo : m_descripcion.campos) {
        if (campo.soloLectura)
            continue;
        if (auto aviso = validarTexto(campo, registro.campos.value(campo.columna)))
            return aviso;
    }
    for (qsizetype r = 0; r < m_descripcion.rejillas.size(); ++r) {
        const Rejilla &rejilla = m_descripcion.rejillas.at(r);
        if (rejilla.soloLectura)
            continue;
        QSet<QString> claves;
        const QList<QStringList> filas = registro.rejillas.value(r);
        for (qsizetype f = 0; f < filas.size(); ++f) {
            if (filaVacia(rejilla, filas.at(f)))
                continue;
            for (qsizetype c = 0; c < rejilla.columnas.size(); ++c) {
                if (auto aviso = validarTexto(rejilla.columnas.at(c), filas.at(f).value(c))) {
                    aviso->mensaje = QStringLiteral("%1, fila %2: %3").arg(rejilla.titulo).arg(f + 1).arg(aviso->mensaje);
                    aviso->rejilla = int(r);
                    aviso->fila = int(f);
                    return aviso;
                }
            }
            // The key columns are joined with the \x1f unit separator, so the pairs "1","23" and
            // "12","3" give different keys. Only the two ends of the joined text are trimmed.
            const QString clave = filas.at(f).mid(0, rejilla.columnasClave).join(QChar(u'\x1f')).trimmed();
            if (claves.contains(clave))
                return Aviso{QStringLiteral("%1, fila %2: la fila está repetida.").arg(rejilla.titulo).arg(f + 1),
                             rejilla.columnas.at(0).columna, int(r), int(f)};
            claves.insert(clave);
            // Uniqueness is checked after the duplicate test, with one query per unique column per
            // row.
            for (qsizetype c = 0; c < rejilla.columnas.size(); ++c)
                if (rejilla.columnas.at(c).unico)
                    if (auto aviso = usadoPorOtro(rejilla, rejilla.columnas.at(c), filas.at(f).value(c), registro.codigo)) {
                        aviso->rejilla = int(r);
                        aviso->fila = int(f);
                        return aviso;
                    }
        }
    }
    return std::nullopt;
}

std::optional<MantenimientoTabla::Aviso> MantenimientoTabla::guardar(const Registro &registro) const
{
    // Validation runs before the transaction starts. Existence is checked inside the transaction,
    // so it is read together with the writes that follow.
    if (auto aviso = validar(registro))
        return aviso;
    const TablaCodigos &tabla = m_descripcion.busqueda.tabla;
    const QVariant codigo = TextoCampo::codigo(registro.codigo);

    Transaction transaccion = m_conexion.transaction();
    const bool yaExiste = existe(codigo);
    // A new record whose code already exists returns before the commit, and nothing has been
    // written yet.
    if (registro.nuevo && yaExiste)
        return Aviso{QStringLiteral("Ya existe un registro de %1 con el código %2.").arg(m_descripcion.busqueda.singular, registro.codigo.trimmed()),
                     tabla.columnaCodigo};
    QStringList columnas;
    QVariantList valores;
    for (const Campo &campo : m_descripcion.campos) {
        if (campo.soloLectura)
            continue;
        columnas << campo.columna;
        valores << TextoCampo::valor(campo, registro.campos.value(campo.columna));
    }
    // Every editable field is written. The parameter order is values, then code, then the company
    // code from donde(), matching the placeholders.
    if (yaExiste) {
        QStringList asignaciones;
        for (const QString &columna : columnas)
            asignaciones << columna + QStringLiteral(" = ?");
        QVariantList parametros = valores;
        parametros << codigo;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(m_conexion.table(tabla.tabla), asignaciones.join(QStringLiteral(", ")), tabla.columnaCodigo)
                            + donde(tabla.ambito, parametros);
        m_conexion.execute(sql, parametros);
    } else {
        // The code and then the company are put in front, giving the order Cod_Empresa, code,
        // fields. The values are put in front in the same order.
        columnas.prepend(tabla.columnaCodigo);
        valores.prepend(codigo);
        if (tabla.ambito != TablaCodigos::Ambito::Compartida) {
            columnas.prepend(columnaEmpresa());
            valores.prepend(Buscador::codigoEmpresa(m_empresa, tabla.ambito));
        }
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(m_conexion.table(tabla.tabla), columnas.join(QStringLiteral(", ")), marcas(columnas.size())),
                           valores);
    }
    // Grids are written after the record row exists. Read-only grids, such as stock, are never
    // written.
    for (qsizetype r = 0; r < m_descripcion.rejillas.size(); ++r)
        if (!m_descripcion.rejillas.at(r).soloLectura)
            guardarRejilla(m_descripcion.rejillas.at(r), codigo, registro.rejillas.value(r));
    transaccion.commit();
    return std::nullopt;
}

// Replaces every row of the parent: it deletes them all, then inserts each non-empty row. With an
// empty list it only deletes, which is how borrar() clears grids.
void MantenimientoTabla::guardarRejilla(const Rejilla &rejilla, const QVariant &codigo, const QList<QStringList> &filas) const
{
    // donde() adds its values to the list: the text is built before the list is handed over.
    QVariantList parametros = {codigo};
    const QString borrar = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_conexion.table(rejilla.tabla), rejilla.columnaPadre)
                           + donde(rejilla.ambito, parametros);
    m_conexion.execute(borrar, parametros);
    QStringList columnas = {rejilla.columnaPadre};
    // The columns are company, parent, then the grid's columns; each row's values follow that same
    // order. The insert text is built once and reused for every row.
    if (rejilla.ambito != TablaCodigos::Ambito::Compartida)
        columnas.prepend(columnaEmpresa());
    for (const Campo &campo : rejilla.columnas)
        columnas << campo.columna;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_conexion.table(rejilla.tabla), columnas.join(QStringLiteral(", ")), marcas(columnas.size()));
    for (const QStringList &fila : filas) {
        if (filaVacia(rejilla, fila))
            continue;
        QVariantList valores;
        if (rejilla.ambito != TablaCodigos::Ambito::Compartida)
            valores << Buscador::codigoEmpresa(m_empresa, rejilla.ambito);
        valores << codigo;
        for (qsizetype c = 0; c < rejilla.columnas.size(); ++c)
            valores << TextoCampo::valor(rejilla.columnas.at(c), fila.value(c));
        m_conexion.execute(sql, valores);
    }
}

// Checks in order: the code text, each reference, then each read-only grid. Only then does it
// empty the editable grids and delete the record, all in one transaction. The refusal names only
// the first reference found.
std::optional<MantenimientoTabla::Aviso> MantenimientoTabla::borrar(const QString &codigo) const
{
    const TablaCodigos &tabla = m_descripcion.busqueda.tabla;
    if (const QString error = TextoCampo::errorCodigo(m_descripcion.busqueda, codigo); !error.isEmpty())
        return Aviso{error, tabla.columnaCodigo};
    const QVariant clave = TextoCampo::codigo(codigo);
    const auto enUso = [&](const QString &tablaQueUsa, const QString &columna, TablaCodigos::Ambito ambito) {
        QVariantList parametros = {clave};
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_conexion.table(tablaQueUsa), columna)
                            + dondeUso(ambito, parametros) + QLatin1Char(' ') + m_conexion.dialect().limit();
        // The 1 added last is the value for the dialect's limit clause, which comes last in the
        // text, so one matching row is enough.
        parametros << 1;
        return !m_conexion.scalar(sql, parametros).isNull();
    };
    const auto rechazo = [&](const QString &quien) {
        return Aviso{QStringLiteral("No se puede borrar el código %1 de %2: lo usan %3.").arg(codigo.trimmed(), m_descripcion.busqueda.singular, quien),
                     tabla.columnaCodigo};
    };

    Transaction transaccion = m_conexion.transaction();
    for (const Referencia &referencia : m_descripcion.referencias)
        if (enUso(referencia.tabla, referencia.columna, referencia.ambito))
            return rechazo(referencia.quien);
    // A read-only grid with rows blocks deletion, and the message uses the grid's title in lower
    // case, such as "existencias por almacén".
    for (const Rejilla &rejilla : m_descripcion.rejillas)
        if (rejilla.soloLectura && enUso(rejilla.tabla, rejilla.columnaPadre, rejilla.ambito))
            return rechazo(rejilla.titulo.toLower());
    // Editable grid rows belong to the record, so they are removed rather than counted as uses.
    for (const Rejilla &rejilla : m_descripcion.rejillas)
        if (!rejilla.soloLectura)
            guardarRejilla(rejilla, clave, {});
    QVariantList parametros = {clave};
    const QString borrar = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_conexion.table(tabla.tabla), tabla.columnaCodigo)
                           + donde(tabla.ambito, parametros);
    // The record row is deleted after its grid rows. The commit that follows applies every step
    // together.
    m_conexion.execute(borrar, parametros);
    transaccion.commit();
    return std::nullopt;
}
