#pragma once

#include <QString>
#include <functional>

class Connection;

// One ordered step that takes a database from version - 1 to version.
struct SchemaStep
{
    int version = 0;
    QString description;
    std::function<void(const Connection &)> apply;
};
