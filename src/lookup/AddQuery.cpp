/*
 * Judges whether a query is complete, carries it into a new book's fields and keeps its mode in
 * the settings. The mode alone decides which inputs count; text left in the others is ignored.
 */
#include "lookup/AddQuery.h"

#include "editing/BookEditor.h"
#include "settings/SettingsFile.h"

bool AddQuery::importEnabled() const
{
    switch (mode) {
    case ByIsbn:
        return !isbn.isEmpty();
    case ByAuthorTitle:
        return !title.isEmpty() && !author.isEmpty();
    // The mode is a plain int, so other values count as a keyword search too.
    default:
        return !keyword.isEmpty();
    }
}

void AddQuery::prefill(BookFields &fields) const
{
    switch (mode) {
    case ByIsbn:
        fields.isbn = isbn;
        break;
    case ByAuthorTitle:
        fields.title = title;
        fields.author = author;
        break;
    default:
        fields.title = keyword;
        break;
    }
}

int AddQuery::readMode(const SettingsFile &settings)
{
    const int mode = settings.readInteger(QStringLiteral("Amazon"), QStringLiteral("Add From Mode Integer"), 0);
    // A stored 7, for example, becomes ByKeyword.
    return mode == ByIsbn || mode == ByAuthorTitle ? mode : ByKeyword;
}

void AddQuery::writeMode(SettingsFile &settings, int mode)
{
    settings.writeInteger(QStringLiteral("Amazon"), QStringLiteral("Add From Mode Integer"), mode);
}
