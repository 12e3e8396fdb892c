#pragma once

#include <QString>

// The outcome of an operation that can fail: success, or the message to show.
struct Result
{
    bool ok = true;
    QString error;

    static Result success() { return {}; }
    static Result failure(const QString &message) { return {false, message}; }
    explicit operator bool() const { return ok; }
};
