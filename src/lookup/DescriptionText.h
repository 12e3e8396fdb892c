#pragma once

#include <QByteArray>
#include <QString>

// Each "<" together with the text up to and including the next ">" after it removed.
// A "<" without a ">" after it drops the rest of the text, so the removal always ends.
QString removeTags(const QString &text);

// The description held by a LibraryThing descriptions page, or empty when the page has
// no description block.
QString libraryThingDescription(const QByteArray &page);

// The description held by a product page's "productDescription" block, without its
// heading line; empty when the page has no such block.
QString productPageDescription(const QByteArray &page);

// What an ISBNdb books answer holds.
struct IsbndbDescription
{
    enum class Outcome
    {
        Description,  // text holds the book's summary (possibly empty)
        Unreadable,   // not XML
        LimitReached, // the answer carries an "ErrorMessage" element
    };
    Outcome outcome = Outcome::Unreadable;
    QString text;
};
IsbndbDescription isbndbDescription(const QByteArray &answer);
