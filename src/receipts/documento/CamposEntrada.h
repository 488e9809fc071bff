#pragma once

#include "platform/database/RecordFields.h"
#include "receipts/documento/DocumentoEntrada.h"

// The columns of a receipt's rows and the members they keep, written once for the working and the
// stored tables, which share their shape.
namespace CamposEntrada {

const QList<RecordField<DocumentoEntrada>> &Cabecera();
const QList<RecordField<LineaEntrada>> &Linea();
const QList<RecordField<AtipicoEntrada>> &Atipico();
const QList<RecordField<CambioPvpEntrada>> &CambioPvp();
const QList<RecordField<DiferenciaEntrada>> &Diferencia();
// The lot row of a line: lot, expiry, shade and calibre.
const QList<RecordField<LineaEntrada>> &Lote();

} // namespace CamposEntrada
