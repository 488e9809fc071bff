/*
 * Lays out a grid or the rows of a query as a list on the company's report template. Either
 * setReportSource or setSQLSource picks the source, and the later call wins because each clears
 * the other's marker. Listado reads the rows into a ListadoRejilla. Preparar opens the template,
 * calls Listado, then has disponer place one header text, one detail field and optionally one
 * total per column before it attaches the rows. Database and template errors are caught, kept in
 * m_ultimoError and turned into nullopt.
 */
#include "printing/CRPrintGrid.h"

#include "platform/database/DatabaseError.h"
#include "platform/types/Currency.h"
#include "printing/DisenoListado.h"
#include "printing/QueryDataSource.h"
#include "printing/ReportError.h"

#include <QAbstractItemModel>

namespace {

const QString seccionCabecera = QStringLiteral("PageHeaderSection1");
const QString seccionDetalle = QStringLiteral("DetailSection1");
const QString seccionTotales = QStringLiteral("ReportFooterSection1");

// A line of text in a font of this size, in twips.
int altoLinea(const ReportFont &fuente)
{
    // A point is 20 twips, so this leaves one and a half times the font's height per line: a
    // 10-point font gives 300 twips.
    return fuente.pointSize * 30;
}

// Reads a Qt::Alignment stored as an int, and right or trailing wins over centre.
// AlignRight|AlignVCenter gives Right. An invalid variant reads as 0 and gives Left.
ReportAlignment alineacionDe(const QVariant &alineacion)
{
    const auto flags = Qt::Alignment(alineacion.toInt());
    if (flags & (Qt::AlignRight | Qt::AlignTrailing))
        return ReportAlignment::Right;
    if (flags & Qt::AlignHCenter)
        return ReportAlignment::Center;
    return ReportAlignment::Left;
}

// Amounts and numbers to the right, dates centred, the rest to the left.
ReportAlignment alineacionPorTipo(const QVariant &valor)
{
    // Currency is a user type that the switch cases cannot match, so it is tested first.
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return ReportAlignment::Right;
    // With no rows the value is invalid, so it falls to the default and gives Left.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return ReportAlignment::Right;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ReportAlignment::Center;
    default:
        return ReportAlignment::Left;
    }
}

}

void CRPrintGrid::setReportSource(const QAbstractItemModel *modelo, const PresentacionRejilla &presentacion)
{
    // The header keeps this in a QPointer, so it turns null if the model is destroyed. Listado
    // then finds no model and an empty m_sql.
    m_modelo = modelo;
    m_sql.clear();
    m_columnas.Clear();
    if (!modelo)
        return;
    for (int i = 0; i < modelo->columnCount(); ++i) {
        const QString titulo = modelo->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The alignment comes from the first row's cell, because the header's alignment only
        // stands in when the grid has no rows.
        const QVariant alineacion = modelo->rowCount() > 0
            ? modelo->index(0, i).data(Qt::TextAlignmentRole)
            : modelo->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole);
        // A column that the view gave no width for gets 1500 twips.
        const int ancho = i < presentacion.anchos.size() ? presentacion.anchos[i] : 1500;
        clsColumna &columna = m_columnas.Add(titulo, titulo, alineacionDe(alineacion), ancho,
                                             !presentacion.ocultas.contains(i), QStringLiteral("col%1").arg(i));
        // Index keeps the model column, so desdeModelo reads the right cell even when hidden
        // columns are skipped.
        columna.Index = i;
    }
}

void CRPrintGrid::setSQLSource(const Connection &conexion, const QString &sql, const Bindings &valores,
                               const QStringList &importes)
{
    // m_columnas is not cleared, so columns already described stay and Listado does not describe
    // the query's fields again.
    m_modelo = nullptr;
    m_conexion = conexion;
    // Trimmed, so a query of only spaces counts as empty and Listado reports an unsupported
    // source.
    m_sql = sql.trimmed();
    m_valores = valores;
    m_importes = importes;
}

void CRPrintGrid::describirConsulta(const ReportDataSource &datos)
{
    for (const QString &campo : datos.fields()) {
        // The field name is both title and name, and desdeDatos reads each column by that name.
        const QVariant primero = datos.rowCount() > 0 ? datos.value(0, campo) : QVariant();
        m_columnas.Add(campo, campo, alineacionPorTipo(primero), 1500, true, campo);
    }
}

std::optional<ListadoRejilla> CRPrintGrid::Listado()
{
    // A model set with setReportSource takes precedence over the query.
    if (m_modelo)
        return ListadoRejilla::desdeModelo(*m_modelo, m_columnas);
    if (m_sql.isEmpty()) {
        m_ultimoError = QStringLiteral("Origen de datos no admitido.");
        return std::nullopt;
    }
    try {
        const QueryDataSource datos(m_conexion, m_sql, m_valores, m_importes);
        // Only when no column exists yet, so columns already added through Columnas() are kept as
        // given.
        if (m_columnas.Count() == 0)
            describirConsulta(datos);
        return ListadoRejilla::desdeDatos(datos, m_columnas);
    } catch (const DatabaseError &error) {
        m_ultimoError = error.message();
        return std::nullopt;
    }
}

QString CRPrintGrid::rutaPlantilla() const
{
    return Empresa_Ruta + QStringLiteral("/Rpt/Listado Dinamico.xml");
}

std::optional<ReportTemplate> CRPrintGrid::Preparar()
{
    try {
        return Preparar(ReportTemplate::fromFile(rutaPlantilla()));
    } catch (const ReportError &error) {
        m_ultimoError = error.message();
        return std::nullopt;
    }
}

std::optional<ReportTemplate> CRPrintGrid::Preparar(ReportTemplate plantilla)
{
    // A failed Listado has already set m_ultimoError.
    const std::optional<ListadoRejilla> listado = Listado();
    if (!listado)
        return std::nullopt;
    try {
        disponer(plantilla, *listado);
    } catch (const ReportError &error) {
        m_ultimoError = error.message();
        return std::nullopt;
    }
    return plantilla;
}

void CRPrintGrid::disponer(ReportTemplate &plantilla, const ListadoRejilla &listado) const
{
    ReportSection &cabecera = plantilla.requireSection(seccionCabecera);
    ReportSection &detalle = plantilla.requireSection(seccionDetalle);
    ReportSection &totales = plantilla.requireSection(seccionTotales);

    const DisenoListado diseno(listado.columnas(), SeparadorCols);
    // Set to portrait first, so sectionWidth measures the standing page. Only columns wider than
    // that turn the page landscape.
    plantilla.setOrientation(PageOrientation::Portrait);
    if (diseno.apaisado(plantilla.sectionWidth()))
        plantilla.setOrientation(PageOrientation::Landscape);
    // Read again, because the width changes with the orientation.
    const int anchoPagina = plantilla.sectionWidth();

    // DisenoListado gets the same column list, so colocaciones[i] belongs to
    // listado.columnas()[i].
    const QList<DisenoListado::Colocacion> colocaciones = diseno.colocar(anchoPagina, AjustarColumnas);
    for (int i = 0; i < listado.columnas().size(); ++i) {
        const clsColumna &columna = listado.columnas()[i].columna;
        const QString &campo = listado.columnas()[i].campo;
        const DisenoListado::Colocacion &lugar = colocaciones[i];
        const QRect rect(lugar.x, lugar.y, lugar.ancho, altoLinea(columna.font));

        // The header and totals print in bold and the detail in normal weight, both from the
        // column's own font.
        ReportFont negrita = columna.font;
        negrita.bold = true;
        ReportFont normal = columna.font;
        normal.bold = false;
        cabecera.addText(columna.Titulo, rect, negrita, columna.TextAling);
        detalle.addField(campo, rect, normal, columna.TextAling).canGrow = columna.PuedeCrecer;
        if (columna.Resumen)
            totales.addSummary(campo, *columna.Resumen, rect, negrita, columna.TextAling);
    }

    plantilla.setParameter(1, Criterio);
    // With Empresa_Codigo 3 this reads "Empresa: 3 - " followed by the company name.
    plantilla.setParameter(2, QStringLiteral("Empresa: %1 - %2").arg(Empresa_Codigo).arg(Empresa_Nombre));

    if (plantilla.orientation() == PageOrientation::Landscape) {
        // These formulas are moved so their right edge stays 200 twips inside the wider page. With
        // a width of 15000 and a formula 1800 wide, the left edge goes to 13000.
        for (const QString &nombre : {QStringLiteral("forFecha"), QStringLiteral("forPagina")}) {
            ReportObject &formula = plantilla.requireObject(nombre);
            formula.geometry.moveLeft(anchoPagina - formula.geometry.width() - 200);
        }
    }
    ReportObject &recuadro = plantilla.requireObject(QStringLiteral("Box1"));
    recuadro.geometry.setLeft(0);
    recuadro.geometry.setWidth(anchoPagina);
    ReportObject &titulo = plantilla.requireObject(QStringLiteral("txtTitulo"));
    titulo.geometry.setWidth(anchoPagina);
    titulo.text = Titulo;

    // The rows are copied into a shared source, so the template keeps them after listado is gone.
    plantilla.setData(std::make_shared<RowDataSource>(listado.datos()));
}
