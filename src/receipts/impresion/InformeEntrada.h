#pragma once

#include "printing/ReportDocument.h"
#include "printing/ReportTemplate.h"
#include "receipts/documento/ClaveEntrada.h"

#include <QDate>

class clsEmpresa;
class Connection;
class EntradaEnCurso;
struct DatosImpresionEntrada;

// A goods receipt as printed pages, from the company's Rpt folder: a stored receipt in one of its
// formats, followed by the differences printout when any line has differences noted, and the
// preview of the receipt being typed. Errors come as ImpresionRechazada (a format this version
// lacks, a receipt that is not stored), ReportError (a missing template) or DatabaseError.
class InformeEntrada
{
public:
    static const QString PlantillaDiferencias;
    static const QString PlantillaPrevisualizar;

    // Where the company keeps a template: Ruta + /Rpt/ + the file.
    static QString RutaPlantilla(const clsEmpresa &empresa, const QString &plantilla);

    // The stored receipt in format `formato`, then its differences when it has any, rendered on that day.
    static ReportDocument Paginas(const Connection &conexion, const clsEmpresa &empresa, const ClaveEntrada &clave, int formato,
                                  QDate hoy);
    // The receipt being typed, from what the window holds (no rows are staged for it: the working
    // rows hold nothing more), rendered on its date. A receipt in a foreign currency is refused:
    // its preview's template is not in this version.
    static ReportDocument Previsualizar(const Connection &conexion, const clsEmpresa &empresa, const EntradaEnCurso &entrada);
    // The name a printed receipt goes by: "Entrada 1/2026/15" (warehouse, year and number).
    static QString Titulo(const ClaveEntrada &clave);
    // Gives a template the data of a receipt: its lines, and the rows of the subreports it has.
    static void Rellenar(ReportTemplate &plantilla, const DatosImpresionEntrada &datos);
};
