#pragma once

#include <QString>
#include <QStringList>

// The outcome of an operation that can fail: success, or the message to show. Either
// way it may carry warnings: things the user should hear about that did not stop the
// operation (a damaged table file that was read as far as it could be).
struct Result
{
    bool ok = true;
    QString error;
    QStringList warnings;

    static Result success() { return {}; }
    static Result failure(const QString &message) { return {false, message, {}}; }
    explicit operator bool() const { return ok; }
};
