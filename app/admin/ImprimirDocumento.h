#pragma once

#include "sales/documento/ClaveVenta.h"

#include <QString>
#include <QTextStream>

class Clock;
class CommandLine;
class Connection;

// zelvorin-admin imprimir: a stored sales document written as PDF without a window, for mailing
// and for tests. The file is written whole or not at all, and only over a PDF this program wrote.
class ImprimirDocumento
{
public:
    explicit ImprimirDocumento(const Clock &reloj);

    // Reads the options; answers why they cannot be used, or an empty text.
    QString Leer(const CommandLine &linea);
    // Writes the document read from `conexion`; answers the exit code.
    int Escribir(const Connection &conexion, QTextStream &salida, QTextStream &errores) const;

private:
    const Clock &m_reloj;
    int m_empresa = 1;
    ClaveVenta m_clave;
    QString m_fichero;
};
