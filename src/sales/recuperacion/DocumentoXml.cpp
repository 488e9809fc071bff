#include "sales/recuperacion/DocumentoXml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace {

// A value of the file that is not of its kind; the message names the element.
struct ValorIncorrecto
{
    QString mensaje;
};

QString mensajeValor(const QString &elemento, const QString &texto, const QString &clase)
{
    return QStringLiteral("El elemento %1 debe ser %2: \"%3\".").arg(elemento, clase, texto);
}

// Amounts are written with a decimal point or a decimal comma, without grouping; empty is 0.
Currency importe(const QString &elemento, const QString &texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return {};
    QString numero = limpio;
    if (!numero.contains(QLatin1Char('.')) && numero.count(QLatin1Char(',')) == 1)
        numero.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Currency> valor = Currency::parse(numero);
    if (!valor)
        throw ValorIncorrecto{mensajeValor(elemento, limpio, QStringLiteral("un importe"))};
    return *valor;
}

template <typename Entero>
Entero entero(const QString &elemento, const QString &texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong valor = limpio.toLongLong(&ok);
    if (!ok || valor < std::numeric_limits<Entero>::min() || valor > std::numeric_limits<Entero>::max())
        throw ValorIncorrecto{mensajeValor(elemento, limpio, QStringLiteral("un número entero"))};
    return Entero(valor);
}

// The kind of a header discount or expense: 0 percent, 1 amount (TipoImporte).
int tipoImporte(const QString &elemento, const QString &texto)
{
    const int tipo = entero<int>(elemento, texto);
    if (tipo != 0 && tipo != 1)
        throw ValorIncorrecto{mensajeValor(elemento, texto.trimmed(), QStringLiteral("0 (porcentaje) o 1 (importe)"))};
    return tipo;
}

// The text of the value element the reader stands on. A value holds text only: an element inside
// it is refused rather than read into the value.
QString textoValor(QXmlStreamReader &xml)
{
    const QString elemento = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            texto += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            throw ValorIncorrecto{QStringLiteral("El elemento %1 no puede contener otros elementos.").arg(elemento)};
        case QXmlStreamReader::EndElement:
            return texto;
        default:
            break;
        }
    }
    return texto;
}

// A value element of a part of the file with what its text sets.
template <typename Destino>
struct Campo
{
    QLatin1StringView nombre;
    void (*asignar)(Destino &, const QString &nombre, const QString &texto);
};

const Campo<DocumentoXml> CamposCabecera[] = {
    {QLatin1StringView("Serie"), [](DocumentoXml &d, const QString &n, const QString &t) { d.serie = entero<int>(n, t); }},
    {QLatin1StringView("Codigo"), [](DocumentoXml &d, const QString &n, const QString &t) { d.codigo = entero<qint64>(n, t); }},
    {QLatin1StringView("Dto1"), [](DocumentoXml &d, const QString &n, const QString &t) { d.dto1 = importe(n, t); }},
    {QLatin1StringView("Dto2"), [](DocumentoXml &d, const QString &n, const QString &t) { d.dto2 = importe(n, t); }},
    {QLatin1StringView("GDF"), [](DocumentoXml &d, const QString &n, const QString &t) { d.gdf = importe(n, t); }},
    {QLatin1StringView("TDto1"), [](DocumentoXml &d, const QString &n, const QString &t) { d.tDto1 = tipoImporte(n, t); }},
    {QLatin1StringView("TDto2"), [](DocumentoXml &d, const QString &n, const QString &t) { d.tDto2 = tipoImporte(n, t); }},
    {QLatin1StringView("TGDF"), [](DocumentoXml &d, const QString &n, const QString &t) { d.tGdf = tipoImporte(n, t); }},
    {QLatin1StringView("Observ"), [](DocumentoXml &d, const QString &, const QString &t) { d.observ = t; }},
    {QLatin1StringView("Observ2"), [](DocumentoXml &d, const QString &, const QString &t) { d.observ2 = t; }},
    {QLatin1StringView("ImpTotalExt"), [](DocumentoXml &d, const QString &n, const QString &t) { d.importeTotalExterno = importe(n, t); }},
};

const Campo<LineaXml> CamposLinea[] = {
    {QLatin1StringView("Cod_Articulo"), [](LineaXml &l, const QString &n, const QString &t) { l.codArticulo = entero<int>(n, t); }},
    {QLatin1StringView("Cod_Barras"), [](LineaXml &l, const QString &, const QString &t) { l.codBarras = t; }},
    {QLatin1StringView("Descripcion"), [](LineaXml &l, const QString &, const QString &t) { l.descripcion = t; }},
    {QLatin1StringView("Bultos"), [](LineaXml &l, const QString &n, const QString &t) { l.bultos = entero<int>(n, t); }},
    {QLatin1StringView("Unidades"), [](LineaXml &l, const QString &n, const QString &t) { l.unidades = importe(n, t); }},
    {QLatin1StringView("Peso"), [](LineaXml &l, const QString &n, const QString &t) { l.peso = importe(n, t); }},
    {QLatin1StringView("PvpBase"), [](LineaXml &l, const QString &n, const QString &t) { l.pvpBase = importe(n, t); }},
    {QLatin1StringView("Precio"), [](LineaXml &l, const QString &n, const QString &t) { l.precio = importe(n, t); }},
    {QLatin1StringView("Convenio"), [](LineaXml &l, const QString &, const QString &t) { l.convenio = t; }},
    {QLatin1StringView("PDescuento"), [](LineaXml &l, const QString &n, const QString &t) { l.pDescuento = importe(n, t); }},
    {QLatin1StringView("Costo"), [](LineaXml &l, const QString &n, const QString &t) { l.costo = importe(n, t); }},
};

// The value elements inside the element the reader stands on; elements not named are skipped.
template <typename Destino, std::size_t N>
void leerValores(QXmlStreamReader &xml, Destino &destino, const Campo<Destino> (&campos)[N])
{
    while (xml.readNextStartElement()) {
        const auto campo = std::find_if(std::begin(campos), std::end(campos),
                                        [&](const Campo<Destino> &c) { return xml.name() == c.nombre; });
        if (campo == std::end(campos)) {
            xml.skipCurrentElement();
            continue;
        }
        campo->asignar(destino, xml.name().toString(), textoValor(xml));
    }
}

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

// The whole file once, before anything is taken from it: well-formed and not too deep. Reading
// token by token keeps the stack flat however deep the file is nested.
std::optional<QString> comprobarEstructura(const QByteArray &contenido)
{
    QXmlStreamReader xml(contenido);
    int profundidad = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++profundidad > DocumentoXml::ProfundidadMaxima)
            return QStringLiteral("El fichero anida más de %1 elementos unos dentro de otros").arg(DocumentoXml::ProfundidadMaxima)
                   + posicion(xml);
        if (token == QXmlStreamReader::EndElement)
            --profundidad;
    }
    if (xml.hasError())
        return mensajeXml(xml);
    return std::nullopt;
}

QString mensajeTamano()
{
    return QStringLiteral("El fichero ocupa más de %1 MB: no es un documento.").arg(DocumentoXml::TamanoMaximo / (1024 * 1024));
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

QString DocumentoXml::Nombre() const
{
    return QStringLiteral("%1-%2").arg(serie, 3, 10, QLatin1Char('0')).arg(codigo);
}

std::optional<DocumentoXml> DocumentoXml::Leer(const QString &ruta, QString &error)
{
    // Only a regular file is opened: a pipe would wait for a writer, a device never ends.
    const QFileInfo info(ruta);
    if (!info.exists())
        error = info.isSymLink() ? QStringLiteral("El fichero %1 es un enlace a algo que no existe.").arg(ruta)
                                 : QStringLiteral("El fichero %1 no existe.").arg(ruta);
    else if (info.isDir())
        error = QStringLiteral("%1 es una carpeta, no un fichero.").arg(ruta);
    else if (!info.isFile())
        error = QStringLiteral("%1 no es un fichero normal (es un dispositivo, una tubería o un socket).").arg(ruta);
    else if (info.size() > TamanoMaximo)
        error = mensajeTamano();
    if (!error.isEmpty())
        return std::nullopt;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = mensajeFichero(ruta, fichero.error());
        return std::nullopt;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    const QByteArray contenido = fichero.read(TamanoMaximo + 1);
    if (fichero.error() != QFileDevice::NoError) {
        error = mensajeFichero(ruta, fichero.error());
        return std::nullopt;
    }
    return LeerTexto(contenido, error);
}

std::optional<DocumentoXml> DocumentoXml::LeerTexto(const QByteArray &contenido, QString &error)
{
    if (contenido.size() > TamanoMaximo) {
        error = mensajeTamano();
        return std::nullopt;
    }
    if (const std::optional<QString> estructura = comprobarEstructura(contenido)) {
        error = *estructura;
        return std::nullopt;
    }
    QXmlStreamReader xml(contenido);
    DocumentoXml documento;
    try {
        if (xml.readNextStartElement()) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("Cabecera")) {
                    leerValores(xml, documento, CamposCabecera);
                } else if (xml.name() == QLatin1String("Lineas")) {
                    while (xml.readNextStartElement()) {
                        LineaXml linea;
                        leerValores(xml, linea, CamposLinea);
                        documento.lineas << linea;
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    } catch (const ValorIncorrecto &valor) {
        error = valor.mensaje;
        return std::nullopt;
    }
    return documento;
}
