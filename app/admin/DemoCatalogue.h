#pragma once

#include "platform/database/Connection.h"

// The demo company's catalogue (resources/demo/catalogo_demo.json): code tables, customers,
// suppliers, kits, lots and agreements as table rows, and the articles one line each, from which
// their rows, bar codes, supplier references, prices per tariff and stock per warehouse are made.
class DemoCatalogue
{
public:
    static void load(const Connection &main, const Connection &accounting);
};
