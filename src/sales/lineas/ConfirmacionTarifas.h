#pragma once

#include <QHash>
#include <QString>

// The question that lets the clerk check the tariffs of a document before its first line is
// committed, or when a stored document is retrieved: the tariffs are fixed from then on.
class ConfirmacionTarifas
{
public:
    struct Tarifas
    {
        int lista = 0;           // the tariff list's choice: a tariff, 0 the customer's, -1 last purchase price
        int cliente1 = 0;        // the customer's tariffs; 0 none
        int cliente2 = 0;
        int empresa = 0;         // the company's default tariff
        QHash<int, QString> nombres;   // the tariff list's names by code
    };

    static QString Pregunta(const Tarifas &tarifas, bool recuperando);
    // The tariffs in force, one a line, each indented: "     2 - Mayorista".
    static QString Lista(const Tarifas &tarifas);
};
