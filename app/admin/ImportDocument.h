#pragma once

#include "platform/database/Connection.h"
#include "sales/impuestos/ImpuestosDocumento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Clock;

// Stores a sales document received as a file (the XML document format of the sales window), for
// the first company of the database, as a clerk would type it: the customer's checks and header
// data, the date and warehouse rules, the lines through the line commit with the file's prices
// and discounts, and storing through GrabacionDocumento. Everything is stored, or nothing: every
// refusal is reported and leaves the database as it was.
class ImportDocument
{
public:
    struct Request
    {
        QString file;
        int customer = 0;
        int kind = 2;          // TipoDoc; a billable delivery note unless told
        int operation = 0;     // OperacionVenta: a sale unless told
        // A tax regime chosen by hand (RegimenImpuesto's regimes) with its detail (none: the first
        // its list offers), as the window's regime lists choose it; none: the regime of the
        // series, customer and warehouse.
        std::optional<std::pair<int, std::optional<int>>> regime;
        QDate date;            // none: today
        int warehouse = 0;     // 0: the company's
    };
    struct Result
    {
        bool stored = false;
        int year = 0;
        int series = 0;
        int number = 0;
        QStringList messages;   // what the checks said, refusals included, in order
        ImpuestosDocumento::Resultado totals;   // the document's figures as the window shows them
        bool failed = false;    // not stored because the database failed, not because the input was refused
    };

    ImportDocument(Connection main, Connection accounting, const Clock &clock);

    Result run(const Request &request) const;

private:
    Connection m_main;
    Connection m_accounting;
    const Clock &m_clock;
};
