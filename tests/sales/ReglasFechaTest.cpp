/*
 * Drives ReglasFecha, the document date validator, through a table of dates against a real schema
 * on both database engines. Fiscal years are seeded per company and the clock is fixed, so "today"
 * and the allowed day window give the same answer on every run. Each case builds a fresh validator
 * for company 1 and checks three things: acceptance, the message and title on refusal, and the
 * rewritten text on success.
 */
#include "support/TestDatabase.h"
#include "sales/cabecera/ReglasFecha.h"
#include "sales/documento/TiposDocumento.h"
#include "platform/services/ManualClock.h"

namespace {

// Today is 13/12/2026; 2026 is open, 2025 closed, 2024 has no fiscal year.
class ReglasFechaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Cerrado -1 marks 2025 as closed. 2024 exists only for company 2, so for company 1 it
        // counts as not open. 2027 is open, which lets the year-change case reach the
        // original-date check.
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2026, 0), (1, 2025, -1), "
                                        "(1, 2027, 0), (2, 2024, 0)"));
    }

    // Pins "today" to 13/12/2026 so the future-date and minimum-date limits are fixed.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};

struct Caso
{
    const char *nombre;
    int tipoDoc;
    QString fecha;
    bool permitirFechaMayor;
    // Days back allowed for invoices. For example, 13/12/2026 minus 7 gives 06/12/2026, so 06/12
    // passes and 03/12 is refused.
    int diasMenos;
    std::optional<QDate> original;   // a stored document being changed
    QString mensaje;                 // empty: accepted
    QString titulo;
    QString texto;                   // shown once accepted
};

TEST_P(ReglasFechaTest, TheDateRulesInTheirOrder)
{
    const QString atencion = QStringLiteral("¡ Atención !");
    const QString imposible = QStringLiteral("¡ Atención, imposible continuar !");
    // Each case expects only the first rule it breaks. A delivery note 10 days old is accepted,
    // while raw kind 7 gets the invoice minimum-date check. For a stored document, a date in
    // another year is refused against its original date. An accepted date on a stored document
    // keeps the text as typed, "1/12/2026", instead of being padded.
    const Caso casos[] = {
        {"not a date", TipoDoc::Factura, "31/02/2026", true, 7, {}, "Especifique un valor de fecha válido.", atencion, {}},
        {"blank mask", TipoDoc::AlbaranFacturable, "  /  /    ", true, 7, {}, "Especifique un valor de fecha válido.", atencion, {}},
        {"today, short form rewritten", TipoDoc::Factura, "13/12/2026", false, 7, {}, {}, {}, "13/12/2026"},
        {"d/M/yyyy rewritten", TipoDoc::AlbaranFacturable, "3/12/2026", false, 0, {}, {}, {}, "03/12/2026"},
        {"future refused", TipoDoc::AlbaranFacturable, "14/12/2026", false, 7, {}, "La fecha del documento no puede ser mayor a la fecha actual",
         atencion, {}},
        {"future allowed", TipoDoc::AlbaranFacturable, "14/12/2026", true, 7, {}, {}, {}, "14/12/2026"},
        {"10 days old on an invoice", TipoDoc::Factura, "03/12/2026", false, 7, {},
         "La fecha del documento no puede ser menor a 06/12/2026", atencion, {}},
        {"10 days old on a delivery note", TipoDoc::AlbaranFacturable, "03/12/2026", false, 7, {}, {}, {}, "03/12/2026"},
        {"kind 7 checked as an invoice", 7, "03/12/2026", false, 7, {}, "La fecha del documento no puede ser menor a 06/12/2026", atencion, {}},
        {"exactly the limit", TipoDoc::Factura, "06/12/2026", false, 7, {}, {}, {}, "06/12/2026"},
        {"closed year", TipoDoc::AlbaranFacturable, "20/06/2025", false, 0, {}, "El ejercicio 2025 está cerrado.", imposible, {}},
        {"year of another company", TipoDoc::Presupuesto, "20/06/2024", false, 0, {}, "El ejercicio 2024 no está abierto.", imposible, {}},
        {"stored document moved to another year", TipoDoc::AlbaranFacturable, "02/01/2027", true, 0, QDate(2026, 11, 30),
         "El ejercicio del documento no se corresponde con la fecha original (30/11/2026).", atencion, {}},
        {"stored document keeps its text", TipoDoc::AlbaranFacturable, "1/12/2026", false, 0, QDate(2026, 11, 30), {}, {}, "1/12/2026"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ReglasFecha reglas(db->main, 1, reloj, {caso.tipoDoc, caso.permitirFechaMayor, caso.diasMenos, caso.original});
        const ReglasFecha::Resultado resultado = reglas.validar(caso.fecha);
        // A case counts as accepted exactly when its expected message is empty.
        EXPECT_EQ(resultado.validacion.aceptada, caso.mensaje.isEmpty());
        EXPECT_EQ(resultado.validacion.mensaje, caso.mensaje);
        EXPECT_EQ(resultado.validacion.titulo, caso.titulo);
        // The rewritten text is only meaningful after acceptance, so refused cases skip this
        // check.
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(resultado.texto, caso.texto);
        }
    }
}

// Runs the whole table once for each database engine the macro sets up.
INSTANTIATE_ON_BOTH_ENGINES(ReglasFechaTest);

} // namespace
