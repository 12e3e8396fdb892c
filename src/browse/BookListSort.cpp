#include "browse/BookListSort.h"

#include "browse/BookListColumns.h"
#include "core/Parallel.h"
#include "store/HugePageArray.h"

#include <QHash>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// The first sixteen UTF-16 codes of a key, packed so that comparing the numbers orders
// as comparing the texts would, as far as these codes go. Sorting compares them
// without touching the texts, which lie all over memory.
struct TextPrefix
{
    static constexpr int kCodes = 16;
    std::array<quint64, kCodes / 4> words{};

    // caseBlind: the codes of caseBlindKey(text), without making it.
    explicit TextPrefix(const QString &key, bool caseBlind = false)
    {
        const qsizetype n = std::min<qsizetype>(key.size(), kCodes);
        const QChar *codes = key.constData();
        for (qsizetype i = 0; i < n; ++i) {
            quint64 code = codes[i].unicode();
            if (caseBlind && code >= u'a' && code <= u'z')
                code -= u'a' - u'A';
            words[size_t(i / 4)] |= code << (16 * (3 - i % 4));
        }
    }
    auto operator<=>(const TextPrefix &) const = default;
};

// Whether a text is well-formed UTF-8 of the Basic Multilingual Plane, whose bytes
// order as its UTF-16 codes do. Not for four-byte sequences, malformed bytes, a byte
// order mark or the codes U+FFFE and U+FFFF (which decoding may treat apart): such
// texts are compared decoded.
bool isPlainUtf8(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (p < end) {
        // Runs of ASCII, as most of nearly every title is, are passed over a word at a time.
        quint64 word;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0))
            p += 8;
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            p += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || !continuation(p[1]))
                return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (end - p < 3 || !continuation(p[1]) || !continuation(p[2]))
                return false;
            const int code = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Overlong forms, surrogates, the byte order mark and the two non-characters.
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFEFF || code >= 0xFFFE)
                return false;
            p += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The eight bytes with a to z upper-cased, all at once: a byte is a small letter when
// its low seven bits reach 'a' but not beyond 'z' and its top bit is clear. No sum
// carries into the next byte.
inline quint64 upperAsciiLetters(quint64 word)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kTops = kOnes * 0x80;
    const quint64 low = word & (kOnes * 0x7F);
    const quint64 fromA = low + kOnes * (0x80 - 'a');
    const quint64 beyondZ = low + kOnes * (0x80 - 'z' - 1);
    const quint64 small = fromA & ~beyondZ & ~word & kTops;
    return word - (small >> 2);
}

// The first bytes of a case-blind key written code by code (each UTF-16 code as UTF-8
// writes a code of its size, surrogates included), so that the bytes order as the codes
// do; for a plain text (isPlainUtf8) they are its own bytes with a to z upper-cased.
// Texts whose bytes all fit are told apart by the prefix and their length alone.
struct BytePrefix
{
    static constexpr int kWords = 5;
    static constexpr int kBytes = kWords * 8;
    std::array<quint64, kWords> words{};
    // The length in these bytes, or kBytes + 1 for any text longer than the prefix.
    quint32 length = 0;
    // The item whose text it is, kept here where the padding would be; not compared.
    int index = 0;

    void setBytes(const unsigned char *bytes, qsizetype size)
    {
        length = quint32(std::min<qsizetype>(size, kBytes + 1));
        std::array<unsigned char, kBytes> buffer{};
        if (size > 0) // an empty text may come without bytes at all
            std::memcpy(buffer.data(), bytes, size_t(std::min<qsizetype>(size, kBytes)));
        for (int w = 0; w < kWords; ++w) {
            quint64 word;
            std::memcpy(&word, buffer.data() + w * 8, 8);
            // The first byte highest, so that the words order as the bytes do.
            words[size_t(w)] = qFromBigEndian(upperAsciiLetters(word));
        }
    }
    static BytePrefix ofPlain(QByteArrayView text)
    {
        BytePrefix prefix;
        prefix.setBytes(reinterpret_cast<const unsigned char *>(text.data()), text.size());
        return prefix;
    }
    static BytePrefix ofDecoded(const QString &key)
    {
        QVarLengthArray<unsigned char, kBytes + 3> bytes;
        qsizetype size = 0;
        for (const QChar c : key) {
            const char16_t code = c.unicode();
            if (code < 0x80) {
                size += 1;
                if (bytes.size() < kBytes)
                    bytes.append(static_cast<unsigned char>(code));
            } else if (code < 0x800) {
                size += 2;
                if (bytes.size() < kBytes) {
                    bytes.append(static_cast<unsigned char>(0xC0 | (code >> 6)));
                    bytes.append(static_cast<unsigned char>(0x80 | (code & 0x3F)));
                }
            } else {
                size += 3;
                if (bytes.size() < kBytes) {
                    bytes.append(static_cast<unsigned char>(0xE0 | (code >> 12)));
                    bytes.append(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
                    bytes.append(static_cast<unsigned char>(0x80 | (code & 0x3F)));
                }
            }
        }
        BytePrefix prefix;
        prefix.setBytes(bytes.constData(), std::min<qsizetype>(bytes.size(), kBytes));
        prefix.length = quint32(std::min<qsizetype>(size, kBytes + 1));
        return prefix;
    }
    bool complete() const { return length <= quint32(kBytes); }
    int compare(const BytePrefix &other) const
    {
        for (int w = 0; w < kWords; ++w) {
            if (words[size_t(w)] != other.words[size_t(w)])
                return words[size_t(w)] < other.words[size_t(w)] ? -1 : 1;
        }
        return length == other.length ? 0 : (length < other.length ? -1 : 1);
    }
};

// Compares plain UTF-8 texts (see isPlainUtf8) as their case-blind codes compare.
int comparePlainUtf8(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : int(c); };
    for (qsizetype i = 0; i < n; ++i) {
        const int x = upper(static_cast<unsigned char>(a[i]));
        const int y = upper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Gives every distinct key its place in ascending order; equal keys share a place.
template <typename Key, typename Less, typename Equal>
std::vector<int> ranksOf(const std::vector<Key> &keys, Less less, Equal equal)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
    std::vector<int> ranks(keys.size());
    int rank = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || !equal(keys[size_t(order[i - 1])], keys[size_t(order[i])]))
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

// The ranks of distinct texts in a style; -1 for a text that is no number.
std::vector<int> rankTexts(const QList<QString> &texts, CompareStyle style, const RegionalFormats &formats)
{
    switch (style) {
    case CompareStyle::Text: {
        // Sorted in place, the prefixes sit side by side in memory.
        struct Key
        {
            TextPrefix prefix;
            QString text;
            int index;
        };
        std::vector<Key> keys;
        keys.reserve(size_t(texts.size()));
        for (const QString &text : texts) {
            QString key = caseBlindKey(text);
            keys.push_back({TextPrefix(key), std::move(key), int(keys.size())});
        }
        std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return a.text < b.text;
        });
        std::vector<int> ranks(keys.size());
        int rank = -1;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i == 0 || keys[i - 1].prefix != keys[i].prefix || keys[i - 1].text != keys[i].text)
                ++rank;
            ranks[size_t(keys[i].index)] = rank;
        }
        return ranks;
    }
    case CompareStyle::Number:
    case CompareStyle::Price: {
        const QChar separator = formats.decimalSeparator();
        std::vector<double> values;
        std::vector<int> valid; // distinct text -> index into values, -1 when no number
        for (const QString &text : texts) {
            const std::optional<double> value =
                style == CompareStyle::Price ? readSortPrice(text, separator) : readSortNumber(text, separator);
            valid.push_back(value ? int(values.size()) : -1);
            if (value)
                values.push_back(*value);
        }
        const std::vector<int> valueRanks =
            ranksOf(values, std::less<double>(), [](double a, double b) { return !(a < b) && !(b < a); });
        std::vector<int> ranks(valid.size());
        for (size_t i = 0; i < valid.size(); ++i)
            ranks[i] = valid[i] < 0 ? -1 : valueRanks[size_t(valid[i])];
        return ranks;
    }
    case CompareStyle::Date: {
        std::vector<qint64> days;
        days.reserve(size_t(texts.size()));
        for (const QString &text : texts)
            days.push_back(sortDateKey(text, formats));
        return ranksOf(days, std::less<qint64>(), std::equal_to<qint64>());
    }
    }
    return std::vector<int>(size_t(texts.size()), 0);
}

} // namespace

std::vector<int> sortedOrder(const QList<QString> &texts, const std::vector<int> &textIndex, CompareStyle style,
                             bool ascending, const RegionalFormats &formats)
{
    const std::vector<int> ranks = rankTexts(texts, style, formats);
    const int rankCount = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;

    // Buckets in the direction asked for, cells that are no number in the last one;
    // filled in item order, so equal items keep it.
    const int count = int(textIndex.size());
    std::vector<int> bucket(textIndex.size());
    std::vector<int> start(size_t(rankCount) + 2, 0);
    for (int i = 0; i < count; ++i) {
        const int rank = ranks[size_t(textIndex[size_t(i)])];
        bucket[size_t(i)] = rank < 0 ? rankCount : (ascending ? rank : rankCount - 1 - rank);
        ++start[size_t(bucket[size_t(i)]) + 1];
    }
    for (size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    std::vector<int> order(textIndex.size());
    for (int i = 0; i < count; ++i)
        order[size_t(start[size_t(bucket[size_t(i)])]++)] = i;
    return order;
}

std::vector<int> sortedTextOrder(int count, const std::function<QString(int index)> &textOf, bool ascending)
{
    struct Item
    {
        TextPrefix prefix;
        int index;
    };
    std::vector<Item> items;
    items.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        items.push_back({TextPrefix(textOf(i), true), i});
    // Equal texts keep their index order in either direction.
    std::sort(items.begin(), items.end(), [ascending](const Item &a, const Item &b) {
        if (a.prefix != b.prefix)
            return ascending ? a.prefix < b.prefix : b.prefix < a.prefix;
        return a.index < b.index;
    });
    std::vector<int> order(items.size());
    std::vector<std::pair<QString, int>> run;
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        while (end < items.size() && items[end].prefix == items[first].prefix)
            ++end;
        if (end - first == 1) {
            order[first] = items[first].index;
        } else {
            // The texts that share their beginning, compared whole.
            run.clear();
            for (size_t i = first; i < end; ++i)
                run.emplace_back(caseBlindKey(textOf(items[i].index)), items[i].index);
            std::stable_sort(run.begin(), run.end(), [ascending](const auto &a, const auto &b) {
                return ascending ? a.first < b.first : b.first < a.first;
            });
            for (size_t i = first; i < end; ++i)
                order[i] = run[i - first].second;
        }
        first = end;
    }
    return order;
}

namespace {

// Puts the items in the order of `before`, which must tell every two items apart:
// place(position, item) is told where each item goes, and link(position, earlier,
// later) is told the items at position - 1 and position. A long list on a machine of
// several processors is cut in two halves, sorted at once, and merged at once from
// both ends, each end placing half of the items.
template <typename Item, typename Before, typename Place, typename Link>
void sortInParts(Item *first, size_t count, const Before &before, const Place &place, const Link &link)
{
    constexpr size_t kLeastPerPart = 1 << 16;
    if (count < 2 * kLeastPerPart || ParallelThreads() < 2) {
        std::sort(first, first + count, before);
        for (size_t position = 0; position < count; ++position) {
            place(position, first[position]);
            if (position > 0)
                link(position, first[position - 1], first[position]);
        }
        return;
    }
    Item *const middle = first + count / 2;
    Item *const end = first + count;
    RunInParallel(
        {0, 1}, [&](int part) { part == 0 ? std::sort(first, middle, before) : std::sort(middle, end, before); }, 2);

    // As `before` tells every two items apart, the merged order is the only one: the
    // smallest items taken from the front and the largest from the back meet exactly.
    const size_t frontCount = count / 2;
    const Item *frontLast = nullptr;
    const Item *backFirst = nullptr;
    RunInParallel(
        {0, 1},
        [&](int part) {
            if (part == 0) {
                const Item *a = first;
                const Item *b = middle;
                const Item *earlier = nullptr;
                for (size_t position = 0; position < frontCount; ++position) {
                    const Item *next = b == end || (a != middle && !before(*b, *a)) ? a++ : b++;
                    place(position, *next);
                    if (earlier)
                        link(position, *earlier, *next);
                    earlier = next;
                }
                frontLast = earlier;
            } else {
                const Item *a = middle; // the items before it are left to take
                const Item *b = end;
                const Item *later = nullptr;
                for (size_t position = count; position-- > frontCount;) {
                    const Item *next = b == middle || (a != first && before(b[-1], a[-1])) ? --a : --b;
                    place(position, *next);
                    if (later)
                        link(position + 1, *next, *later);
                    later = next;
                }
                backFirst = later;
            }
        },
        2);
    if (frontLast && backFirst)
        link(frontCount, *frontLast, *backFirst);
}

} // namespace

// Small, so that a million of them sort quickly.
struct Utf8SortKeys::Keys
{
    explicit Keys(size_t count) : items(count) {}
    HugePageArray<BytePrefix> items;
};

Utf8SortKeys::Utf8SortKeys(int count) : m_keys(std::make_unique<Keys>(size_t(std::max(count, 0)))) {}

Utf8SortKeys::~Utf8SortKeys() = default;

void Utf8SortKeys::set(int index, QByteArrayView text)
{
    BytePrefix &item = m_keys->items[size_t(index)];
    item = isPlainUtf8(text) ? BytePrefix::ofPlain(text) : BytePrefix::ofDecoded(caseBlindKey(QString::fromUtf8(text)));
    item.index = index;
}

void Utf8SortKeys::moveDown(int from, int to, int count)
{
    for (int i = 0; i < count; ++i) {
        BytePrefix &item = m_keys->items[size_t(to + i)];
        item = m_keys->items[size_t(from + i)];
        item.index = to + i;
    }
}

std::vector<int> Utf8SortKeys::order(int count, const std::function<QByteArrayView(int index)> &textOf, bool ascending,
                                     std::vector<bool> *sameAsBefore)
{
    using Item = BytePrefix;
    static_assert(sizeof(Item) == 48);
    count = std::clamp(count, 0, int(m_keys->items.size()));
    // Texts told apart by their prefixes are in order; equal texts keep their index
    // order in either direction. A long list sorts in two halves at once, merged after:
    // the order is the same.
    const auto before = [ascending](const Item &a, const Item &b) {
        if (const int c = a.compare(b); c != 0)
            return ascending ? c < 0 : c > 0;
        return a.index < b.index;
    };
    // Each place notes whether its prefix is the one before it and whether the prefix
    // holds its whole text; runs of longer texts that share their prefix are put in
    // order after.
    constexpr unsigned char kSamePrefix = 1;
    constexpr unsigned char kLonger = 2;
    std::vector<int> order(static_cast<size_t>(count));
    std::vector<unsigned char> marks(static_cast<size_t>(count));
    sortInParts(
        m_keys->items.begin(), size_t(count), before,
        [&](size_t position, const Item &item) {
            order[position] = item.index;
            if (!item.complete())
                marks[position] |= kLonger;
        },
        [&](size_t position, const Item &earlier, const Item &later) {
            if (earlier.compare(later) == 0)
                marks[position] |= kSamePrefix;
        });
    struct Run
    {
        size_t first;
        size_t end;
    };
    std::vector<Run> runs;
    if (sameAsBefore) {
        sameAsBefore->clear();
        sameAsBefore->reserve(size_t(count));
    }
    size_t runStart = 0;
    for (size_t position = 0; position <= size_t(count); ++position) {
        if (position == size_t(count) || !(marks[position] & kSamePrefix)) {
            if (position - runStart > 1 && (marks[runStart] & kLonger))
                runs.push_back({runStart, position});
            runStart = position;
        }
        if (sameAsBefore && position < size_t(count))
            sameAsBefore->push_back(marks[position] & kSamePrefix);
    }
    marks = {};

    const auto compareTexts = [](QByteArrayView a, QByteArrayView b) {
        return isPlainUtf8(a) && isPlainUtf8(b)
                   ? comparePlainUtf8(a, b)
                   : caseBlindKey(QString::fromUtf8(a)).compare(caseBlindKey(QString::fromUtf8(b)));
    };
    std::vector<std::pair<QByteArrayView, int>> run;
    for (const Run &shared : runs) {
        // Longer texts that share their beginning, compared whole; the run is in index order.
        run.clear();
        for (size_t i = shared.first; i < shared.end; ++i)
            run.emplace_back(textOf(order[i]), order[i]);
        std::stable_sort(run.begin(), run.end(), [&](const auto &a, const auto &b) {
            const int c = compareTexts(a.first, b.first);
            return ascending ? c < 0 : c > 0;
        });
        for (size_t i = shared.first; i < shared.end; ++i) {
            order[i] = run[i - shared.first].second;
            if (sameAsBefore && i > shared.first)
                (*sameAsBefore)[i] = compareTexts(run[i - shared.first - 1].first, run[i - shared.first].first) == 0;
        }
    }
    return order;
}

namespace {

// The order of sortedUtf8TextOrder; with sameAsBefore, also for each place whether its
// text equals the text at the place before.
std::vector<int> utf8TextOrder(int count, const std::function<QByteArrayView(int index)> &textOf, bool ascending,
                               TextReading reading, std::vector<bool> *sameAsBefore)
{
    count = std::max(count, 0);
    Utf8SortKeys keys(count);
    const auto readTexts = [&](int first, int last) {
        for (int i = first; i < last; ++i)
            keys.set(i, textOf(i));
    };
    constexpr int kLeastPerThread = 1 << 16;
    if (reading == TextReading::AnyThread && count >= 2 * kLeastPerThread && ParallelThreads() > 1)
        RunInParallel(
            {0, 1}, [&](int half) { half == 0 ? readTexts(0, count / 2) : readTexts(count / 2, count); }, 2);
    else
        readTexts(0, count);
    return keys.order(count, textOf, ascending, sameAsBefore);
}

} // namespace

std::vector<int> sortedUtf8TextOrder(int count, const std::function<QByteArrayView(int index)> &textOf, bool ascending,
                                     TextReading reading)
{
    return utf8TextOrder(count, textOf, ascending, reading, nullptr);
}

std::vector<quint32> utf8TextRanks(int count, const std::function<QByteArrayView(int index)> &textOf)
{
    std::vector<bool> sameAsBefore;
    const std::vector<int> order = utf8TextOrder(count, textOf, true, TextReading::AnyThread, &sameAsBefore);
    std::vector<quint32> ranks(order.size());
    quint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && !sameAsBefore[i])
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    return ranks;
}

std::vector<int> sortedRankOrder(const std::vector<quint32> &ranks, bool ascending)
{
    // Counted into buckets in index order, so that equal ranks keep it.
    const quint32 top = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
    std::vector<int> start(size_t(top) + 2, 0);
    for (const quint32 rank : ranks)
        ++start[size_t(ascending ? rank : top - rank) + 1];
    for (size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    std::vector<int> order(ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i)
        order[size_t(start[size_t(ascending ? ranks[i] : top - ranks[i])]++)] = int(i);
    return order;
}

std::vector<int> sortedOrder(int count, const std::function<QString(int index)> &textOf, CompareStyle style,
                             bool ascending, const RegionalFormats &formats)
{
    count = std::max(count, 0);
    QHash<QString, int> distinctIndex;
    QList<QString> distinct;
    std::vector<int> textIndex(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString text = textOf(i);
        auto it = distinctIndex.constFind(text);
        if (it == distinctIndex.constEnd()) {
            it = distinctIndex.insert(text, int(distinct.size()));
            distinct.append(text);
        }
        textIndex[size_t(i)] = *it;
    }
    return sortedOrder(distinct, textIndex, style, ascending, formats);
}
