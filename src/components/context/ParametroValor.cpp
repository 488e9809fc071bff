#include "components/context/ParametroValor.h"

#include "platform/types/NumericText.h"
#include "components/utilities/clsUtilidades.h"

#include <limits>

namespace {

QString textOf(const QVariant &valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>().toString();
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return valor.toString();
}

}

ParametroValor::ParametroValor(const QVariant &valor)
    : m_texto(textOf(valor))
{
}

bool ParametroValor::toBool() const
{
    const QString text = m_texto.trimmed();
    for (const QString &word : {QStringLiteral("true"), QStringLiteral("verdadero"), QStringLiteral("s")}) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Other text counts by its number: "0,5" has leading number 0, so it is false, while "0.5" is
    // true.
    return toDouble() != 0;
}

int ParametroValor::toInt() const
{
    // Rounded in Currency's fixed-point form, then divided by its scale: "2.5" rounds to 3 and
    // gives 3.
    const qint64 whole = toCurrency().round(0).raw() / Currency::Scale;
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return 0;
    return int(whole);
}

double ParametroValor::toDouble() const
{
    return NumericText::leadingNumber(m_texto);
}

Currency ParametroValor::toCurrency() const
{
    return NumericText::leadingCurrency(m_texto);
}

QDate ParametroValor::toDate() const
{
    const QDate date = clsUtilidades::LeerFecha(m_texto);
    return date.isValid() ? date : QDate(1900, 1, 1);
}
