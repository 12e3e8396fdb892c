#include "BookListSort.h"

#include "BookListColumns.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

CompareStyle columnCompareStyle(int column, bool thumbnailView, bool seriesBrowse)
{
    if (thumbnailView)
        return seriesBrowse ? CompareStyle::Number : CompareStyle::Text;
    switch (column) {
    case BookListColumn::BookNumber:
    case BookListColumn::Pages:
    case BookListColumn::Year:
        return CompareStyle::Number;
    case BookListColumn::Date:
        return CompareStyle::Date;
    case BookListColumn::PurchasePrice:
    case BookListColumn::ListPrice:
        return CompareStyle::Price;
    default:
        return CompareStyle::Text;
    }
}

QString caseBlindKey(const QString &text)
{
    QString key = text;
    for (QChar &c : key) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return key;
}

std::optional<double> readSortNumber(const QString &text, QChar decimalSeparator)
{
    if (text.isEmpty())
        return 0.0;
    QString plain = text;
    if (decimalSeparator != u'.') {
        // Only the locale's separator marks decimals; a point is no part of a number then.
        if (plain.contains(u'.'))
            return std::nullopt;
        plain.replace(decimalSeparator, u'.');
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readSortPrice(const QString &text, QChar decimalSeparator)
{
    QString plain = text;
    const qsizetype dollar = plain.indexOf(u'$');
    if (dollar >= 0)
        plain.remove(dollar, 1);
    return readSortNumber(plain, decimalSeparator);
}

qint64 sortDateKey(const QString &text, const RegionalFormats &formats)
{
    const QDate date = formats.parseDate(text);
    return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
}

namespace {

template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const std::optional<double> &a, const std::optional<double> &b)
{
    return a && b ? threeWay(*a, *b) : 0;
}

} // namespace

int compareCells(CompareStyle style, const QString &a, const QString &b, const RegionalFormats &formats)
{
    switch (style) {
    case CompareStyle::Text:
        return caseBlindKey(a).compare(caseBlindKey(b));
    case CompareStyle::Number:
        return compareNumbers(readSortNumber(a, formats.decimalSeparator()),
                              readSortNumber(b, formats.decimalSeparator()));
    case CompareStyle::Price:
        return compareNumbers(readSortPrice(a, formats.decimalSeparator()),
                              readSortPrice(b, formats.decimalSeparator()));
    case CompareStyle::Date:
        return threeWay(sortDateKey(a, formats), sortDateKey(b, formats));
    }
    return 0;
}

SortState sortAfterHeaderClick(SortState current, int column)
{
    if (column == current.column)
        return {column, !current.ascending};
    return {column, current.ascending};
}

namespace {

// Sorts indexes by precomputed keys; ties keep index order in both directions.
template <typename Key, typename Less>
std::vector<int> orderByKeys(const std::vector<Key> &keys, bool ascending, Less less)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Key &ka = keys[size_t(a)];
        const Key &kb = keys[size_t(b)];
        if (less(ka, kb))
            return ascending;
        if (less(kb, ka))
            return !ascending;
        return a < b;
    });
    return order;
}

struct NumberKey
{
    bool valid;
    double value;
};

} // namespace

std::vector<int> sortedOrder(int count, const std::function<QString(int index)> &textOf, CompareStyle style,
                             bool ascending, const RegionalFormats &formats)
{
    count = std::max(count, 0);
    switch (style) {
    case CompareStyle::Text: {
        std::vector<QString> keys;
        keys.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            keys.push_back(caseBlindKey(textOf(i)));
        return orderByKeys(keys, ascending, [](const QString &a, const QString &b) { return a < b; });
    }
    case CompareStyle::Number:
    case CompareStyle::Price: {
        const QChar separator = formats.decimalSeparator();
        std::vector<NumberKey> keys;
        keys.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const QString text = textOf(i);
            const std::optional<double> value =
                style == CompareStyle::Price ? readSortPrice(text, separator) : readSortNumber(text, separator);
            keys.push_back({value.has_value(), value.value_or(0.0)});
        }
        // Numbers first, in the direction asked for; the cells that are no number after
        // them, in index order.
        std::vector<int> numbers;
        std::vector<int> others;
        for (int i = 0; i < count; ++i)
            (keys[size_t(i)].valid ? numbers : others).push_back(i);
        std::vector<double> values;
        values.reserve(numbers.size());
        for (const int i : numbers)
            values.push_back(keys[size_t(i)].value);
        std::vector<int> order = orderByKeys(values, ascending, [](double a, double b) { return a < b; });
        for (int &position : order)
            position = numbers[size_t(position)];
        order.insert(order.end(), others.begin(), others.end());
        return order;
    }
    case CompareStyle::Date: {
        // Dates repeat a lot, and reading one is slow: read each text once.
        QHash<QString, qint64> days;
        std::vector<qint64> keys;
        keys.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const QString text = textOf(i);
            auto it = days.constFind(text);
            if (it == days.constEnd())
                it = days.insert(text, sortDateKey(text, formats));
            keys.push_back(*it);
        }
        return orderByKeys(keys, ascending, [](qint64 a, qint64 b) { return a < b; });
    }
    }
    return {};
}
