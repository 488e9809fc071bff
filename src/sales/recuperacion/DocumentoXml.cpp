/*
 * Parses a sales document file into a DocumentoXml. The bytes are first checked for size,
 * well-formedness and depth, then walked with a stream reader. Each value element under Cabecera,
 * and under each child of Lineas, is matched by name against a table of setters. Each setter
 * converts its text and throws ValorIncorrecto when the value is not of its kind; LeerTexto
 * catches it and turns it into the error text, so one bad value discards the whole document.
 * Unknown elements are skipped at every level, and an element not given keeps its default.
 */
#include "sales/recuperacion/DocumentoXml.h"

#include "components/utilities/FicheroXml.h"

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
    // For example, element "Dto1", text "abc" and class "un importe" give: El elemento Dto1 debe
    // ser un importe: "abc".
    return QStringLiteral("El elemento %1 debe ser %2: \"%3\".").arg(elemento, clase, texto);
}

// Amounts are written with a decimal point or a decimal comma, without grouping; empty is 0.
Currency importe(const QString &elemento, const QString &texto)
{
    // Surrounding blanks are ignored, and blank text counts as empty.
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return {};
    QString numero = limpio;
    // A comma becomes the decimal mark only when there is no point and exactly one comma: "12,5"
    // becomes "12.5". Text such as "1.234,5" reaches Currency::parse unchanged.
    if (!numero.contains(QLatin1Char('.')) && numero.count(QLatin1Char(',')) == 1)
        numero.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Currency> valor = Currency::parse(numero);
    if (!valor)
        throw ValorIncorrecto{mensajeValor(elemento, limpio, QStringLiteral("un importe"))};
    return *valor;
}

// Read as a 64-bit integer and then held to the range of Entero, so "3000000000" is refused for
// int but accepted for qint64; blank text gives 0.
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
    // Blank text passes through entero as 0, so an empty kind means percent.
    const int tipo = entero<int>(elemento, texto);
    if (tipo != 0 && tipo != 1)
        throw ValorIncorrecto{mensajeValor(elemento, texto.trimmed(), QStringLiteral("0 (porcentaje) o 1 (importe)"))};
    return tipo;
}

// The text of the value element the reader stands on; an element inside it is refused.
QString textoValor(QXmlStreamReader &xml)
{
    QString error;
    // The reader's own error is rethrown as ValorIncorrecto, so it ends the read just as a bad
    // value does.
    const std::optional<QString> texto = FicheroXml::TextoValor(xml, error);
    if (!texto)
        throw ValorIncorrecto{error};
    return *texto;
}

// A value element of a part of the file with what its text sets.
template <typename Destino>
struct Campo
{
    QLatin1StringView nombre;
    // The setter receives the element name only to put it in its error message; the tables use
    // captureless lambdas, so a plain function pointer holds them.
    void (*asignar)(Destino &, const QString &nombre, const QString &texto);
};

// Names are compared exactly, case included; a name that differs in case is skipped like any
// unknown element.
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

// The fields of one line, applied to a fresh LineaXml for each child of Lineas.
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
    // Loops until the current element has no more child elements. If an element appears twice, the
    // later value overwrites the earlier one.
    while (xml.readNextStartElement()) {
        const auto campo = std::find_if(std::begin(campos), std::end(campos),
                                        [&](const Campo<Destino> &c) { return xml.name() == c.nombre; });
        if (campo == std::end(campos)) {
            // The unknown element is skipped together with everything nested inside it.
            xml.skipCurrentElement();
            continue;
        }
        campo->asignar(destino, xml.name().toString(), textoValor(xml));
    }
}

} // namespace

QString DocumentoXml::Nombre() const
{
    // The series is padded to at least three digits, and a longer series prints in full; the code
    // is printed as it is.
    return QStringLiteral("%1-%2").arg(serie, 3, 10, QLatin1Char('0')).arg(codigo);
}

std::optional<DocumentoXml> DocumentoXml::Leer(const QString &ruta, QString &error)
{
    // Size and file checks happen before anything is parsed; on failure, error is already filled
    // in.
    const std::optional<QByteArray> contenido = FicheroXml::Leer(ruta, TamanoMaximo, error);
    if (!contenido)
        return std::nullopt;
    return LeerTexto(*contenido, error);
}

std::optional<DocumentoXml> DocumentoXml::LeerTexto(const QByteArray &contenido, QString &error)
{
    // Comprobar returns a message only when the bytes fail its checks, so the stream reading below
    // runs only on content that passed them.
    if (const std::optional<QString> estructura = FicheroXml::Comprobar(contenido, TamanoMaximo, ProfundidadMaxima)) {
        error = *estructura;
        return std::nullopt;
    }
    QXmlStreamReader xml(contenido);
    DocumentoXml documento;
    try {
        // The root element's name is not checked; only its children named Cabecera and Lineas are
        // read. If no root start element is found, the document comes back with its defaults.
        if (xml.readNextStartElement()) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("Cabecera")) {
                    leerValores(xml, documento, CamposCabecera);
                } else if (xml.name() == QLatin1String("Lineas")) {
                    // Each child of Lineas is one line, whatever its name; a child with no known
                    // element still adds a default line.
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
        // Only the first bad value is reported, and nothing partly read is returned.
        error = valor.mensaje;
        return std::nullopt;
    }
    return documento;
}
