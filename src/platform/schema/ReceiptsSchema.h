#pragma once

#include "platform/database/Connection.h"
#include "platform/schema/Table.h"

#include <QList>

// Goods receipts: the working tables that keep a receipt while it is typed or on hold, and the
// counter that gives each receipt its code.
//
// A receipt is keyed by company, year (the calendar year of its date), warehouse and code; its
// line rows add the line number, 1 upwards without gaps. Rows a line may have several of keep
// their order in Orden. A line has at most one lot row: the key says so.
class ReceiptsSchema
{
public:
    // The receipt's header first, then its line rows and their companions.
    static QList<Table> workingTables();
    // The working tables and the counter.
    static QList<Table> tables();
    // The suppliers each group of users may buy from; a user in no such group buys from any.
    static QList<Table> supplierGroups();
    // Deleting a working receipt's header deletes its line rows in the same statement.
    static void deleteWorkingRowsWithHeader(const Connection &connection);
    // Supplier orders, their lines with the units received, qualities and distribution, and their
    // counter; receipt lines gain the order line they serve.
    static QList<Table> supplierOrderTables();
    static void supplierOrders(const Connection &connection);
    // The stored receipts, their taxes and their numbering.
    static QList<Table> storedTables();
    // The records stores exchange with the central warehouse: replenishment preferences and
    // warehouse orders, each with its lines and the counter of its codes.
    static QList<Table> replenishmentTables();
};
