#pragma once

#include "platform/database/Connection.h"
#include "sales/DocumentoVenta.h"
#include "sales/RegimenImpuesto.h"

class Clock;

#include <QDate>
#include <QString>

// The result codes of storing a sales document, the one table that names them.
namespace CodigoGrabacion {
inline constexpr int Correcto = 0;
inline constexpr int FechaNoCorrelativa = 2;
inline constexpr int SinCliente = 4;
inline constexpr int SinSerie = 5;
inline constexpr int SerieNoValida = 6;
inline constexpr int SinFormaPago = 7;
inline constexpr int SinDocumentoTrabajo = 30;
inline constexpr int TipoNoAlmacenable = 31;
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
};

// Stores a sales document in its kind's family of tables. The document's rows are taken from the
// user's working tables, which the store consumes; the header's key values, the taxes per rate and
// the stock movements come from the document handed over, whose lines are those rows.
//
// Everything happens in one transaction: the number, the header, its sub-tables, the taxes, the
// stock and the removal of the working rows are all written, or none is.
class GrabacionDocumento
{
public:
    struct Impuestos
    {
        int regimen = RegimenImpuesto::ConImpuesto;
        int impuestoAlmacen = RegimenImpuesto::AlmacenIgic;
        RegimenImpuesto::Porcentaje porcentaje;
    };

    GrabacionDocumento(Connection conexion, int empresa, int usuario, const Clock &reloj);

    // Stores the working document codigoTrabajo as a new document of documento's kind.
    ResultadoGrabacion GrabarNuevo(const DocumentoVenta &documento, qint64 codigoTrabajo, const Impuestos &impuestos) const;

    // The message of a result code.
    static QString Mensaje(int codigo);

private:
    int comprobar(const DocumentoVenta &documento) const;
    // Writes everything inside the caller's transaction; a refusal found on the way leaves its code
    // in resultado for the caller to roll back.
    void escribir(const DocumentoVenta &documento, qint64 codigoTrabajo, const Impuestos &impuestos,
                  ResultadoGrabacion &resultado) const;
    void moverExistencias(const DocumentoVenta &documento) const;

    Connection m_conexion;
    int m_empresa;
    int m_usuario;
    const Clock &m_reloj;
};
