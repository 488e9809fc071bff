#pragma once

#include <QString>

// Small services that windows all over the program share.
class Ayudantes
{
public:
    // Fills the blocks of A (warehouse), F (family), P, C (customer) and E of a ledger-account
    // mask with the numbers, zero-padded to the block; a longer number keeps its last digits.
    static QString ExpandirMascaraCuenta(const QString &mascara, int almacen, int familia, qint64 p, qint64 cliente, int e);

    // Writes the desktop shortcut carpeta/descripcion.desktop (overwriting it) that runs destino with
    // argumentos. carpeta "Desktop" is the user's desktop; any other text is a folder that must exist.
    // Returns -1 when done, else the error met: 52 for a missing target, folder or a bad name,
    // 75 when the file cannot be written.
    static int CrearAcceso(const QString &descripcion, const QString &destino, const QString &carpeta,
                           const QString &argumentos);
    // The two desktop shortcuts of the remote-support tools; the first one's name varies by caller.
    static void CrearAccesosSoporte(const QString &carpetaPrograma, const QString &nombrePrincipal);
};
