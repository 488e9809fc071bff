#pragma once

#include <QLabel>
#include <QString>

// Controls are found by their object names (tests, layouts, permissions): every window names
// the controls it builds through these.
template <typename W>
W *nombrado(W *widget, const char *nombre)
{
    widget->setObjectName(QString::fromLatin1(nombre));
    return widget;
}

inline QLabel *etiqueta(const char *nombre, const QString &texto = {})
{
    return nombrado(new QLabel(texto), nombre);
}
