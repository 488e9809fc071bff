#pragma once

#include "invoicing/CriteriosFacturacion.h"
#include "platform/database/Connection.h"

#include <QTextStream>

#include <optional>

class Clock;
class CommandLine;

// `facturar`: batch invoicing without a window, for nightly runs and benchmarks. The same
// selection and generation as the window's, printing off; one line per invoice (or the count of
// what would be invoiced) and a summary.
class FacturarAlbaranes
{
public:
    struct Opciones
    {
        CriteriosFacturacion criterios;
        int empresa = 0;   // 0: the first company
        bool contar = false;
    };

    // The options of the command line, or std::nullopt with the reason in problema.
    static std::optional<Opciones> Leer(const CommandLine &linea, QString &problema);

    FacturarAlbaranes(QTextStream &out, QTextStream &err, const Clock &reloj) : m_out(out), m_err(err), m_reloj(reloj) {}
    // 0 done; 1 the run stopped on an error; 2 refused before anything was written.
    int Ejecutar(const Connection &conexion, const Connection &contabilidad, Opciones opciones);

private:
    QTextStream &m_out;
    QTextStream &m_err;
    const Clock &m_reloj;
};
