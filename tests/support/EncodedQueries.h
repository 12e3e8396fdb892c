#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Lookup queries as typed and as they must reach the server: every byte outside the
// unreserved characters percent-encoded, "%" itself included. Adds the columns "query"
// and "encoded" and one row per query to the running _data() function.
inline void addEncodedQueryRows()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("percent") << QStringLiteral("50% off") << QByteArray("50%25%20off");
    QTest::newRow("plus, ampersand and hash") << QStringLiteral("C++ & C#") << QByteArray("C%2B%2B%20%26%20C%23");
    QTest::newRow("not ascii") << QStringLiteral("na\u00efve caf\u00e9") << QByteArray("na%C3%AFve%20caf%C3%A9");
    QTest::newRow("plus") << QStringLiteral("a+b") << QByteArray("a%2Bb");
    QTest::newRow("slash, question mark and hash") << QStringLiteral("x/y?z#w") << QByteArray("x%2Fy%3Fz%23w");
}
