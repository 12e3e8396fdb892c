#pragma once

#include "catalog/DataDirectory.h"

#include <QString>

class Catalogue;

// The main window's commands that act on a book directly.
namespace BookCommands {

// Copies the book under a new key with " (Duplicate)" after its title, copies its
// cover files to the new key's names where they exist, and records "Duplicate Book".
// Returns the new key, or an empty text when no book has the key.
QString DuplicateBook(Catalogue &catalogue, const DataDirectory &dataDirectory, const QString &key);

// Records "Delete Book" and removes the book's row; the only record of the table is
// emptied instead. Its cover files and history records stay. Returns whether a book
// had the key.
bool DeleteBook(Catalogue &catalogue, const QString &key);

} // namespace BookCommands
