#pragma once

#include <QString>

// Small services that windows all over the program share.
class Ayudantes
{
public:
    // Fills the blocks of A (warehouse), F (family), P, C (customer) and E of a ledger-account
    // mask with the numbers, zero-padded to the block; a longer number keeps its last digits.
    static QString ExpandirMascaraCuenta(const QString &mascara, int almacen, int familia, qint64 p, qint64 cliente, int e);
};
