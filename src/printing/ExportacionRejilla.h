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
    // False, with the reason in ultimoError(), when the file cannot be written; a file that was
    // there is only replaced once the new one is complete.
    bool guardarCsv(const QString &fichero);
    bool guardarXlsx(const QString &fichero);
    QString ultimoError() const { return m_ultimoError; }

private:
    bool escribirXlsx(const QString &fichero);

    const ListadoRejilla &m_listado;
    QString m_ultimoError;
};
