#pragma once

#include "platform/schema/SchemaStep.h"

#include <QList>

// The accounting data that sales posting reaches, kept under its own schema.
class AccountingSchema
{
public:
    static QList<SchemaStep> steps();
};
