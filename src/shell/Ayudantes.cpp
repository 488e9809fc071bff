/*
 * Fills an account mask: the block of each letter A, F, P, C and E is replaced by almacen,
 * familia, p, cliente and e, in that order.
 */
#include "Ayudantes.h"

namespace {

QString fillBlock(const QString &text, QChar letter, qint64 number)
{
    const qsizetype first = text.indexOf(letter);
    if (first < 0)
        return text;
    // The block runs from the letter's first to its last occurrence. For example, in "43AAFF" the
    // A block is "AA", so almacen 5 and familia 12 give "430512".
    const qsizetype length = text.lastIndexOf(letter) - first + 1;
    const QString block(length, letter);
    QString value = QString::number(number);
    // A number longer than its block keeps its rightmost digits, so 1234 in "AA" becomes "34".
    value = value.size() > length ? value.right(length) : value.rightJustified(length, QLatin1Char('0'));
    return QString(text).replace(block, value);
}

} // namespace

QString Ayudantes::ExpandirMascaraCuenta(const QString &mascara, int almacen, int familia, qint64 p, qint64 cliente, int e)
{
    QString text = fillBlock(mascara, QLatin1Char('A'), almacen);
    text = fillBlock(text, QLatin1Char('F'), familia);
    text = fillBlock(text, QLatin1Char('P'), p);
    text = fillBlock(text, QLatin1Char('C'), cliente);
    return fillBlock(text, QLatin1Char('E'), e);
}
