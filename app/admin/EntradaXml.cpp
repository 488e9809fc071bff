/*
 * Reads a goods receipt from XML into EntradaXml. The bytes are first checked for size and
 * structure by FicheroXml. A QXmlStreamReader then walks the root's children, filling the header
 * members from Cabecera and one LineaEntradaXml from each child of Lineas. Value elements are
 * matched to members through tables of element name and pointer-to-member. Unknown elements are
 * skipped, while a value that FicheroXml::TextoValor rejects fails the whole read.
 */
#include "admin/EntradaXml.h"

#include "components/utilities/FicheroXml.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

// A value element and the member its text goes to.
template <typename Destino>
struct Campo
{
    // Compared with the reader's element name, case-sensitively.
    QLatin1StringView nombre;
    // A pointer to a QString member, assigned through destino.*miembro.
    QString Destino::*miembro;
};

const Campo<EntradaXml> CamposCabecera[] = {
    {QLatin1StringView("Importe"), &EntradaXml::importe},     {QLatin1StringView("Dto"), &EntradaXml::dto},
    {QLatin1StringView("TDto"), &EntradaXml::tDto},           {QLatin1StringView("GDF"), &EntradaXml::gdf},
    {QLatin1StringView("TGDF"), &EntradaXml::tGdf},           {QLatin1StringView("GFF"), &EntradaXml::gff},
    {QLatin1StringView("TGFF"), &EntradaXml::tGff},           {QLatin1StringView("Prorrateo"), &EntradaXml::prorrateo},
    {QLatin1StringView("Documento"), &EntradaXml::documento},
};

const Campo<LineaEntradaXml> CamposLinea[] = {
    {QLatin1StringView("Cod_Barras"), &LineaEntradaXml::codBarras}, {QLatin1StringView("Bultos"), &LineaEntradaXml::bultos},
    {QLatin1StringView("Unidades"), &LineaEntradaXml::unidades},    {QLatin1StringView("Precio"), &LineaEntradaXml::precio},
    {QLatin1StringView("PDescuento"), &LineaEntradaXml::pDescuento}, {QLatin1StringView("Lote"), &LineaEntradaXml::lote},
    {QLatin1StringView("Caducidad"), &LineaEntradaXml::caducidad},
};

// The value elements inside the element the reader stands on; false with the reason in error.
template <typename Destino, std::size_t N>
bool leerValores(QXmlStreamReader &xml, Destino &destino, const Campo<Destino> (&campos)[N], QString &error)
{
    // Stops at the end tag of the element it started in, leaving the reader where the caller's
    // loop reads the next sibling.
    while (xml.readNextStartElement()) {
        const auto campo = std::find_if(std::begin(campos), std::end(campos), [&](const Campo<Destino> &c) { return xml.name() == c.nombre; });
        if (campo == std::end(campos)) {
            // An unknown value element is skipped whole, with any children.
            xml.skipCurrentElement();
            continue;
        }
        const std::optional<QString> texto = FicheroXml::TextoValor(xml, error);
        if (!texto)
            return false;
        // A repeated element overwrites the earlier one, so the last occurrence wins.
        destino.*(campo->miembro) = *texto;
    }
    return true;
}

} // namespace

std::optional<EntradaXml> EntradaXml::Leer(const QString &ruta, QString &error)
{
    const std::optional<QByteArray> contenido = FicheroXml::Leer(ruta, TamanoMaximo, error);
    if (!contenido)
        return std::nullopt;
    return LeerTexto(*contenido, error);
}

std::optional<EntradaXml> EntradaXml::LeerTexto(const QByteArray &contenido, QString &error)
{
    // An optional holding a value is the reason the text failed; an empty one means it passed.
    if (const std::optional<QString> estructura = FicheroXml::Comprobar(contenido, TamanoMaximo, ProfundidadMaxima)) {
        error = *estructura;
        return std::nullopt;
    }
    QXmlStreamReader xml(contenido);
    EntradaXml entrada;
    // A document without a root element yields an empty receipt, not an error.
    if (!xml.readNextStartElement())
        return entrada;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Cabecera")) {
            if (!leerValores(xml, entrada, CamposCabecera, error))
                return std::nullopt;
        } else if (xml.name() == QLatin1String("Lineas")) {
            // Every child of Lineas becomes a line whatever its name: <Lineas><x/></Lineas> gives
            // one line with every field empty.
            while (xml.readNextStartElement()) {
                LineaEntradaXml linea;
                if (!leerValores(xml, linea, CamposLinea, error))
                    return std::nullopt;
                entrada.lineas << linea;
            }
        } else {
            // Root children other than Cabecera and Lineas are skipped. A second Cabecera
            // overwrites the fields it names, and a second Lineas appends more lines.
            xml.skipCurrentElement();
        }
    }
    return entrada;
}
