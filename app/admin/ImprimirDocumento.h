#pragma once

#include "admin/EscrituraPdf.h"
#include "receipts/documento/ClaveEntrada.h"
#include "sales/documento/ClaveVenta.h"

#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>

class Clock;
class CommandLine;
class Connection;

// zelvorin-admin imprimir: a stored sales document, or a stored goods receipt in one of its
// formats, written as PDF without a window, for mailing and for tests. The file is written as
// EscrituraPdf writes it: whole or not at all, and never over what is not a PDF of ours.
class ImprimirDocumento
{
public:
    explicit ImprimirDocumento(const Clock &reloj);

    // Reads the options; answers why they cannot be used, or an empty text.
    QString Leer(const CommandLine &linea);
    // Writes the document read from `conexion`; answers the exit code.
    int Escribir(const Connection &conexion, QTextStream &salida, QTextStream &errores) const;

    // For tests: runs once the PDF is written under its temporary name, just before it takes the
    // target's, where another program could put a file of its own.
    void AntesDePublicar(std::function<void()> paso) { m_antesDePublicar = std::move(paso); }

private:
    QString leerVenta(const CommandLine &linea);
    QString leerEntrada(const CommandLine &linea);

    const Clock &m_reloj;
    int m_empresa = 1;
    ClaveVenta m_clave;
    std::optional<ClaveEntrada> m_entrada;
    std::optional<int> m_formato;   // the company's own when not given
    QString m_fichero;
    std::function<void()> m_antesDePublicar;
};
