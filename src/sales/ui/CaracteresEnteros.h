#pragma once

#include <QValidator>

// A line edit's length limit counts UTF-16 units, so a character outside the basic plane (an
// emoji) typed at the limit would be cut in two and stored broken. This validator refuses the
// edit that would leave half of one at the end: the character is not taken at all.
class CaracteresEnteros : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString &texto, int &posicion) const override;
};
