/*
 * Scans the optional spaces, sign, integer digits and point-fraction at a text's start and returns
 * that span; the double and Currency readers both reuse it.
 */
#include "platform/types/NumericText.h"

namespace NumericText {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

}

QStringView leadingNumberText(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    qsizetype end = start;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    const qsizetype integerStart = end;
    end = skipDigits(text, end);
    bool hasDigits = end > integerStart;
    if (end < text.size() && text[end] == u'.') {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        // A point counts only beside a digit: .5 and 5. are numbers, while . and -. are not.
        if (hasDigits || fractionEnd > end + 1) {
            hasDigits = true;
            end = fractionEnd;
        }
    }
    // Leading spaces are left out of the slice, so Currency::parse accepts it whole.
    return hasDigits ? text.sliced(start, end - start) : QStringView();
}

double leadingNumber(QStringView text)
{
    return leadingNumberText(text).toDouble();
}

Currency leadingCurrency(QStringView text)
{
    return Currency::parse(leadingNumberText(text)).value_or(Currency());
}

}
