#pragma once

#include "platform/database/Connection.h"
#include "platform/services/Clock.h"

// The demo installation: two Canary companies, their years, warehouses, tax rates,
// parameter values, groups and users (passwords stored as hashes), and the first company's
// catalogue (DemoCatalogue).
class DemoCompany
{
public:
    static void load(const Connection &main, const Connection &accounting, const Clock &clock);
};
