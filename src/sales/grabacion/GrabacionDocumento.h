#pragma once

#include "platform/database/Connection.h"
#include "sales/documento/ClaveVenta.h"
#include "sales/documento/DocumentoVenta.h"
#include "sales/impuestos/RegimenImpuesto.h"

class Clock;

#include <QDate>
#include <QList>
#include <QString>

// The result codes of storing a sales document. Every code storing can answer is here, and
// GrabacionDocumento::Mensaje gives each its message: no code is ever answered without one.
namespace CodigoGrabacion {
inline constexpr int Correcto = 0;
inline constexpr int FechaNoCorrelativa = 2;
inline constexpr int SinCliente = 4;
inline constexpr int SinSerie = 5;
inline constexpr int SerieNoValida = 6;
inline constexpr int SinFormaPago = 7;
inline constexpr int SinAgente = 8;
inline constexpr int SinExistencias = 28;
inline constexpr int ImporteExternoDistinto = 29;
inline constexpr int SinDocumentoTrabajo = 30;
inline constexpr int TipoNoAlmacenable = 31;
inline constexpr int DocumentoNoExiste = 32;
inline constexpr int AlbaranFacturado = 33;
inline constexpr int EjercicioDistinto = 34;
inline constexpr int LoteAjeno = 35;
inline constexpr int ExistenciaExcedida = 36;
inline constexpr int ErrorBaseDatos = 99;
}

// What storing answered: a code with its message (empty only for success) and, on success, the
// key of the stored document.
struct ResultadoGrabacion
{
    int codigo = CodigoGrabacion::Correcto;
    QString mensaje;
    int ejercicio = 0;
    int serie = 0;
    int numero = 0;
    int tipoDoc = 0;
    QDate fecha;

    bool correcto() const { return codigo == CodigoGrabacion::Correcto; }
    ClaveVenta clave() const { return {ejercicio, serie, numero, tipoDoc}; }
};

// Stores a sales document in its kind's family of tables. The document's rows are taken from the
// user's working tables, which the store consumes; the header's key values, its tax regime, the
// taxes per rate and the stock movements come from the document handed over, whose lines are those
// rows. A credit is stored signed: its quantities and every amount negative.
//
// Everything happens in one transaction: the number, the header, its sub-tables, the taxes, the
// stock and the removal of the working rows are all written, or none is. Each table is written in
// one statement whatever the number of lines, and the stock of the articles and of their lots in
// one statement each, so a document costs the same few statements however long it is.
class GrabacionDocumento
{
public:
    // The rate of each tax type under the document's warehouse tax (RegimenDocumento::Porcentaje).
    using Porcentaje = RegimenImpuesto::Porcentaje;

    GrabacionDocumento(Connection conexion, int empresa, int usuario, const Clock &reloj);

    // Refuse (code 28) a document that leaves an article or a lot of the stock warehouse with less
    // than nothing ("Facturar_sStock" 0); by default stock may go below zero.
    void setRechazarSinExistencias(bool rechazar) { m_rechazarSinExistencias = rechazar; }

    // Stores the working document codigoTrabajo as a new document of documento's kind.
    ResultadoGrabacion GrabarNuevo(const DocumentoVenta &documento, qint64 codigoTrabajo, const Porcentaje &porcentaje) const;
    // Replaces the stored document clave by the working document codigoTrabajo: the old rows and
    // their stock go, the new ones come, under the same key. An invoiced delivery note, a date in
    // another year or out of order with its neighbours in the series is refused.
    ResultadoGrabacion GrabarCambios(const DocumentoVenta &documento, qint64 codigoTrabajo, const ClaveVenta &clave,
                                     const Porcentaje &porcentaje) const;

    // The message of a result code.
    static QString Mensaje(int codigo);
    // Every code storing may answer, success included.
    static QList<int> Codigos();

private:
    struct Movimientos;

    // The checks that need no database, then the one that does.
    int comprobar(const DocumentoVenta &documento, const Porcentaje &porcentaje) const;
    int comprobarSerie(int serie) const;
    // Runs escritura in one transaction, committed only when it leaves resultado correct.
    template <typename Escritura>
    ResultadoGrabacion grabar(const DocumentoVenta &documento, const Porcentaje &porcentaje, Escritura escritura) const;
    // Writes the document under clave inside the caller's transaction; a refusal found on the way
    // leaves its code in resultado for the caller to roll back.
    void escribir(const DocumentoVenta &documento, qint64 codigoTrabajo, const ClaveVenta &clave,
                  const Porcentaje &porcentaje, ResultadoGrabacion &resultado) const;
    // The stored document's rows and stock effects are undone; answers a refusal code or 0.
    int deshacer(const DocumentoVenta &documento, const ClaveVenta &clave, Movimientos &movimientos) const;
    int moverExistencias(const Movimientos &movimientos, QString &detalle) const;

    Connection m_conexion;
    int m_empresa;
    int m_usuario;
    const Clock &m_reloj;
    bool m_rechazarSinExistencias = false;
};
