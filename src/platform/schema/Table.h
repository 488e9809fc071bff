#pragma once

#include "platform/schema/Column.h"

#include <QList>
#include <QStringList>

struct Index
{
    QString name;
    QStringList columns;
    bool unique = false;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList primaryKey;   // empty when a column is the identity key
    QList<Index> indexes;
};
