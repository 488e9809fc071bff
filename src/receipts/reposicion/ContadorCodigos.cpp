/*
 * Builds and hands out the codes of records exchanged with the central warehouse, laid out as
 * described on ContadorCodigos. Siguiente checks that the warehouse and the date's year fit two
 * digits each and works out the first and last code of the range for them. It then either reserves
 * a code through an upsert on the counter table or only reads the stored last code. Every refusal
 * is thrown as DatabaseError for the caller to show.
 */
#include "receipts/reposicion/ContadorCodigos.h"

#include "platform/database/DatabaseError.h"

namespace {

// The year and the warehouse take two digits each in front of the sequence.
constexpr int PrimerAnio = 2000;
constexpr int UltimoAnio = 2099;
constexpr int UltimoAlmacen = 99;
constexpr int Centena = 100;

// Ten to the power cifras, by repeated multiplication; 0 digits give 1.
qint64 potenciaDeDiez(int cifras)
{
    qint64 potencia = 1;
    for (int i = 0; i < cifras; ++i)
        potencia *= 10;
    return potencia;
}

} // namespace

ContadorCodigos::ContadorCodigos(Connection conexion, QString tabla, int cifras, Rango rango)
    : m_conexion(std::move(conexion)), m_tabla(std::move(tabla)), m_secuencias(potenciaDeDiez(cifras)), m_rango(rango)
{
}

qint64 ContadorCodigos::Siguiente(int empresa, const QDate &fecha, int almacen, bool reservar) const
{
    if (almacen < 0 || almacen > UltimoAlmacen)
        throw DatabaseError(QStringLiteral("El almacén %1 no puede dar códigos: el código lleva el almacén en dos cifras, del 0 al %2.")
                                .arg(almacen)
                                .arg(UltimoAlmacen));
    // The year is checked after the warehouse, so a bad warehouse is reported first even when the
    // date is also out of range.
    if (!fecha.isValid() || fecha.year() < PrimerAnio || fecha.year() > UltimoAnio)
        throw DatabaseError(QStringLiteral("La fecha %1 no puede dar códigos: el código lleva el año en dos cifras, del %2 al %3.")
                                .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")))
                                .arg(PrimerAnio)
                                .arg(UltimoAnio));

    // For 2024, warehouse 7 and four digits (m_secuencias 10000) the prefix is (24 * 100 + 7) *
    // 10000 = 24070000. With the range 0 to 7999 the first code is 24070001 and the last 24077999.
    const qint64 prefijo = (qint64(fecha.year() % Centena) * Centena + almacen) * m_secuencias;
    const qint64 primero = prefijo + m_rango.desde + 1;
    const qint64 ultimo = prefijo + m_rango.hasta;
    // The counter row is keyed by the full year, not its two digits.
    const QVariantList clave{empresa, fecha.year(), almacen};

    QVariant codigo;
    if (reservar) {
        // A new counter starts at the first code; a stored one rises by one unless it has reached
        // the last, and then answers nothing.
        codigo = m_conexion.scalar(m_conexion.dialect().upsert({.table = m_tabla,
                                                                .columns = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen", "Codigo"},
                                                                .key = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"},
                                                                .increment = {"Codigo"},
                                                                .limitAdded = true,
                                                                .returning = {"Codigo"}}),
                                   QVariantList(clave) << primero << ultimo);
    } else {
        // Only reads: with no counter row the first code comes next, otherwise the stored code
        // plus one. Past ultimo, codigo stays null and the refusal below is thrown.
        const QVariant dado = m_conexion.scalar(
            QStringLiteral("SELECT Codigo FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ?").arg(m_tabla), clave);
        const qint64 siguiente = dado.isNull() ? primero : dado.toLongLong() + 1;
        if (siguiente <= ultimo)
            codigo = siguiente;
    }
    if (codigo.isNull())
        throw DatabaseError(QStringLiteral("Se han agotado los códigos del almacén %1 en %2: el último es %3.")
                                .arg(almacen)
                                .arg(fecha.year())
                                .arg(ultimo));
    return codigo.toLongLong();
}
