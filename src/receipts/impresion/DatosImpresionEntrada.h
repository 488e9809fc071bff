#pragma once

#include "printing/RowDataSource.h"
#include "receipts/cabecera/AlmacenEntrada.h"
#include "receipts/cabecera/ProveedorEntrada.h"
#include "receipts/costes/TablaImpuestosEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <memory>

class clsEmpresa;
class Connection;

// What a printed receipt shows: a stored receipt read with a fixed number of bound statements
// whatever its number of lines, or the receipt being typed as the window holds it (its working
// rows hold nothing more), so that the preview needs no rows of its own.
//
// `lineas` holds one row per line, each with the header's fields too (the company, the heading,
// the totals), so that page headers and the report footer print them; `impuestos` one row per tax
// type; `series` one row per serial, by Num_Linea; `diferencias` one row per difference noted on
// a line, with the header's fields, for the differences printout.
struct DatosImpresionEntrada
{
    // A tariff shown as a column of prices.
    struct Tarifa
    {
        int codigo = 0;
        QString nombre;
        QHash<int, Currency> precios;   // by article; an article without a price has none
    };
    // The columns of tariffs a format shows: the warehouse's first ones.
    static constexpr int ColumnasTarifa = 3;

    std::shared_ptr<RowDataSource> lineas;
    std::shared_ptr<RowDataSource> impuestos;
    std::shared_ptr<RowDataSource> series;
    std::shared_ptr<RowDataSource> diferencias;

    // Throws ImpresionRechazada when the receipt is not stored, DatabaseError when a statement
    // fails. With tarifas, one statement more reads the warehouse's first tariffs and their prices.
    static DatosImpresionEntrada Leer(const Connection &conexion, const clsEmpresa &empresa, const ClaveEntrada &clave,
                                      bool tarifas = false);
    // The receipt being typed, costed: only the company is read.
    static DatosImpresionEntrada DeDocumento(const Connection &conexion, const clsEmpresa &empresa, const DocumentoEntrada &documento,
                                             int regimen, const DatosAlmacenEntrada &almacen, const DatosProveedorEntrada &proveedor,
                                             const TablaImpuestosEntrada &impuestos);

    // The line that heads every page: "Almacén: 1 - Las Palmas  Proveedor: 7 - … Fecha: 10-12-2026  Documento: F-77".
    static QString Encabezado(const DatosAlmacenEntrada &almacen, const DatosProveedorEntrada &proveedor, const QDate &fecha,
                              const QString &documento);

private:
    static DatosImpresionEntrada componer(const Connection &conexion, const clsEmpresa &empresa, const DocumentoEntrada &documento,
                                          int regimen, const DatosAlmacenEntrada &almacen, const DatosProveedorEntrada &proveedor,
                                          const TablaImpuestosEntrada &impuestos, const QList<Tarifa> &tarifas);
};
