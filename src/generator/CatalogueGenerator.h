#pragma once

#include "generator/GeneratorCompany.h"
#include "platform/database/Connection.h"

#include <QDate>

// How much the generator makes.
struct CatalogueSize
{
    int articles = 200000;
    int customers = 20000;
    int suppliers = 500;
};

// What it made.
struct GeneratedCatalogue
{
    GeneratorCompany company;
    qint64 articles = 0;
    qint64 barcodes = 0;
    qint64 prices = 0;
    qint64 stockRows = 0;
    qint64 lots = 0;
    qint64 customers = 0;
    qint64 suppliers = 0;
    qint64 agreements = 0;
};

// Fills a database with a synthetic catalogue of a given size: articles with bar codes,
// supplier references, kits, lots, prices in two tariffs and stock in two warehouses;
// customers (parents invoicing for their children, zones, routes, agreements) and suppliers.
// The same size and date give the same rows on every run and engine, and an entity's data
// depends only on its number, not on how many others are made. It all goes in one
// transaction: a failure leaves the database as it was.
class CatalogueGenerator
{
public:
    CatalogueGenerator(Connection connection, QDate today);

    // Why the catalogue cannot be generated, before anything is written: sizes out of range, a
    // schema that is not this program's, or a database that already holds articles. Empty when it can.
    QString refusal(const CatalogueSize &size) const;
    // Refuses (DatabaseError with refusal's text), changing nothing, what refusal names.
    GeneratedCatalogue generate(const CatalogueSize &size) const;

private:
    void addSuppliers(const GeneratorCompany &company, int first, int count, GeneratedCatalogue &made) const;
    void addArticles(const GeneratorCompany &company, const CatalogueSize &size, int firstSupplier, GeneratedCatalogue &made) const;
    void addPricesAndStock(const GeneratorCompany &company, GeneratedCatalogue &made) const;
    void addCustomers(const GeneratorCompany &company, int first, int count, int articles, GeneratedCatalogue &made) const;

    Connection m_connection;
    QDate m_today;
};
