#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The printers a window offers to choose from: the workstation's default first, then the others
// as the system lists them. With none installed there is still one entry, the default printer,
// so that the window works and printing says what is missing.
class ListaImpresoras
{
public:
    struct Opcion
    {
        QString texto;       // what the list shows
        QString impresora;   // what printing is given; empty for the default printer

        bool operator==(const Opcion &) const = default;
    };

    static const QString Predeterminada;

    static QList<Opcion> Opciones(const QStringList &instaladas, const QString &predeterminada);
    // The entry of a stored printer; the first one when it is no longer installed.
    static int Elegida(const QList<Opcion> &opciones, const QString &guardada);
};
