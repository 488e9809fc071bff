#pragma once

#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

// The values for a statement: a list in the order of its `?` placeholders, or a map by the names
// of its `:name` placeholders.
class Bindings
{
public:
    Bindings() = default;
    Bindings(std::initializer_list<QVariant> values) : m_values(values) {}
    Bindings(QVariantList values) : m_values(std::move(values)) {}
    Bindings(QVariantMap named) : m_named(std::move(named)), m_byName(true) {}

    bool byName() const { return m_byName; }
    const QVariantList &values() const { return m_values; }
    const QVariantMap &named() const { return m_named; }

private:
    QVariantList m_values;
    QVariantMap m_named;
    bool m_byName = false;
};
