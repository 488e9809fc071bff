#pragma once

#include "printing/ListadoRejilla.h"

#include <QByteArray>
#include <QString>

// A list written for a spreadsheet: CSV (comma-separated, quoted where needed, CRLF lines, UTF-8
// with a byte-order mark so that spreadsheets read the accents) or an XLSX workbook whose
// numbers, amounts and dates stay numbers and dates. Texts go in as texts, never as formulas.
class ExportacionRejilla
{
public:
    explicit ExportacionRejilla(const ListadoRejilla &listado);

    QByteArray csv() const;
    // False, with the reason in ultimoError(), when the file cannot be written, and then a file
    // that was there is left as it was: it is only replaced, in one step, by a complete new one. A
    // text that a workbook cell cannot hold whole fails the XLSX rather than go in cut or empty.
    bool guardarCsv(const QString &fichero);
    bool guardarXlsx(const QString &fichero);
    QString ultimoError() const { return m_ultimoError; }

private:
    bool escribirXlsx(const QString &fichero);
    bool guardar(const QString &fichero, const QByteArray &contenido);

    const ListadoRejilla &m_listado;
    QString m_ultimoError;
};
