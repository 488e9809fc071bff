#pragma once

#include "platform/database/Connection.h"
#include "platform/schema/Table.h"

#include <QList>

// Sales documents: the six working tables that mirror a document while a user edits it, and the
// families of tables in which stored documents are kept, one family per kind (invoices, billable,
// logistics and technical-service delivery notes, quotations, pro-formas, extraordinary invoices).
//
// A working document is keyed by the identity Codigo the database gives its header row. A stored
// header is keyed by company, fiscal year, series, number and stored sub-kind (TipoDoc); its rows
// add the line number. Every family holds the same header and line shape, so that confirmation
// and batch invoicing write each of them alike.
class SalesSchema
{
public:
    static QList<Table> workingTables();
    // Every table of sales documents, as the columns they share are looked up.
    static QList<Table> tables();
    // What the first sales step made: the working tables, the families before the technical-service
    // notes' and the numbering.
    static QList<Table> firstTables();

    // The tables of one family of documents that name codes of the catalogue: its header, its
    // lines and the composition of their kits.
    struct Document
    {
        QString header;
        QString lines;
        QString kitComposition;
        bool working = false;   // the documents being edited in a sales window
    };
    // The working family first, then every stored one.
    static QList<Document> documents();
    // Deleting an article asks whether any stored line names it.
    static void indexArticlesOnLines(const Connection &connection);
    // Deleting a working header deletes its rows in the five other working tables with it, so that
    // consuming a working document is one statement.
    static void deleteWorkingRowsWithHeader(const Connection &connection);
    // The amounts a stored header keeps of what it adds to or takes from its lines' sum: the two
    // header discounts, the financial expenses and the eco fees. Added to every stored header by a
    // later step than the one that made the tables.
    static QList<Column> headerAmountColumns();
    static void addHeaderAmounts(const Connection &connection);
    // The technical-service notes' family, with what earlier steps gave the other families: the
    // index of its lines by article and the header amounts.
    static void addServiceNotes(const Connection &connection);
    // Which program has a working document open in a window: the workstation's host and the
    // process; empty and 0 while it is on hold. Added to the working header by a later step, and
    // never copied into a stored document.
    static QList<Column> workingHolderColumns();
    static void addWorkingHolder(const Connection &connection);
    // The session row (SGD_Sesiones.Id) of the program without a user, the administration tool,
    // whose run wrote a working document; 0 for a user's window, whose documents stay to be taken
    // up again. A killed run's documents are known by their session being closed.
    static Column workingSession();
    static void addWorkingSession(const Connection &connection);
    // The lists of stored documents show the newest first, with or without a range of dates.
    static void indexStoredHeadersByDate(const Connection &connection);
    // What line entry checks and picks from: the customers' orders, the serials and the locations
    // of each warehouse's articles.
    static QList<Table> lineEntryTables();
};
