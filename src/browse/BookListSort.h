#pragma once

#include "core/RegionalFormats.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How the cells of one column compare when the list is sorted.
enum class CompareStyle
{
    Text,   // ASCII letters upper-cased, then code by code
    Number, // empty is 0, the locale's decimal separator; no number: equal to anything
    Date,   // the locale's short date; no date: the earliest date
    Price   // as Number, after the first "$" of the text is removed
};

// The style of a column for the list as it is presented: in thumbnail view every
// column compares as text, or as a number while a series is browsed; in report view
// "Book #", "Pages" and "Year" are numbers, "Date" a date and the two prices prices.
CompareStyle columnCompareStyle(int column, bool thumbnailView, bool seriesBrowse);

// The text with the ASCII letters a to z upper-cased, nothing else changed.
QString caseBlindKey(const QString &text);
// A cell read as a number: empty counts as 0; none when the text is no number.
std::optional<double> readSortNumber(const QString &text, QChar decimalSeparator);
// A price cell: the first "$" removed, then read as a number.
std::optional<double> readSortPrice(const QString &text, QChar decimalSeparator);
// A cell read as a date, as a day number; the earliest possible day when it is no date.
qint64 sortDateKey(const QString &text, const RegionalFormats &formats);

// Compares two cells in ascending order: negative, 0 or positive.
int compareCells(CompareStyle style, const QString &a, const QString &b,
                 const RegionalFormats &formats = RegionalFormats::current());

struct SortState
{
    int column = 0;
    bool ascending = true;

    bool operator==(const SortState &) const = default;
};

// A click on a column header: the sort column's header reverses the direction,
// another header becomes the sort column with the direction kept.
SortState sortAfterHeaderClick(SortState current, int column);

// The order of items sorted by their texts, item i showing texts[textIndex[i]]; lists
// repeat their texts (names, years, dates), and each distinct text is read once. Result
// and rules as below.
std::vector<int> sortedOrder(const QList<QString> &texts, const std::vector<int> &textIndex, CompareStyle style,
                             bool ascending, const RegionalFormats &formats = RegionalFormats::current());

// The order of `count` items sorted by their texts as CompareStyle::Text compares them,
// with the rules below, without holding every text at once: each item keeps the first
// sixteen codes of its text, and only items that share those are compared whole, their
// texts asked for again. For long lists of mostly different texts (titles).
std::vector<int> sortedTextOrder(int count, const std::function<QString(int index)> &textOf, bool ascending);

// As sortedTextOrder, for texts given as UTF-8 that stay where they are for the whole
// call (cells of a table): nothing is decoded or copied, and texts that share their first
// sixteen codes are compared byte by byte, which orders well-formed UTF-8 as their codes
// would be ordered; texts outside the Basic Multilingual Plane or not well formed are
// compared decoded. Same order as sortedTextOrder on the decoded texts.
// With TextReading::AnyThread, a long list asks for its texts from several threads at
// once, which textOf must allow.
enum class TextReading
{
    OneThread,
    AnyThread
};
std::vector<int> sortedUtf8TextOrder(int count, const std::function<QByteArrayView(int index)> &textOf, bool ascending,
                                     TextReading reading = TextReading::OneThread);
// The sort keys behind sortedUtf8TextOrder, for a caller that reads the texts itself in
// a pass that reads each row once for several things: each item's text is given once,
// from any thread, then the order is asked for. The texts are asked for again through
// textOf only where longer ones share their beginning.
class Utf8SortKeys
{
public:
    explicit Utf8SortKeys(int count);
    ~Utf8SortKeys();
    Utf8SortKeys(const Utf8SortKeys &) = delete;
    Utf8SortKeys &operator=(const Utf8SortKeys &) = delete;

    void set(int index, QByteArrayView text);
    // The keys of the items [from, from + count) become those of the items from `to` on
    // (to <= from): for callers that drop items after giving their texts.
    void moveDown(int from, int to, int count);
    // The order of the items 0 to count - 1, as sortedUtf8TextOrder gives it; with
    // sameAsBefore, also for each place whether its text equals the one before.
    std::vector<int> order(int count, const std::function<QByteArrayView(int index)> &textOf, bool ascending,
                           std::vector<bool> *sameAsBefore = nullptr);

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};

// The places of UTF-8 texts in the ascending order of sortedUtf8TextOrder, counted from
// 0, equal texts sharing one: lists of any of the texts then sort by these numbers alone.
// The texts are asked for from several threads at once.
std::vector<quint32> utf8TextRanks(int count, const std::function<QByteArrayView(int index)> &textOf);
// The order of items by such numbers (ranks[i] for item i), as sortedTextOrder orders:
// descending reverses it, and equal numbers keep their index order in either direction.
std::vector<int> sortedRankOrder(const std::vector<quint32> &ranks, bool ascending);

// The order of `count` items sorted by their texts: result[i] is the index of the item
// placed at position i. Descending reverses every comparison. Items that compare
// equal keep their index order (the order they were listed in), whatever the
// direction. A cell that is no number compares equal to every other cell, so any
// place for it is a correct order; such items are gathered after the numbers.
std::vector<int> sortedOrder(int count, const std::function<QString(int index)> &textOf, CompareStyle style,
                             bool ascending, const RegionalFormats &formats = RegionalFormats::current());
