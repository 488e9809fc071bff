/*
 * Reads an XML file from outside into memory and checks it before anything parses it. Leer refuses
 * anything but a regular file within the size limit. Comprobar runs over every token to test
 * well-formedness and nesting depth. TextoValor reads the text of one leaf element. Leer and
 * Comprobar share the size message, and the helpers turn the reader's and the file's error kinds
 * into Spanish messages, with the line and column where a position applies.
 */
#include "components/utilities/FicheroXml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

constexpr qint64 Megabyte = 1024 * 1024;

QString posicion(const QXmlStreamReader &xml)
{
    return QStringLiteral(" (línea %1, columna %2)").arg(xml.lineNumber()).arg(xml.columnNumber());
}

QString mensajeXml(const QXmlStreamReader &xml)
{
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("El fichero está vacío o termina antes de cerrar sus elementos") + posicion(xml);
    case QXmlStreamReader::NotWellFormedError:
        return QStringLiteral("El fichero no es XML bien formado o tiene caracteres que no son de su codificación") + posicion(xml);
    default:
        return QStringLiteral("El fichero no es un documento XML válido") + posicion(xml);
    }
}

QString mensajeTamano(qint64 tamanoMaximo)
{
    return QStringLiteral("El fichero ocupa más de %1 MB: no es un documento.").arg(tamanoMaximo / Megabyte);
}

// Why a file could not be opened or read, by the kind of failure.
QString mensajeFichero(const QString &ruta, QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("No tiene permiso para leer el fichero %1.").arg(ruta);
    case QFileDevice::ReadError:
        return QStringLiteral("No se ha podido leer el fichero %1.").arg(ruta);
    case QFileDevice::ResourceError:
        return QStringLiteral("No hay recursos para leer el fichero %1.").arg(ruta);
    default:
        return QStringLiteral("No se puede abrir el fichero %1.").arg(ruta);
    }
}

} // namespace

std::optional<QByteArray> FicheroXml::Leer(const QString &ruta, qint64 tamanoMaximo, QString &error)
{
    // Only a regular file is opened: a pipe would wait for a writer, a device never ends.
    const QFileInfo info(ruta);
    // The tests run in order, so only the first problem is reported. error must come in empty: any
    // text already in it makes the call fail at the check below.
    if (!info.exists())
        error = info.isSymLink() ? QStringLiteral("El fichero %1 es un enlace a algo que no existe.").arg(ruta)
                                 : QStringLiteral("El fichero %1 no existe.").arg(ruta);
    else if (info.isDir())
        error = QStringLiteral("%1 es una carpeta, no un fichero.").arg(ruta);
    else if (!info.isFile())
        error = QStringLiteral("%1 no es un fichero normal (es un dispositivo, una tubería o un socket).").arg(ruta);
    else if (info.size() > tamanoMaximo)
        error = mensajeTamano(tamanoMaximo);
    if (!error.isEmpty())
        return std::nullopt;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = mensajeFichero(ruta, fichero.error());
        return std::nullopt;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    const QByteArray contenido = fichero.read(tamanoMaximo + 1);
    if (fichero.error() != QFileDevice::NoError) {
        error = mensajeFichero(ruta, fichero.error());
        return std::nullopt;
    }
    // The content may hold tamanoMaximo + 1 bytes when the file grew; Comprobar's size test then
    // turns that into the size refusal.
    return contenido;
}

std::optional<QString> FicheroXml::Comprobar(const QByteArray &contenido, qint64 tamanoMaximo, int profundidadMaxima)
{
    if (contenido.size() > tamanoMaximo)
        return mensajeTamano(tamanoMaximo);
    // The whole file once: reading token by token keeps the stack flat however deep the file is nested.
    QXmlStreamReader xml(contenido);
    int profundidad = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The depth is raised before the comparison. With a maximum of 2, <a><b><c> is refused on
        // the third start tag, at the position of <c>.
        if (token == QXmlStreamReader::StartElement && ++profundidad > profundidadMaxima)
            return QStringLiteral("El fichero anida más de %1 elementos unos dentro de otros").arg(profundidadMaxima) + posicion(xml);
        if (token == QXmlStreamReader::EndElement)
            --profundidad;
    }
    // atEnd also turns true when the reader meets an error, so the error is looked at only after
    // the loop. Empty content ends as a premature end, which gets the empty-file message.
    if (xml.hasError())
        return mensajeXml(xml);
    return std::nullopt;
}

std::optional<QString> FicheroXml::TextoValor(QXmlStreamReader &xml, QString &error)
{
    const QString elemento = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            // Text split into several Characters tokens, for instance by CDATA sections, is joined
            // into one value.
            texto += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            error = QStringLiteral("El elemento %1 no puede contener otros elementos.").arg(elemento);
            return std::nullopt;
        case QXmlStreamReader::EndElement:
            return texto;
        default:
            break;
        }
    }
    // Reaching the end without the element's end tag returns the text gathered so far; error is
    // not set, and the reader keeps its own error state.
    return texto;
}
