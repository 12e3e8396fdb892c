#include "browse/BookListColumns.h"

const std::array<BookListColumnDef, BookListColumn::Count> &bookListColumns()
{
    static const std::array<BookListColumnDef, BookListColumn::Count> columns = {{
        {QLatin1String("Book Name"), 200},     {QLatin1String("Record Key"), 0},  {QLatin1String("Sort Key"), 0},
        {QLatin1String("Author Name"), 150},   {QLatin1String("Series"), 100},    {QLatin1String("Book #"), 50},
        {QLatin1String("Category"), 100},      {QLatin1String("Location"), 100},  {QLatin1String("Publisher"), 100},
        {QLatin1String("Pages"), 50},          {QLatin1String("Year"), 50},       {QLatin1String("Binding"), 100},
        {QLatin1String("ISBN"), 100},          {QLatin1String("Store"), 100},     {QLatin1String("Date"), 75},
        {QLatin1String("Purchase Price"), 50}, {QLatin1String("List Price"), 50}, {QLatin1String("Read"), 40},
        {QLatin1String("Rating"), 50},
    }};
    return columns;
}

QString bookListColumnCaption(int column)
{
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

int checklistIndexOfColumn(int column)
{
    return isAlwaysHiddenColumn(column) ? -1 : int(checklistColumns().indexOf(column));
}
