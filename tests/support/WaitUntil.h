#pragma once

#include <QTest>

#include <functional>

// Runs the event loop until done() holds, for at most 20 s: the answers of a server on
// this machine arrive in milliseconds, the bound only ends a test that went wrong.
inline bool waitUntil(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 20000);
}
