#pragma once

#include <QString>

enum class ColumnType { Identity, Integer, BigInt, Text, Money, Double, Date, DateTime, Bool };

// A column of the one schema source; both engines' DDL is generated from it. Columns are NOT NULL
// with a default unless declared nullable: numbers 0, dates 1900-01-01, texts empty.
struct Column
{
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0;            // texts: maximum length, 0 = unlimited
    QString defaultSql;      // SQL literal; empty = the type's default
    bool nullable = false;

    static Column identity(const QString &name) { return {.name = name, .type = ColumnType::Identity}; }
    static Column integer(const QString &name, int def = 0) { return {.name = name, .type = ColumnType::Integer, .defaultSql = QString::number(def)}; }
    static Column bigint(const QString &name) { return {.name = name, .type = ColumnType::BigInt}; }
    static Column text(const QString &name, int size = 0) { return {.name = name, .type = ColumnType::Text, .size = size}; }
    static Column money(const QString &name) { return {.name = name, .type = ColumnType::Money}; }
    static Column real(const QString &name) { return {.name = name, .type = ColumnType::Double}; }
    static Column date(const QString &name) { return {.name = name, .type = ColumnType::Date}; }
    static Column dateTime(const QString &name) { return {.name = name, .type = ColumnType::DateTime}; }
    static Column flag(const QString &name, bool def = false)
    {
        return {.name = name, .type = ColumnType::Bool, .defaultSql = def ? QStringLiteral("1") : QStringLiteral("0")};
    }
    Column orNull() const { Column c = *this; c.nullable = true; c.defaultSql.clear(); return c; }
};
