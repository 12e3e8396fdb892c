/*
 * Holds the one table of the book list's columns, with their captions and built-in widths, and
 * answers questions about them by column number. The caption and width getters index that table.
 * The check list functions derive from it by leaving out the two hidden columns, so a check list
 * position is not a column number and has to be converted.
 */
#include "browse/BookListColumns.h"

#include <QCoreApplication>

// The captions name the columns in the settings; the window shows them translated
// (context "BookListColumns").
const std::array<BookListColumnDef, BookListColumn::Count> &bookListColumns()
{
    // The rows must stand in the order of the BookListColumn enum, because a row's position is its
    // column number. A missing row would still compile and leave the last column with an empty
    // caption and width 0. QT_TRANSLATE_NOOP only marks the text for translation; the caption
    // stored here is the English one.
    static const std::array<BookListColumnDef, BookListColumn::Count> columns = {{
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Book Name")), 200},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Record Key")), 0},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Sort Key")), 0},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Author Name")), 150},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Series")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Book #")), 50},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Category")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Location")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Publisher")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Pages")), 50},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Year")), 50},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Binding")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "ISBN")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Store")), 100},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Date")), 75},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Purchase Price")), 50},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "List Price")), 50},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Read")), 40},
        {QLatin1String(QT_TRANSLATE_NOOP("BookListColumns", "Rating")), 50},
    }};
    return columns;
}

QString bookListColumnCaption(int column)
{
    // BookListModel::headerData passes its section on unchecked and relies on this test.
    if (column < 0 || column >= BookListColumn::Count)
        return QString();
    return bookListColumns()[column].caption;
}

int bookListColumnDefaultWidth(int column)
{
    if (column < 0 || column >= BookListColumn::Count)
        return 0;
    return bookListColumns()[column].defaultWidth;
}

bool isAlwaysHiddenColumn(int column)
{
    return column == BookListColumn::RecordKey || column == BookListColumn::SortKey;
}

QList<ReportColumnOptions> defaultReportColumns()
{
    QList<ReportColumnOptions> result;
    const QList<int> checkable = checklistColumns();
    const auto &columns = bookListColumns();
    // The two hidden columns are included, so the index in the result equals the column number;
    // the last field tells whether the column has a check list entry.
    for (int c = 0; c < int(columns.size()); ++c)
        result.append(
            {QString(columns[size_t(c)].caption), true, columns[size_t(c)].defaultWidth, checkable.contains(c)});
    return result;
}

QStringList reportColumnChecklist()
{
    QStringList result;
    for (const int column : checklistColumns())
        result.append(bookListColumnCaption(column));
    return result;
}

QList<int> checklistColumns()
{
    QList<int> result;
    for (int column = 0; column < BookListColumn::Count; ++column) {
        if (!isAlwaysHiddenColumn(column))
            result.append(column);
    }
    return result;
}

// Author Name is column 3 but entry 1, as columns 1 and 2 are left out. A number outside the
// columns also gives -1, since indexOf does not find it.
int checklistIndexOfColumn(int column)
{
    return isAlwaysHiddenColumn(column) ? -1 : int(checklistColumns().indexOf(column));
}
