/*
 * Builds the printer choices and finds the stored one among them.
 */
#include "printing/ListaImpresoras.h"

const QString ListaImpresoras::Predeterminada = QStringLiteral("Impresora predeterminada");

QList<ListaImpresoras::Opcion> ListaImpresoras::Opciones(const QStringList &instaladas, const QString &predeterminada)
{
    // The single entry has an empty printer, so printing gets the default.
    if (instaladas.isEmpty())
        return {{Predeterminada, QString()}};
    QList<Opcion> opciones;
    // The default is placed first only if it is actually installed.
    if (instaladas.contains(predeterminada))
        opciones.append({predeterminada, predeterminada});
    for (const QString &nombre : instaladas)
        if (nombre != predeterminada)
            opciones.append({nombre, nombre});
    return opciones;
}

int ListaImpresoras::Elegida(const QList<Opcion> &opciones, const QString &guardada)
{
    for (int n = 0; n < opciones.size(); ++n)
        if (!guardada.isEmpty() && opciones.at(n).impresora == guardada)
            return n;
    return 0;
}
