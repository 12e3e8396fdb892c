/*
 * Moves the ticked parts of a lookup result into the book editor and keeps the ticks in the
 * settings file. The choices and values are plain arrays indexed by ImportItem and ValueField, so
 * the key list and valuesOf() must keep the order of those enums. Neither import function calls
 * fieldsImported(), so showing the changed fields is a separate step.
 */
#include "lookup/LookupImport.h"

#include "catalog/History.h"
#include "editing/BookEditor.h"
#include "settings/SettingsFile.h"

namespace {

const QString kAmazonSection = QStringLiteral("Amazon");

} // namespace

QStringList importChoiceKeys()
{
    // Position is meaning here: entry i is stored for ImportItem i. Swapping two keys would make
    // saved ticks apply to the wrong fields, and a shorter list would be read past its end.
    return {QStringLiteral("Import Book Cover Image"),
            QStringLiteral("Import Title"),
            QStringLiteral("Import Author"),
            QStringLiteral("Import Publisher"),
            QStringLiteral("Import ISBN"),
            QStringLiteral("Import Binding"),
            QStringLiteral("Import Pages"),
            QStringLiteral("Import Year"),
            QStringLiteral("Import Description")};
}

ImportChoices readImportChoices(const SettingsFile &settings)
{
    ImportChoices choices{};
    const QStringList keys = importChoiceKeys();
    for (int i = 0; i < kImportItemCount; ++i)
        choices[i] = settings.readBool(kAmazonSection, keys[i], false);
    return choices;
}

void writeImportChoices(SettingsFile &settings, const ImportChoices &choices)
{
    const QStringList keys = importChoiceKeys();
    for (int i = 0; i < kImportItemCount; ++i) {
        // The first failed write ends the loop; the keys after it are not attempted.
        if (!settings.writeBool(kAmazonSection, keys[i], choices[i]))
            return;
    }
}

ImportValues valuesOf(const LookupResult &result)
{
    // The order must follow ValueField. The caption becomes the title and the EAN becomes the
    // ISBN. A missing entry would still compile and leave an empty string at the end.
    return {result.caption, result.author, result.publisher, result.ean, result.binding, result.pages, result.year};
}

void importValues(BookEditor &editor, const ImportChoices &choices, const ImportValues &values,
                  const QString &description)
{
    BookFields &fields = editor.fields();
    const auto ticked = [&choices](ImportItem item) { return choices[int(item)]; };
    const auto value = [&values](ValueField field) { return values[int(field)]; };
    const QString &type = HistoryType::AmazonImport;
    if (ticked(ImportItem::Title)) {
        // The record takes the old value from the field, so it has to be written before the
        // assignment; the other way round it would show the new value twice. The steps below
        // follow the same order.
        editor.AddHistoryRecord(type, QStringLiteral("Title"), fields.title, value(ValueField::Title));
        fields.title = value(ValueField::Title);
    }
    if (ticked(ImportItem::Author)) {
        editor.AddHistoryRecord(type, QStringLiteral("Author"), fields.author, value(ValueField::Author));
        // A name that differs only in case keeps the editor's spelling: "le guin" stays when the
        // result says "Le Guin".
        if (fields.author.compare(value(ValueField::Author), Qt::CaseInsensitive) != 0)
            fields.author = value(ValueField::Author);
    }
    if (ticked(ImportItem::Publisher)) {
        editor.AddHistoryRecord(type, QStringLiteral("Publisher"), fields.publisher, value(ValueField::Publisher));
        fields.publisher = value(ValueField::Publisher);
    }
    if (ticked(ImportItem::Isbn)) {
        editor.AddHistoryRecord(type, QStringLiteral("ISBN"), fields.isbn, value(ValueField::Isbn));
        fields.isbn = value(ValueField::Isbn);
    }
    if (ticked(ImportItem::Binding)) {
        editor.AddHistoryRecord(type, QStringLiteral("Binding"), fields.binding, value(ValueField::Binding));
        fields.binding = value(ValueField::Binding);
    }
    if (ticked(ImportItem::Pages)) {
        editor.AddHistoryRecord(type, QStringLiteral("Number of Pages"), fields.pages, value(ValueField::Pages));
        fields.pages = value(ValueField::Pages);
    }
    if (ticked(ImportItem::Year)) {
        editor.AddHistoryRecord(type, QStringLiteral("Year"), fields.year, value(ValueField::Year));
        fields.year = value(ValueField::Year);
    }
    if (ticked(ImportItem::Description)) {
        // The record only notes that the description changed; neither the old nor the new text is
        // kept in it.
        editor.AddHistoryRecord(type, QStringLiteral("Description"), QString(), QStringLiteral("Changed Description"));
        // Plain text: the editor shows text that is not rich text as it is.
        fields.description = description;
    }
}

void importCover(LookupImportTarget &target, const LookupResult &result, const QString &pictureFile)
{
    // Without a thumbnail address the book's cover files stay as they are, while the large image
    // address and the history record are still set.
    if (!result.thumbnailUrl.isEmpty())
        target.setCoverFromFile(pictureFile);
    BookEditor &editor = target.bookEditor();
    editor.AmazonImageUrl = result.largeImageUrl;
    editor.AddHistoryRecord(HistoryType::AmazonImport, QStringLiteral("Cover Image"), QString(),
                            QStringLiteral("Changed Image"));
}
