/*
 * Evaluates a formula by recursive descent directly over its text, computing values while it
 * parses, with no syntax tree. Each level calls the next tighter one: concatenation (&) calls
 * additive (+, -), which calls multiplicative (*, /), then unary minus, then primary, which
 * handles parentheses, quoted text, {field}, {?parameter}, numbers, names and function calls.
 * Fields, parameters and page values come from the caller's Context callbacks. Any error throws a
 * ReportError that quotes the whole formula. Whole-number literals stay qlonglong until a division
 * or a decimal operand moves the arithmetic to Currency.
 */
#include "printing/ReportFormula.h"

#include "platform/types/Currency.h"
#include "printing/ReportError.h"
#include "printing/ReportValueText.h"

namespace {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isInteger(const QVariant &value)
{
    // A number that is neither a double nor a Currency, such as a qlonglong literal or an integer
    // field.
    return ReportValueText::isNumber(value) && value.typeId() != QMetaType::Double
           && value.metaType() != QMetaType::fromType<Currency>();
}

QVariant amount(Currency value)
{
    return QVariant::fromValue(value);
}

class Parser
{
public:
    Parser(const QString &expression, const ReportFormula::Context &context) : m_text(expression), m_context(context) {}

    QVariant parse()
    {
        // The whole text must be consumed: "1 2" fails with "sobra «2»".
        QVariant value = concatenation();
        skipSpaces();
        if (m_at < m_text.size())
            fail(QStringLiteral("sobra «%1»").arg(m_text.mid(m_at)));
        return value;
    }

private:
    // Because it is noreturn, callers such as primary and function can end in fail without
    // returning a value.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(QStringLiteral("La fórmula «%1» no es válida: %2.").arg(m_text, what));
    }

    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Spaces are skipped before every token test, so spaces may sit between any tokens, but not
    // inside a number, a name or a quoted text.
    bool accept(QChar symbol)
    {
        skipSpaces();
        if (m_at < m_text.size() && m_text[m_at] == symbol) {
            ++m_at;
            return true;
        }
        return false;
    }

    void expect(QChar symbol)
    {
        if (!accept(symbol))
            fail(QStringLiteral("falta «%1»").arg(symbol));
    }

    QVariant concatenation()
    {
        QVariant value = additive();
        while (accept(QLatin1Char('&')))
            value = ReportValueText::format(value) + ReportValueText::format(additive());
        return value;
    }

    QVariant additive()
    {
        QVariant value = multiplicative();
        for (;;) {
            if (accept(QLatin1Char('+'))) {
                const QVariant right = multiplicative();
                // + joins as text when either side is a QString: 'Total ' + 5 gives "Total "
                // followed by 5 as ReportValueText formats it. - has no text form, so text on
                // either side fails.
                if (isText(value) || isText(right))
                    value = ReportValueText::format(value) + ReportValueText::format(right);
                else
                    value = arithmetic(value, right, '+');
            } else if (accept(QLatin1Char('-'))) {
                value = arithmetic(value, multiplicative(), '-');
            } else {
                return value;
            }
        }
    }

    QVariant multiplicative()
    {
        QVariant value = unary();
        for (;;) {
            if (accept(QLatin1Char('*')))
                value = arithmetic(value, unary(), '*');
            else if (accept(QLatin1Char('/')))
                value = arithmetic(value, unary(), '/');
            else
                return value;
        }
    }

    QVariant unary()
    {
        if (accept(QLatin1Char('-')))
            return arithmetic(qlonglong(0), unary(), '-');
        return primary();
    }

    QVariant arithmetic(const QVariant &left, const QVariant &right, char operation)
    {
        // A null operand, such as an empty field, passes this check; any other non-number, such as
        // a text, fails and is named.
        if (!ReportValueText::isNumber(left) && !left.isNull())
            fail(QStringLiteral("«%1» no es un número").arg(left.toString()));
        if (!ReportValueText::isNumber(right) && !right.isNull())
            fail(QStringLiteral("«%1» no es un número").arg(right.toString()));
        // Division always goes to Currency, so 7 / 2 is not truncated to 3 as integer arithmetic
        // would do.
        if (isInteger(left) && isInteger(right) && operation != '/') {
            const qlonglong a = left.toLongLong(), b = right.toLongLong();
            return operation == '+' ? a + b : operation == '-' ? a - b : a * b;
        }
        const Currency a = Currency::fromVariant(left), b = Currency::fromVariant(right);
        switch (operation) {
        case '+': return amount(a + b);
        case '-': return amount(a - b);
        case '*': return amount(a * b);
        default:
            // The divisor is checked after it becomes a Currency, so 1 / 0 and 1 / 0.00 both fail.
            if (b.isZero())
                fail(QStringLiteral("divide por cero"));
            return amount(a / b);
        }
    }

    QString until(QChar end)
    {
        // There is no escape: the text ends at the first matching quote. A ' can therefore only
        // appear inside "..." quotes, and a " only inside '...'. The closing character is
        // consumed.
        const qsizetype close = m_text.indexOf(end, m_at);
        if (close < 0)
            fail(QStringLiteral("falta «%1»").arg(end));
        const QString inside = m_text.mid(m_at, close - m_at);
        m_at = close + 1;
        return inside;
    }

    QVariant primary()
    {
        skipSpaces();
        if (m_at >= m_text.size())
            fail(QStringLiteral("termina antes de tiempo"));
        const QChar first = m_text[m_at];
        // first is read before accept, and primary has already skipped the spaces, so both see the
        // same character.
        if (accept(QLatin1Char('('))) {
            QVariant value = concatenation();
            expect(QLatin1Char(')'));
            return value;
        }
        if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
            ++m_at;
            return until(first);
        }
        if (first == QLatin1Char('{')) {
            ++m_at;
            // The name is trimmed, so "{ Total }" reads the field Total and "{? Desde }" reads the
            // parameter Desde.
            const QString name = until(QLatin1Char('}')).trimmed();
            if (name.startsWith(QLatin1Char('?')))
                return m_context.parameter(name.mid(1).trimmed());
            return m_context.field(name);
        }
        if (first.isDigit() || first == QLatin1Char('.'))
            return number();
        if (first.isLetter())
            return identifier();
        fail(QStringLiteral("no se esperaba «%1»").arg(first));
    }

    QVariant number()
    {
        const qsizetype start = m_at;
        // Only digits and dots are read, with no sign or exponent. "12" gives qlonglong 12, while
        // "12.50", ".5" and "5." all go to Currency::parse, and a text it rejects fails.
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == QLatin1Char('.')))
            ++m_at;
        const QStringView digits = QStringView(m_text).mid(start, m_at - start);
        if (!digits.contains(QLatin1Char('.')))
            return digits.toLongLong();
        const std::optional<Currency> value = Currency::parse(digits);
        if (!value)
            fail(QStringLiteral("«%1» no es un número").arg(digits));
        return amount(*value);
    }

    QVariant identifier()
    {
        const qsizetype start = m_at;
        // A name runs over letters, digits and underscores. If a ( follows it, even after spaces,
        // the name is a function call; otherwise it is a special value.
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == QLatin1Char('_')))
            ++m_at;
        const QString name = m_text.mid(start, m_at - start);
        if (!accept(QLatin1Char('(')))
            return special(name);
        QVariantList arguments;
        if (!accept(QLatin1Char(')'))) {
            do
                arguments.append(concatenation());
            while (accept(QLatin1Char(',')));
            expect(QLatin1Char(')'));
        }
        return function(name, arguments);
    }

    QVariant special(const QString &name)
    {
        // The context always receives the canonical spelling, so "pagenumber" reaches
        // Context::special as "PageNumber".
        for (const char *known : {"PageNumber", "TotalPages", "PrintDate"})
            if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return m_context.special(QLatin1String(known));
        fail(QStringLiteral("no conozco «%1»").arg(name));
    }

    QVariant function(const QString &name, const QVariantList &arguments)
    {
        // A known name with the wrong number of arguments fails here, rather than falling through
        // to "unknown function": Upper(a, b) names the count.
        const auto is = [&](const char *known, qsizetype minimum, qsizetype maximum) {
            if (name.compare(QLatin1String(known), Qt::CaseInsensitive) != 0)
                return false;
            if (arguments.size() < minimum || arguments.size() > maximum)
                fail(QStringLiteral("%1 no admite %2 argumentos").arg(name).arg(arguments.size()));
            return true;
        };
        if (is("ToText", 1, 2))
            return ReportValueText::format(arguments[0], arguments.size() > 1 ? arguments[1].toInt() : -1);
        if (is("Upper", 1, 1))
            return ReportValueText::format(arguments[0]).toUpper();
        if (is("Lower", 1, 1))
            return ReportValueText::format(arguments[0]).toLower();
        if (is("Trim", 1, 1))
            return ReportValueText::format(arguments[0]).trimmed();
        // The value is converted to Currency before rounding, so Round(2, 1) returns a Currency,
        // not an integer.
        if (is("Round", 2, 2))
            return amount(Currency::fromVariant(arguments[0]).round(arguments[1].toInt()));
        fail(QStringLiteral("no conozco la función «%1»").arg(name));
    }

    // The parser keeps a reference to the expression, so it must not outlive the string; evaluate
    // uses it within a single statement.
    const QString &m_text;
    const ReportFormula::Context &m_context;
    // The position of the next unread character in m_text.
    qsizetype m_at = 0;
};

}

QVariant ReportFormula::evaluate(const QString &expression, const ReportFormula::Context &context)
{
    // A fresh parser is made for every call, so nothing carries over from one formula to the next.
    return Parser(expression, context).parse();
}
