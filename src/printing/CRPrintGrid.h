#pragma once

#include "platform/database/Bindings.h"
#include "platform/database/Connection.h"
#include "printing/ListadoRejilla.h"
#include "printing/PresentacionRejilla.h"
#include "printing/ReportTemplate.h"

#include <QPointer>
#include <optional>

class QAbstractItemModel;

// Prints any grid, or the rows of any query, as a list with no report designed for it: the
// template "Listado Dinamico" gets one header text, one field and optionally one total per
// column, sized to the page, plus the title, the criterion and the company line. The rows go
// to the report as the grid or the query holds them.
class CRPrintGrid
{
public:
    // A grid: its columns are described from the model's header, the first row's alignment and
    // the view's widths and hidden columns, under the keys "col0", "col1"...
    void setReportSource(const QAbstractItemModel *modelo, const PresentacionRejilla &presentacion = {});
    // A bound query; when no column is described, each of its fields becomes one. The fields
    // named in `importes` are read as amounts (the engines hand exact decimals over as text).
    void setSQLSource(const Connection &conexion, const QString &sql, const Bindings &valores = {},
                      const QStringList &importes = {});

    colColumnas &Columnas() { return m_columnas; }

    QString Titulo;
    QString Criterio;
    int Empresa_Codigo = 0;
    QString Empresa_Nombre;
    QString Empresa_Ruta;             // the company's folder; the template is in its Rpt/
    bool AjustarColumnas = false;     // stretch the columns to fill the page width
    int SeparadorCols = 200;          // twips between columns

    // The columns and rows to print or export; nullopt, with ultimoError(), when the query fails.
    std::optional<ListadoRejilla> Listado();
    // The company's template laid out with the list, ready to render; nullopt with ultimoError().
    std::optional<ReportTemplate> Preparar();
    // The same on a template already opened.
    std::optional<ReportTemplate> Preparar(ReportTemplate plantilla);
    QString ultimoError() const { return m_ultimoError; }

    QString rutaPlantilla() const;

private:
    void describirConsulta(const ReportDataSource &datos);
    void disponer(ReportTemplate &plantilla, const ListadoRejilla &listado) const;

    colColumnas m_columnas;
    QPointer<const QAbstractItemModel> m_modelo;
    Connection m_conexion;
    QString m_sql;
    Bindings m_valores;
    QStringList m_importes;
    QString m_ultimoError;
};
