#pragma once

#include <QList>
#include <QtGlobal>

// A small reproducible random source (SplitMix64): one seed gives the same numbers on every
// machine and compiler, which the standard distributions do not promise. Seeding it with an
// entity's kind and number makes that entity's data independent of how many others are made.
class DeterministicRandom
{
public:
    explicit DeterministicRandom(quint64 seed) : m_state(seed) {}
    DeterministicRandom(quint64 kind, qint64 number) : m_state(kind * 0x9E3779B97F4A7C15ULL + quint64(number)) {}

    quint64 next();
    int below(int bound);                  // 0 .. bound - 1
    int between(int low, int high);        // low .. high, both included
    bool chance(int percent);              // true percent times in a hundred

    template <typename T>
    const T &pick(const QList<T> &values) { return values.at(below(int(values.size()))); }

private:
    quint64 m_state;
};
