#include "components/utilities/clsUtilidades.h"

#include "platform/types/NumericText.h"

#include <QRegularExpression>

#include <charconv>
#include <iterator>

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

// "-1234567.5" becomes "-1.234.567,5".
QString inSpanishStyle(const QString &plain)
{
    const qsizetype point = plain.indexOf(u'.');
    QString integer = plain.left(point);
    const qsizetype firstDigit = integer.startsWith(u'-') ? 1 : 0;
    for (qsizetype at = integer.size() - 3; at > firstDigit; at -= 3)
        integer.insert(at, u'.');
    return point < 0 ? integer : integer + u',' + plain.mid(point + 1);
}

// The amount with exactly that many decimals, a point and no grouping.
QString fixedText(Currency amount, int decimals)
{
    QString text = amount.round(decimals).toString();
    if (decimals == 0)
        return text;
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        point = text.size();
        text += u'.';
    }
    return text.leftJustified(point + 1 + decimals, u'0');
}

bool isFloatingPoint(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

}

QString clsUtilidades::FormatoFecha(const QDate &fecha)
{
    if (!fecha.isValid() || fecha.year() < 1 || fecha.year() > 9999)
        return QString();
    return fecha.toString(DateFormat);
}

QString clsUtilidades::FormatoFecha(const QString &fecha)
{
    return FormatoFecha(LeerFecha(fecha));
}

QDate clsUtilidades::LeerFecha(const QString &texto)
{
    const QString text = texto.trimmed();
    const QDate fecha = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return fecha.isValid() ? fecha : QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString clsUtilidades::FormatoNumero(const QVariant &valor, int decimales)
{
    const int shown = std::max(decimales, 0);
    if (isFloatingPoint(valor)) {
        // A double too large for an amount still shows, with the double's own digits.
        const auto importe = Currency::tryFromDouble(valor.toDouble());
        return inSpanishStyle(importe ? fixedText(*importe, shown) : QString::number(valor.toDouble(), 'f', shown));
    }
    const Currency importe = valor.typeId() == QMetaType::QString ? LeerNumero(valor.toString())
                                                                   : Currency::fromVariant(valor);
    return inSpanishStyle(fixedText(importe, shown));
}

namespace {

// A number typed the Spanish way ("1.234,5", "1.234") with the point as the only decimal mark.
QString withDecimalPoint(const QString &texto)
{
    // What FormatoNumero shows with no decimals ("1.234") must read back the same.
    static const QRegularExpression thousands(QStringLiteral(R"(^\s*[+-]?[1-9]\d{0,2}(\.\d{3})+\s*$)"));
    if (!texto.contains(u',') && !thousands.match(texto).hasMatch())
        return texto;
    QString plain = texto;
    return plain.remove(u'.').replace(u',', u'.');
}

} // namespace

Currency clsUtilidades::LeerNumero(const QString &texto)
{
    return NumericText::leadingCurrency(withDecimalPoint(texto));
}

std::optional<Currency> clsUtilidades::LeerNumeroExacto(const QString &texto)
{
    return Currency::parse(withDecimalPoint(texto.trimmed()));
}

QString clsUtilidades::NumeroSQL(double valor)
{
    // to_chars never looks at the locale; the shortest text keeps every digit the double has.
    char text[400];
    const char *end = std::to_chars(std::begin(text), std::end(text), valor == 0 ? 0.0 : valor,
                                    std::chars_format::fixed).ptr;
    return QString::fromLatin1(text, end - text);
}

Currency clsUtilidades::Redondear(Currency valor, int decimales)
{
    return valor.round(decimales);
}
