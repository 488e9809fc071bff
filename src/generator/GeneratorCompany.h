#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QList>

// The company that generated data belongs to: the database's first company, or a new one.
// Whatever the data needs and the database lacks is made: the company, its fiscal year, series,
// warehouses, tariffs, tax rates and the code tables the generated rows point to (families,
// brands, units, zones, routes, agents, payment forms, carriers). Rows already there are kept.
struct GeneratorCompany
{
    int code = 0;
    int articlesCompany = 0;     // Empresa_Articulos: whose articles, prices and tariffs
    int customersCompany = 0;    // Empresa_Clientes
    int suppliersCompany = 0;    // Empresa_Proveedores
    QList<int> warehouses;       // at most two, where the stock goes
    QList<int> tariffs;          // at most two, priced for every article
    int routes = 0;              // routes 1..routes exist
    int agents = 0;              // agents 1..agents exist for the customers company
    int paymentForms = 0;        // payment forms 1..paymentForms exist
    int carriers = 0;            // carriers 1..carriers exist

    static GeneratorCompany prepare(const Connection &connection, const QDate &today);
};
