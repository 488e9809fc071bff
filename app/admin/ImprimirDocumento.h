#pragma once

#include "sales/documento/ClaveVenta.h"

#include <QString>
#include <QTextStream>

#include <functional>

class Clock;
class CommandLine;
class Connection;

// zelvorin-admin imprimir: a stored sales document written as PDF without a window, for mailing
// and for tests. The file is written whole or not at all, and only as a new file or over a PDF
// this program wrote: the PDF is written beside the target under a temporary name and then takes
// the target's name without ever replacing what lies there, so a file that appears meanwhile is
// left as it is, and a symbolic link is never written through.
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
    // Gives the PDF written under the name temporal the target's; the exit code and, when it
    // does not, why in errores.
    int publicar(const QByteArray &temporal, QTextStream &errores) const;

    const Clock &m_reloj;
    int m_empresa = 1;
    ClaveVenta m_clave;
    QString m_fichero;
    std::function<void()> m_antesDePublicar;
};
