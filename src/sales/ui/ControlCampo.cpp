/*
 * Attaches regex validators to line edits: surrounding spaces, an optional minus and digits; the
 * figure validator also admits dots and commas.
 */
#include "sales/ui/ControlCampo.h"

#include <QRegularExpressionValidator>

void ControlCampo::soloEnteros(QLineEdit *campo)
{
    static const QRegularExpression entero(QStringLiteral(R"(\s*-?\d*\s*)"));
    campo->setValidator(new QRegularExpressionValidator(entero, campo));
}

void ControlCampo::soloCifras(QLineEdit *campo)
{
    static const QRegularExpression cifra(QStringLiteral(R"(\s*-?[\d.,]*\s*)"));
    campo->setValidator(new QRegularExpressionValidator(cifra, campo));
}
