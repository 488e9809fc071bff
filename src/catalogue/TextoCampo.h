#pragma once

#include "catalogue/Campo.h"

#include <QString>
#include <QVariant>

// How a field's text becomes the value stored, and back. Texts are stored as typed, spaces and
// all; numbers, amounts and dates must be exactly that, or the field is refused with a message.
namespace TextoCampo {

// Why the text cannot be stored in the field; empty when it can (the look-up is not checked here).
QString error(const Campo &campo, const QString &texto);
// The value to bind; call only on a text without error().
QVariant valor(const Campo &campo, const QString &texto);
// The text that shows a stored value.
QString texto(const Campo &campo, const QVariant &valor);
// Why the text is no code of that table (codes are whole numbers from 1 on); empty when it is one.
QString errorCodigo(const Busqueda &busqueda, const QString &texto);
qint64 codigo(const QString &texto);

}
