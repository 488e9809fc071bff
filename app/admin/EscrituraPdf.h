#pragma once

#include "printing/ReportDocument.h"

#include <QString>
#include <QTextStream>

#include <functional>

// Rendered pages written as a PDF file whole or not at all, and only as a new file or over a PDF
// this program wrote: the PDF is written beside the target under a temporary name and then takes
// the target's name without ever replacing what lies there, so a file that appears meanwhile is
// left as it is, and a symbolic link is never written through.
class EscrituraPdf
{
public:
    // Why fichero cannot be written, before anything is done, or an empty text.
    static QString Comprobar(const QString &fichero);

    explicit EscrituraPdf(QString fichero) : m_fichero(std::move(fichero)) {}

    // Writes the pages under the title given; answers the exit code and, when it does not write,
    // why in errores. Throws ReportError when the file cannot be written.
    int Escribir(const ReportDocument &paginas, const QString &titulo, QTextStream &errores) const;

    // For tests: runs once the PDF is written under its temporary name, just before it takes the
    // target's, where another program could put a file of its own.
    void AntesDePublicar(std::function<void()> paso) { m_antesDePublicar = std::move(paso); }

private:
    // Gives the PDF written under the name temporal the target's; the exit code and, when it
    // does not, why in errores.
    int publicar(const QByteArray &temporal, QTextStream &errores) const;

    QString m_fichero;
    std::function<void()> m_antesDePublicar;
};
