#pragma once

#include <QtGlobal>

// SplitMix64: tiny, fast and the same on every platform and library, so a given
// seed always yields the same catalogue. The std distributions are not used on
// purpose, as their output differs between standard libraries.
class SplitMix64
{
public:
    explicit SplitMix64(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number from 0 to n - 1. Taking the high half of the product avoids the
    // modulo; the bias is far below anything a benchmark could notice.
    int below(int n) { return n <= 0 ? 0 : int(static_cast<unsigned __int128>(next()) * quint64(n) >> 64); }
    // A number from low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }

    template <typename List> const auto &pick(const List &list) { return list[below(int(list.size()))]; }

private:
    quint64 m_state;
};
