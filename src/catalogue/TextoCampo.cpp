/*
 * Converts between the text typed into a catalogue field and the value bound to the database,
 * checking the text first. error() decides whether a text can be stored. valor() turns an accepted
 * text into a QVariant, and texto() turns a stored value back into text. errorCodigo() and
 * codigo() handle look-up fields, which hold whole-number codes. valor() and texto() mirror each
 * other on empty values: an empty date is stored as 1900-01-01 and an empty look-up as 0, and
 * texto() shows both as empty again.
 */
#include "catalogue/TextoCampo.h"

#include "platform/database/ResultSet.h"
#include "platform/types/Currency.h"

#include <QDate>

namespace {

const QString formatoFecha = QStringLiteral("dd/MM/yyyy");

// Surrounding spaces are ignored, so " 42 " gives 42. Text that is not a whole number, such as
// "4.5" or an empty string, gives no value.
std::optional<qint64> entero(const QString &texto)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(numero) : std::nullopt;
}

std::optional<Currency> importe(const QString &texto)
{
    // The decimal comma of a Spanish keyboard counts as the point.
    return Currency::parse(QString(texto.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')));
}

// Tries dd/MM/yyyy first and falls back to the ISO form yyyy-MM-dd. An invalid QDate means neither
// format matched.
QDate fecha(const QString &texto)
{
    const QString limpio = texto.trimmed();
    const QDate dia = QDate::fromString(limpio, formatoFecha);
    return dia.isValid() ? dia : QDate::fromString(limpio, Qt::ISODate);
}

// Counts characters, not UTF-16 units. A character outside the basic plane takes two units but
// counts once, so "a😀" (size 3) counts 2. This way a field's longitud limits what the user sees.
qsizetype caracteres(const QString &texto)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!texto.at(i).isLowSurrogate())
            ++n;
    return n;
}

} // namespace

namespace TextoCampo {

QString error(const Campo &campo, const QString &texto)
{
    const QString nombre = QStringLiteral("«%1»").arg(campo.etiqueta);
    // Blank text is never refused for its format, only for being required. A look-up field goes to
    // errorCodigo(); whether the code exists is checked by the caller.
    if (texto.trimmed().isEmpty())
        return campo.obligatorio ? QStringLiteral("%1 no puede quedar vacío.").arg(nombre) : QString();
    if (campo.busqueda)
        return errorCodigo(*campo.busqueda, texto);
    switch (campo.tipo) {
    case TipoCampo::Entero: {
        const auto numero = entero(texto);
        if (!numero)
            return QStringLiteral("%1 debe ser un número entero.").arg(nombre);
        // Both bounds are inclusive: with minimo 1 and maximo 12, "12" passes and "13" is refused.
        if (*numero < campo.minimo || *numero > campo.maximo)
            return QStringLiteral("%1 debe estar entre %2 y %3.").arg(nombre).arg(campo.minimo).arg(campo.maximo);
        return {};
    }
    case TipoCampo::Importe:
        return importe(texto) ? QString() : QStringLiteral("%1 debe ser un importe, como 12,50.").arg(nombre);
    case TipoCampo::Fecha:
        return fecha(texto).isValid() ? QString() : QStringLiteral("%1 debe ser una fecha dd/mm/aaaa.").arg(nombre);
    case TipoCampo::Marca:
        return {};
    case TipoCampo::Texto:
        if (texto.contains(QChar(u'\0')))
            return QStringLiteral("%1 contiene un carácter nulo, que no se puede guardar.").arg(nombre);
        if (campo.longitud > 0 && caracteres(texto) > campo.longitud)
            return QStringLiteral("%1 admite como máximo %2 caracteres.").arg(nombre).arg(campo.longitud);
        return {};
    }
    return {};
}

QVariant valor(const Campo &campo, const QString &texto)
{
    if (campo.busqueda)
        return codigo(texto);
    switch (campo.tipo) {
    // Only reached for text without error(), or for optional blank text, which becomes 0.
    case TipoCampo::Entero: return entero(texto).value_or(0);
    case TipoCampo::Importe: return QVariant::fromValue(importe(texto).value_or(Currency()));
    // An empty date is stored as 1900-01-01, which texto() shows as empty again.
    case TipoCampo::Fecha: return texto.trimmed().isEmpty() ? QDate(1900, 1, 1) : fecha(texto);
    case TipoCampo::Marca: return texto == QLatin1String("1");
    // A null text is bound as an empty string.
    case TipoCampo::Texto: return texto.isNull() ? QStringLiteral("") : texto;
    }
    return texto;
}

QString texto(const Campo &campo, const QVariant &valor)
{
    if (valor.isNull())
        return {};
    if (campo.busqueda) {
        const QString codigo = valor.toString();
        // A stored 0 stands for no code unless the table accepts code zero, so an empty look-up
        // shows empty.
        return codigo == QLatin1String("0") && !campo.busqueda->codigoCero ? QString() : codigo;
    }
    switch (campo.tipo) {
    case TipoCampo::Entero: return QString::number(valor.toLongLong());
    // Shown with the decimal comma the user types.
    case TipoCampo::Importe: return Currency::fromVariant(valor).toString().replace(QLatin1Char('.'), QLatin1Char(','));
    case TipoCampo::Fecha: {
        const QDate dia = ResultSet::toDate(valor);
        return !dia.isValid() || dia == QDate(1900, 1, 1) ? QString() : dia.toString(formatoFecha);
    }
    case TipoCampo::Marca: return valor.toLongLong() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case TipoCampo::Texto: return valor.toString();
    }
    return valor.toString();
}

QString errorCodigo(const Busqueda &busqueda, const QString &texto)
{
    const auto numero = entero(texto);
    // 2147483647 is the largest 32-bit signed integer. With codigoCero, 0 passes; without it,
    // codes start at 1.
    if (busqueda.codigoCero && (!numero || *numero < 0 || *numero > 2147483647))
        return QStringLiteral("El código de %1 debe ser un número entero, cero o mayor.").arg(busqueda.singular);
    if (!busqueda.codigoCero && (!numero || *numero < 1 || *numero > 2147483647))
        return QStringLiteral("El código de %1 debe ser un número entero mayor que cero.").arg(busqueda.singular);
    return {};
}

qint64 codigo(const QString &texto)
{
    return entero(texto).value_or(0);
}

}
