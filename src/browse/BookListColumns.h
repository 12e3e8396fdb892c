#pragma once

#include "settings/MainWindowSettings.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The columns of the book list, in their fixed order. Column 0 is the item's caption.
namespace BookListColumn {
enum : int
{
    BookName,
    RecordKey,
    SortKey,
    AuthorName,
    Series,
    BookNumber,
    Category,
    Location,
    Publisher,
    Pages,
    Year,
    Binding,
    Isbn,
    Store,
    Date,
    PurchasePrice,
    ListPrice,
    Read,
    Rating
};
constexpr int Count = 19;
} // namespace BookListColumn

struct BookListColumnDef
{
    QLatin1String caption;
    int defaultWidth;
};

// Caption and built-in width of every column, in column order.
const std::array<BookListColumnDef, BookListColumn::Count> &bookListColumns();

QString bookListColumnCaption(int column);
int bookListColumnDefaultWidth(int column);

// "Record Key" and "Sort Key": never shown, never resized, not in the column check list.
bool isAlwaysHiddenColumn(int column);

// The 19 columns with their captions and built-in widths, all shown: what the main
// window gives the settings reader as the report columns' defaults.
QList<ReportColumnOptions> defaultReportColumns();

// The entries of the "Columns Displayed" check list: the captions of all columns but
// "Record Key" and "Sort Key", in column order (17 entries).
QStringList reportColumnChecklist();
// The column of each check list entry, in check list order.
QList<int> checklistColumns();
// The check list entry of a column; -1 for the two columns that have none.
int checklistIndexOfColumn(int column);
