#pragma once

#include "platform/schema/SchemaStep.h"

#include <QJsonObject>
#include <QList>

// The program's own database, step by step. New tables arrive as new steps at the end.
class MainSchema
{
public:
    // The step that creates the parameter tables installs parameterCatalogue with them (the
    // admin tool gives the bundled one; tests start from an empty catalogue).
    static QList<SchemaStep> steps(const QJsonObject &parameterCatalogue = {});
};
