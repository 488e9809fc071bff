/*
 * Each draw advances the state once through next; below, between and chance all reduce that one
 * draw to a range.
 */
#include "generator/DeterministicRandom.h"

quint64 DeterministicRandom::next()
{
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DeterministicRandom::below(int bound)
{
    // A bound of zero or less returns 0 without dividing.
    return bound <= 0 ? 0 : int(next() % quint64(bound));
}

int DeterministicRandom::between(int low, int high)
{
    return low + below(high - low + 1);
}

bool DeterministicRandom::chance(int percent)
{
    return below(100) < percent;
}
