#include "printing/ExportacionRejilla.h"

#include "platform/types/Currency.h"
#include "printing/TextoValor.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace {

QString campoCsv(const QString &texto)
{
    static const QString especiales = QStringLiteral(",\"\r\n");
    for (QChar c : texto) {
        if (especiales.contains(c)) {
            QString entrecomillado = texto;
            entrecomillado.replace(u'"', QStringLiteral("\"\""));
            return u'"' + entrecomillado + u'"';
        }
    }
    return texto;
}

// A text a spreadsheet would run as a formula gets a leading apostrophe, which spreadsheets show
// as text and do not print; amounts and dates keep their sign.
QString sinFormula(const QVariant &valor, const QString &texto)
{
    static const QString inicios = QStringLiteral("=+-@\t\r");
    const bool esTexto = valor.typeId() == QMetaType::QString;
    return esTexto && !texto.isEmpty() && inicios.contains(texto.front()) ? u'\'' + texto : texto;
}

QByteArray lineaCsv(const QStringList &campos)
{
    QStringList escritos;
    for (const QString &campo : campos)
        escritos << campoCsv(campo);
    return escritos.join(u',').toUtf8() + "\r\n";
}

}

ExportacionRejilla::ExportacionRejilla(const ListadoRejilla &listado)
    : m_listado(listado)
{
}

QByteArray ExportacionRejilla::csv() const
{
    QByteArray texto("\xEF\xBB\xBF");
    texto += lineaCsv(m_listado.titulos());
    const RowDataSource &datos = m_listado.datos();
    for (int fila = 0; fila < datos.rowCount(); ++fila) {
        QStringList campos;
        for (const ColumnaListado &columna : m_listado.columnas()) {
            const QVariant valor = datos.value(fila, columna.campo);
            campos << sinFormula(valor, textoValor(valor));
        }
        texto += lineaCsv(campos);
    }
    return texto;
}

bool ExportacionRejilla::guardarCsv(const QString &fichero)
{
    QSaveFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(csv()) < 0 || !salida.commit()) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, salida.errorString());
        return false;
    }
    return true;
}

bool ExportacionRejilla::guardarXlsx(const QString &fichero)
{
    // The workbook is written beside the target and moved over it only when complete.
    QTemporaryFile temporal(QFileInfo(fichero).absolutePath() + QStringLiteral("/.exportacion-XXXXXX.xlsx"));
    if (!temporal.open()) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, temporal.errorString());
        return false;
    }
    temporal.close();
    if (!escribirXlsx(temporal.fileName()))
        return false;
    QFile::remove(fichero);
    if (!temporal.rename(fichero)) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, temporal.errorString());
        return false;
    }
    temporal.setAutoRemove(false);
    return true;
}

bool ExportacionRejilla::escribirXlsx(const QString &fichero)
{
    lxw_workbook *libro = workbook_new(QFile::encodeName(fichero).constData());
    if (!libro) {
        m_ultimoError = QStringLiteral("No se pudo crear el libro %1.").arg(fichero);
        return false;
    }
    lxw_worksheet *hoja = workbook_add_worksheet(libro, "Listado");
    lxw_format *negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format *importe = workbook_add_format(libro);
    format_set_num_format(importe, "#,##0.00");
    lxw_format *fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");

    const QStringList titulos = m_listado.titulos();
    for (int columna = 0; columna < titulos.size(); ++columna)
        worksheet_write_string(hoja, 0, lxw_col_t(columna), titulos[columna].toUtf8().constData(), negrita);

    const RowDataSource &datos = m_listado.datos();
    for (int fila = 0; fila < datos.rowCount(); ++fila) {
        const auto celdaFila = lxw_row_t(fila + 1);
        for (int columna = 0; columna < m_listado.columnas().size(); ++columna) {
            const QVariant valor = datos.value(fila, m_listado.columnas()[columna].campo);
            const auto celdaColumna = lxw_col_t(columna);
            if (valor.isNull())
                continue;
            if (valor.metaType() == QMetaType::fromType<Currency>()) {
                worksheet_write_number(hoja, celdaFila, celdaColumna, valor.value<Currency>().toDouble(), importe);
            } else if (valor.typeId() == QMetaType::QDate) {
                const QDate dia = valor.toDate();
                lxw_datetime momento{dia.year(), dia.month(), dia.day(), 0, 0, 0};
                worksheet_write_datetime(hoja, celdaFila, celdaColumna, &momento, fecha);
            } else if (valor.typeId() == QMetaType::Bool) {
                worksheet_write_boolean(hoja, celdaFila, celdaColumna, valor.toBool(), nullptr);
            } else if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong
                       || valor.typeId() == QMetaType::Double) {
                worksheet_write_number(hoja, celdaFila, celdaColumna, valor.toDouble(), nullptr);
            } else {
                worksheet_write_string(hoja, celdaFila, celdaColumna, textoValor(valor).toUtf8().constData(), nullptr);
            }
        }
    }

    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR) {
        m_ultimoError = QStringLiteral("No se pudo guardar el libro %1: %2")
                            .arg(fichero, QString::fromUtf8(lxw_strerror(error)));
        return false;
    }
    return true;
}
