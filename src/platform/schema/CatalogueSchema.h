#pragma once

#include "platform/schema/Table.h"

#include <QList>

class Connection;

// The catalogue that sales, receipts, invoicing and pricing read: articles and their codes,
// tariffs and agreements, stock per warehouse, customers, suppliers and the small code tables.
// Article-side tables are keyed by the articles company, customer-side ones by the customers
// company and supplier-side ones by the suppliers company (clsEmpresa::Empresa*), so that several
// companies can share one catalogue. Zones, routes, payment forms, carriers, brands, packages,
// units and currencies are shared by all companies.
class CatalogueSchema
{
public:
    static QList<Table> tables();
    // Columns added to tables of earlier steps.
    static QList<Column> warehouseColumns();
    // The terms of a payment form's due dates, added to Formas_Pago by an upgrade step of their own.
    static QList<Column> paymentTermColumns();
    static void addPaymentTerms(const Connection &connection);
    // Creates the tables and adds the columns: one upgrade step of the main schema.
    static void apply(const Connection &connection);
};
