#pragma once

#include "printing/ReportError.h"
#include "printing/RowDataSource.h"
#include "sales/documento/ClaveVenta.h"

#include <memory>

class clsEmpresa;
class Connection;

// What a printed sales document shows, read from the stored document with four bound statements:
// the company, the header with its customer, payment form and series, the lines and the taxes per
// rate. Every value comes as it is stored (amounts as Currency, dates as QDate), long texts cut.
//
// `lineas` holds one row per line, each with the header's fields too, so that page headers and
// the report footer print them; `ajustes`, when the header took or added anything, the lines' sum
// and then each discount, the financial expenses and the eco fees that lead from it to the base;
// `impuestos` one row per tax rate; `vencimientos` one row per instalment of the payment form's
// terms, on the customer's payment days (VencimientosFactura). Observations and descriptions come
// as paper shows them: cut to TextoImpreso's length, and only that much is read.
// The recipient is the customer's fiscal record, except for a customer whose data is typed per
// document (sale type 0), whose invoice names the document's own name, tax number and address.
struct DatosImpresionVenta
{
    std::shared_ptr<RowDataSource> lineas;
    std::shared_ptr<RowDataSource> ajustes;
    std::shared_ptr<RowDataSource> impuestos;
    std::shared_ptr<RowDataSource> vencimientos;
    int copiasCliente = 1;   // copies the customer takes of this kind of document

    // Only the lines pending delivery for the pending-delivery note. Throws ImpresionRechazada
    // when the document is not stored, DatabaseError when a statement fails.
    static DatosImpresionVenta Leer(const Connection &conexion, const clsEmpresa &empresa, const ClaveVenta &clave,
                                    bool soloPendientes = false);

    // The legal wording a document under that regime and tax carries; empty when taxed normally.
    static QString MencionLegal(int regimen, int modeloImpuesto, int causaExenta, int inversionSujetoPasivo);
};
