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

// What a workbook cell holds; the library refuses a longer text.
constexpr int CaracteresPorCelda = 32767;

struct Formatos
{
    lxw_format *importe;
    lxw_format *fecha;
};

// Amounts, numbers and dates stay numbers and dates; everything else goes as text.
lxw_error escribirCelda(lxw_worksheet *hoja, lxw_row_t fila, lxw_col_t columna, const QVariant &valor, const Formatos &formatos)
{
    if (valor.isNull())
        return LXW_NO_ERROR;
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return worksheet_write_number(hoja, fila, columna, valor.value<Currency>().toDouble(), formatos.importe);
    switch (valor.typeId()) {
    case QMetaType::QDate: {
        const QDate dia = valor.toDate();
        lxw_datetime momento{dia.year(), dia.month(), dia.day(), 0, 0, 0};
        return worksheet_write_datetime(hoja, fila, columna, &momento, formatos.fecha);
    }
    case QMetaType::Bool:
        return worksheet_write_boolean(hoja, fila, columna, valor.toBool(), nullptr);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return worksheet_write_number(hoja, fila, columna, valor.toDouble(), nullptr);
    default:
        return worksheet_write_string(hoja, fila, columna, textoValor(valor).toUtf8().constData(), nullptr);
    }
}

// filaHoja counts as the spreadsheet shows it, the titles being row 1.
QString errorCelda(lxw_error error, int filaHoja, const QString &columna)
{
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return QStringLiteral("El texto de la fila %1, columna «%2», pasa de los %3 caracteres que admite una celda del libro; "
                              "expórtelo como CSV.")
            .arg(filaHoja)
            .arg(columna)
            .arg(CaracteresPorCelda);
    return QStringLiteral("No se pudo escribir en el libro la fila %1, columna «%2».").arg(filaHoja).arg(columna);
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
    return guardar(fichero, csv());
}

bool ExportacionRejilla::guardarXlsx(const QString &fichero)
{
    // The library writes a workbook only by name: it is built in a file of its own and then goes
    // to its place as the CSV does.
    QTemporaryFile libro(QDir::temp().filePath(QStringLiteral("zelvorin-exportacion-XXXXXX.xlsx")));
    if (!libro.open()) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, libro.errorString());
        return false;
    }
    if (!escribirXlsx(libro.fileName()))
        return false;
    // Read by name: the library may have put a new file under it.
    QFile escrito(libro.fileName());
    if (!escrito.open(QIODevice::ReadOnly)) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, escrito.errorString());
        return false;
    }
    return guardar(fichero, escrito.readAll());
}

bool ExportacionRejilla::guardar(const QString &fichero, const QByteArray &contenido)
{
    // QSaveFile writes beside the target and renames over it in one step, so the target is always
    // the old file or the whole new one, whatever fails on the way.
    QSaveFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(contenido) < 0 || !salida.commit()) {
        m_ultimoError = QStringLiteral("No se pudo guardar el fichero %1: %2").arg(fichero, salida.errorString());
        return false;
    }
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
    const Formatos formatos{importe, fecha};
    for (int fila = 0; fila < datos.rowCount(); ++fila) {
        for (int columna = 0; columna < m_listado.columnas().size(); ++columna) {
            const QVariant valor = datos.value(fila, m_listado.columnas()[columna].campo);
            const lxw_error error = escribirCelda(hoja, lxw_row_t(fila + 1), lxw_col_t(columna), valor, formatos);
            if (error != LXW_NO_ERROR) {
                // A cell left out would be a silent loss: nothing is saved.
                m_ultimoError = errorCelda(error, fila + 2, titulos.value(columna));
                workbook_close(libro);
                return false;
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
