/*
 * Appends missing columns to catalogue tables, judging a table's layout by its column count alone,
 * and strips commas from page counts in memory, leaving the flag to the caller.
 */
#include "store/SchemaUpgrade.h"

#include "store/Catalogue.h"

namespace {

constexpr int kNewColumnWidth = 64;

void addColumns(CatalogTable &table, const QStringList &headers)
{
    // Taken before the table grows, since the old count is the index of the first new column: 12
    // columns and two headers give columns 12 and 13.
    const int first = table.ColCount();
    table.SetColCount(first + int(headers.size()));
    for (int i = 0; i < headers.size(); ++i) {
        table.SetCell(first + i, 0, headers[i]);
        table.SetColumnWidth(first + i, kNewColumnWidth);
    }
}

} // namespace

void UpgradeSchema(Catalogue &catalogue)
{
    CatalogTable &books = catalogue.Database_Books;
    // These three tests must stay in ascending order: each reads the count afresh, so 21 columns
    // become 22, 23 and then 24 in one call. Reversed, they would stop at 22.
    if (books.ColCount() == 21)
        addColumns(books, {QStringLiteral("Tags")});
    if (books.ColCount() == 22)
        addColumns(books, {QStringLiteral("Rating")});
    if (books.ColCount() == 23)
        addColumns(books, {QStringLiteral("eBook File")});
    if (catalogue.Database_Authors.ColCount() == 6)
        addColumns(catalogue.Database_Authors, {QStringLiteral("Country")});
    if (catalogue.Database_WishList.ColCount() == 12)
        addColumns(catalogue.Database_WishList, {QStringLiteral("ISBN"), QStringLiteral("Category")});
}

PagesMigration RunPagesMigration(CatalogTable &books, const PagesMigrationFlag &flag)
{
    if (flag.pagesMigrated())
        return PagesMigration::AlreadyDone;
    PagesMigration outcome = PagesMigration::NothingChanged;
    // Row 0 holds the headers, so records start at 1.
    for (int row = 1; row < books.RowCount(); ++row) {
        const QByteArrayView pages = books.CellUtf8(BookCol::Pages, row);
        if (pages.contains(',')) {
            books.SetCell(BookCol::Pages, row, books.GetCell(BookCol::Pages, row).remove(u','));
            outcome = PagesMigration::PagesChanged;
        }
    }
    return outcome;
}
