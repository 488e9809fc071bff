#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QXmlStreamReader;

// An XML file received from outside, read before anything is taken from it: only a regular file
// no larger than its kind allows, well-formed and not nested deeper than its kind is. Every refusal
// is said in Spanish, naming the file or the place in it.
class FicheroXml
{
public:
    // The file's bytes; std::nullopt with the reason in error when it is not a regular file, cannot
    // be read or is larger than tamanoMaximo.
    static std::optional<QByteArray> Leer(const QString &ruta, qint64 tamanoMaximo, QString &error);
    // Why the content is no file of its kind: larger than tamanoMaximo, not well-formed, or nested
    // deeper than profundidadMaxima; nothing when it may be read.
    static std::optional<QString> Comprobar(const QByteArray &contenido, qint64 tamanoMaximo, int profundidadMaxima);
    // The text of the value element the reader stands on, the reader left on its end; std::nullopt
    // with the reason in error when it holds another element, which is refused rather than read
    // into the value.
    static std::optional<QString> TextoValor(QXmlStreamReader &xml, QString &error);
};
