#pragma once

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <limits>

// Nanoseconds as milliseconds with one decimal, the unit every timing line prints.
inline QString milliseconds(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 1) + QStringLiteral(" ms");
}

// Best of `repeat` runs of body in nanoseconds; prepare runs before each and is not timed.
template <typename Prepare, typename Body> qint64 bestOf(int repeat, Prepare &&prepare, Body &&body)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < repeat; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        body();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

template <typename Body> qint64 bestOf(int repeat, Body &&body)
{
    return bestOf(
        repeat, [] {}, body);
}
