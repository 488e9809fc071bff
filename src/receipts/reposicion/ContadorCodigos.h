#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

// The codes of the records that stores exchange with the central warehouse: the two-digit year of
// the record's date, the warehouse in two digits and a sequence of a fixed number of digits
// (yyWWssss), counted per company, year and warehouse in a counter table that keeps the last code
// given. A code stays inside its warehouse's and year's range: past the range's end, or for a
// warehouse or a year the two digits cannot hold, it is refused rather than run into the codes of
// another warehouse or year.
class ContadorCodigos
{
public:
    // The part of the sequence a kind of record uses: its first code follows desde, its last is hasta.
    struct Rango
    {
        int desde = 0;
        int hasta = 0;
    };

    // tabla: the counter; cifras: the digits of the sequence.
    ContadorCodigos(Connection conexion, QString tabla, int cifras, Rango rango);

    // The next code for a record of empresa dated fecha in almacen. Reserving takes it in one
    // statement, which creates or raises the counter row under its lock; the caller's transaction
    // keeps the lock until it ends and a rollback gives the code back. Without reserving it only
    // says which code comes next and changes nothing. A refusal or a failure throws DatabaseError
    // with its message in Spanish.
    qint64 Siguiente(int empresa, const QDate &fecha, int almacen, bool reservar) const;

private:
    Connection m_conexion;
    QString m_tabla;
    qint64 m_secuencias;   // how many codes the sequence's digits hold: 10^cifras
    Rango m_rango;
};
