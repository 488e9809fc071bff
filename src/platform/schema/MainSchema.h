#pragma once

#include "platform/schema/SchemaStep.h"

#include <QList>

// The program's own database, step by step. New tables arrive as new steps at the end.
class MainSchema
{
public:
    static QList<SchemaStep> steps();
};
