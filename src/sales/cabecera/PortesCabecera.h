#pragma once

#include "sales/cabecera/ImportesCabecera.h"

#include <QString>

class clsEmpresa;

// Carriage terms of a sales document and what "Con Transporte" sets.
class PortesCabecera
{
public:
    enum Portes { Pagados = 0, Debidos = 1 };   // index of the carriage list

    // The carriage fields as the user should find them.
    struct Estado
    {
        int portes = Debidos;
        QString valor = QStringLiteral("0,00");
        TipoImporte tipo = TipoImporte::Euros;
        bool valorHabilitado = true;     // value and kind
        int transportista = -1;          // carrier code to choose; -1 leaves the choice as it is
    };

    // Choosing the carriage terms: paid carriage has no value.
    static Estado alElegir(int portes, const QString &valor, TipoImporte tipo);
    // Ticking or unticking "Con Transporte", with the company's proposals
    // ("AlbPorcPorteDefecto", "FactExt_TranspDF").
    static Estado conTransporte(bool marcado, const clsEmpresa &empresa);
    // What a new document starts with.
    static Estado nuevo() { return {}; }
};
