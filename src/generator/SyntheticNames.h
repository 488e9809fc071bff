#pragma once

#include "generator/DeterministicRandom.h"

#include <QString>
#include <QStringList>

// An article family of the synthetic catalogue: what it sells and how it is taxed.
struct SyntheticFamily
{
    QString name;
    int igicType = 0;         // Impuestos_Tipos type under IGIC
    int ivaType = 0;          // and under IVA
    QStringList products;
    QStringList variants;
    QStringList formats;
    int minCostCents = 0;     // unit cost range
    int maxCostCents = 0;
    QList<int> unitsPerBox;
    bool expires = false;     // lots with expiry dates
    int ecoFeeCents = 0;      // RAEE on electrical goods
};

// Where a customer or supplier is: a town of the Canaries or of the peninsula.
struct SyntheticTown
{
    QString name;
    QString province;
    int postcode = 0;
    QString phonePrefix;
    bool peninsula = false;
};

// A customer's trade name, and whether it serves food and drink (priced by the hospitality tariff).
struct SyntheticTrade
{
    QString name;
    bool hospitality = false;
};

// The word lists of the synthetic catalogue and the names built from them: the catalogue of a
// food, drinks and household distributor of the Canary Islands.
class SyntheticNames
{
public:
    static const QList<SyntheticFamily> &families();
    static const QStringList &brands();
    static const QList<SyntheticTown> &towns();

    static QString article(DeterministicRandom &random, const SyntheticFamily &family, const QString &brand);
    static SyntheticTrade customerTrade(DeterministicRandom &random);
    static QString personName(DeterministicRandom &random);
    static QString companyName(DeterministicRandom &random);     // a legal name: "Hermanos Santana Déniz, S.L."
    static QString supplierName(DeterministicRandom &random);
    static QString street(DeterministicRandom &random);
};
