#include "sales/recuperacion/DocumentoXml.h"

#include <QFile>
#include <QXmlStreamReader>

#include <functional>
#include <limits>

namespace {

// A value of the file that is not of its kind; the message names the element.
struct ValorIncorrecto
{
    QString mensaje;
};

QString mensajeValor(const QString &elemento, const QString &texto, const char *clase)
{
    return QStringLiteral("El elemento %1 debe ser %2: \"%3\".").arg(elemento, QLatin1String(clase), texto);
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
        throw ValorIncorrecto{mensajeValor(elemento, limpio, "un importe")};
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
        throw ValorIncorrecto{mensajeValor(elemento, limpio, "un número entero")};
    return Entero(valor);
}

// The children of the element the reader stands on, each given with its name and its text; a
// child with children of its own is handed to conHijos (the lines of Lineas).
void recorrer(QXmlStreamReader &xml, const std::function<void(const QString &, const QString &)> &valor,
              const std::function<void()> &conHijos = {})
{
    while (xml.readNextStartElement()) {
        const QString nombre = xml.name().toString();
        if (conHijos) {
            conHijos();
            continue;
        }
        valor(nombre, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
}

void leerCabecera(QXmlStreamReader &xml, DocumentoXml &documento)
{
    recorrer(xml, [&](const QString &nombre, const QString &texto) {
        if (nombre == QLatin1String("Serie"))
            documento.serie = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("Codigo"))
            documento.codigo = entero<qint64>(nombre, texto);
        else if (nombre == QLatin1String("Dto1"))
            documento.dto1 = importe(nombre, texto);
        else if (nombre == QLatin1String("Dto2"))
            documento.dto2 = importe(nombre, texto);
        else if (nombre == QLatin1String("GDF"))
            documento.gdf = importe(nombre, texto);
        else if (nombre == QLatin1String("TDto1"))
            documento.tDto1 = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("TDto2"))
            documento.tDto2 = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("TGDF"))
            documento.tGdf = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("Observ"))
            documento.observ = texto;
        else if (nombre == QLatin1String("Observ2"))
            documento.observ2 = texto;
        else if (nombre == QLatin1String("ImpTotalExt"))
            documento.importeTotalExterno = importe(nombre, texto);
    });
}

LineaXml leerLinea(QXmlStreamReader &xml)
{
    LineaXml linea;
    recorrer(xml, [&](const QString &nombre, const QString &texto) {
        if (nombre == QLatin1String("Cod_Articulo"))
            linea.codArticulo = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("Cod_Barras"))
            linea.codBarras = texto;
        else if (nombre == QLatin1String("Descripcion"))
            linea.descripcion = texto;
        else if (nombre == QLatin1String("Bultos"))
            linea.bultos = entero<int>(nombre, texto);
        else if (nombre == QLatin1String("Unidades"))
            linea.unidades = importe(nombre, texto);
        else if (nombre == QLatin1String("Peso"))
            linea.peso = importe(nombre, texto);
        else if (nombre == QLatin1String("PvpBase"))
            linea.pvpBase = importe(nombre, texto);
        else if (nombre == QLatin1String("Precio"))
            linea.precio = importe(nombre, texto);
        else if (nombre == QLatin1String("Convenio"))
            linea.convenio = texto;
        else if (nombre == QLatin1String("PDescuento"))
            linea.pDescuento = importe(nombre, texto);
        else if (nombre == QLatin1String("Costo"))
            linea.costo = importe(nombre, texto);
    });
    return linea;
}

} // namespace

QString DocumentoXml::Nombre() const
{
    return QStringLiteral("%1-%2").arg(serie, 3, 10, QLatin1Char('0')).arg(codigo);
}

std::optional<DocumentoXml> DocumentoXml::Leer(const QString &ruta, QString &error)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede abrir %1: %2").arg(ruta, fichero.errorString());
        return std::nullopt;
    }
    return LeerTexto(fichero.readAll(), error);
}

std::optional<DocumentoXml> DocumentoXml::LeerTexto(const QByteArray &contenido, QString &error)
{
    QXmlStreamReader xml(contenido);
    DocumentoXml documento;
    try {
        if (xml.readNextStartElement()) {
            recorrer(xml, {}, [&] {
                if (xml.name() == QLatin1String("Cabecera"))
                    leerCabecera(xml, documento);
                else if (xml.name() == QLatin1String("Lineas"))
                    recorrer(xml, {}, [&] { documento.lineas << leerLinea(xml); });
                else
                    xml.skipCurrentElement();
            });
        }
        // The rest of the file must be well-formed too.
        while (!xml.atEnd() && !xml.hasError())
            xml.readNext();
    } catch (const ValorIncorrecto &valor) {
        error = valor.mensaje;
        return std::nullopt;
    }
    if (xml.hasError()) {
        error = QStringLiteral("%1 (línea %2, columna %3)").arg(xml.errorString()).arg(xml.lineNumber()).arg(xml.columnNumber());
        return std::nullopt;
    }
    return documento;
}
