#pragma once

#include "lookup/SearchResults.h"

#include <QString>
#include <QStringList>

#include <array>

class BookEditor;
class SettingsFile;

// The nine import boxes of the results window, in the order the import runs them.
enum class ImportItem
{
    Cover,
    Title,
    Author,
    Publisher,
    Isbn,
    Binding,
    Pages,
    Year,
    Description
};
inline constexpr int kImportItemCount = 9;
using ImportChoices = std::array<bool, kImportItemCount>;

// The settings keys of the nine choices, section "Amazon".
QStringList importChoiceKeys();
ImportChoices readImportChoices(const SettingsFile &settings);
void writeImportChoices(SettingsFile &settings, const ImportChoices &choices);

// The seven value fields of the results window, as the user may have corrected them.
enum class ValueField
{
    Title,
    Author,
    Publisher,
    Isbn,
    Binding,
    Pages,
    Year
};
inline constexpr int kValueFieldCount = 7;
using ImportValues = std::array<QString, kValueFieldCount>;
ImportValues valuesOf(const LookupResult &result);

// What the book editor must do for the import besides taking field values.
class LookupImportTarget
{
public:
    virtual ~LookupImportTarget() = default;
    virtual BookEditor &bookEditor() = 0;
    // Makes the book's cover files from the picture file without a cover history record.
    virtual void setCoverFromFile(const QString &path) = 0;
    // The fields changed: show them, run the title and author change handling, mark new
    // lookup names and check the ISBN.
    virtual void fieldsImported() = 0;
};

// Copies the ticked values (title to description; the cover is the window's own step)
// into the editor, each with its "Amazon Import" history record written whether or
// not the value changes.
void importValues(BookEditor &editor, const ImportChoices &choices, const ImportValues &values,
                  const QString &description);
// The cover step after the picture arrived in pictureFile.
void importCover(LookupImportTarget &target, const LookupResult &result, const QString &pictureFile);
