/*
 * Fills a catalogue with made-up books from a fixed seed and writes its tables to disk, so that a
 * given number of books gives the same data on each run. Lookup tables are made first because book
 * rows store their keys; history and wish list follow, since they read what was remembered while
 * the books were made. Rows are filled in memory through the tables' cell setters and saved only
 * at the end. A second entry point fills just the authors and the wish list of a catalogue passed
 * in and saves nothing. The order of the random draws is part of the result: an added, dropped or
 * moved draw changes what follows it in the same stream.
 */
#include "bench/Generator.h"

#include "bench/Random.h"
#include "bench/Vocabulary.h"
#include "store/Catalogue.h"
#include "store/SchemaUpgrade.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Vocabulary::adjectives;
using Vocabulary::nouns;
using Vocabulary::places;

// Both ends can be drawn, and 0 is left out. KeyDrawer sizes its bitmap from the upper end, so a
// wider range costs memory as well.
constexpr int kLowestKey = 1;
constexpr int kHighestKey = 9999998;
constexpr quint64 kSeed = 0x5E1F'BA7A'2024'0001ull;

// Each part of the catalogue draws from its own stream, so that changing how one
// table is made does not reshuffle all the others.
enum class Stream : quint64
{
    // The numbers are mixed into the seed, so renumbering an entry changes the data made from it;
    // add new streams at the end. Counting starts at 1 because 0 would leave the seed as it is.
    Names = 1,
    Keys,
    Books,
    History,
    WishList,
    WishListOnly
};

// The multiplication wraps at 64 bits and spreads the small stream number over the whole word
// before it meets the seed. Two calls with the same stream start the same sequence from its
// beginning, so a caller that wants to continue must keep the generator.
SplitMix64 streamFor(Stream stream)
{
    return SplitMix64(kSeed ^ (quint64(stream) * 0x9E3779B97F4A7C15ull));
}

// Draws record keys the way the program does (a random whole number in the key
// range, drawn again when taken) but without asking the table: a bitmap over the
// whole range is the cheapest set for millions of keys, 1.2 MB and no hashing.
class KeyDrawer
{
public:
    // Keeps a reference, so the generator must outlive the drawer. Keys are unique within one
    // drawer only: each table gets its own, and two tables may hold the same key.
    explicit KeyDrawer(SplitMix64 &random) : m_random(random), m_used(size_t(kHighestKey) + 1) {}

    QByteArray next()
    {
        // Ends as long as a free key remains. The retries stay few while the range is mostly
        // empty; with half of it taken, a key needs two draws on average.
        for (;;) {
            const int key = m_random.between(kLowestKey, kHighestKey);
            if (!m_used[size_t(key)]) {
                m_used[size_t(key)] = true;
                return QByteArray::number(key);
            }
        }
    }

private:
    SplitMix64 &m_random;
    std::vector<bool> m_used;
};

// Draws names from make(attempt) until one is new. Only the list is iterated, never
// the set, so hash seeding cannot change the order.
template <typename Make> QList<QByteArray> uniqueNames(int count, Make &&make)
{
    // The names come back in the order they were accepted. The loop ends only if make can produce
    // count different names, which is why the makers below add more variety as attempt rises.
    QList<QByteArray> names;
    QSet<QByteArray> seen;
    names.reserve(count);
    seen.reserve(count);
    while (names.size() < count) {
        // The attempt number starts again at 0 for each name, so one clash does not make the later
        // names longer.
        for (int attempt = 0;; ++attempt) {
            QByteArray name = make(attempt);
            if (!seen.contains(name)) {
                // The set takes its copy first, because the move on the next line gives the name
                // away.
                seen.insert(name);
                names.append(std::move(name));
                break;
            }
        }
    }
    return names;
}

// Ends in a space so that it can be put straight in front of the next part: a draw of 2 gives "C.
// ".
QByteArray initial(SplitMix64 &random)
{
    return QByteArray(1, char('A' + random.below(26))) + ". ";
}

QList<QByteArray> authorNames(int count, SplitMix64 &random)
{
    // Plain "First Last" while the pairs last, then middle initials; a number only
    // when even those clash, which takes hundreds of thousands of authors.
    return uniqueNames(count, [&](int attempt) {
        // First name, initials and last name are drawn in separate statements, which fixes their
        // order in the stream.
        QByteArray name = random.pick(Vocabulary::firstNames()) + ' ';
        // Attempts 0 to 2 give the plain pair, 3 to 5 one initial, 6 to 19 two, and from 20 on the
        // attempt number is added as well. Attempt 7 may give "First C. K. Last".
        if (attempt >= 3)
            name += initial(random);
        if (attempt >= 6)
            name += initial(random);
        name += random.pick(Vocabulary::lastNames());
        if (attempt >= 20)
            name += ' ' + QByteArray::number(attempt);
        return name;
    });
}

// The words a name or title may use, drawn in a fixed order up front: the operands
// of one + expression may be evaluated in any order, so drawing inside it would let
// the compiler decide what a seed produces.
struct Words
{
    // Members are initialised in the order they are declared below, whatever order this list has.
    // All nine words are drawn even when a pattern uses one, so the chosen pattern does not shift
    // the draws that come after.
    explicit Words(SplitMix64 &random)
        : adjective(random.pick(adjectives())), adjective2(random.pick(adjectives())), noun(random.pick(nouns())),
          noun2(random.pick(nouns())), noun3(random.pick(nouns())), place(random.pick(places())),
          surname(random.pick(Vocabulary::lastNames())), surname2(random.pick(Vocabulary::lastNames())),
          suffix(random.pick(Vocabulary::publisherSuffixes()))
    {
    }

    // This order is the drawing order; moving a member changes the generated names and titles.
    QByteArray adjective, adjective2, noun, noun2, noun3, place, surname, surname2, suffix;
};

QList<QByteArray> seriesNames(int count, SplitMix64 &random)
{
    // Only the longest pattern below appends one of these, but one is drawn on each attempt to
    // keep the number of draws independent of the pattern.
    static const QList<QByteArray> kinds = {"", " Cycle", " Saga", " Trilogy", " Sequence", " Chronicles"};
    return uniqueNames(count, [&](int attempt) {
        const int pattern = random.below(4);
        const QByteArray &kind = random.pick(kinds);
        const Words w(random);
        QByteArray name;
        // After four clashes the drawn pattern is ignored in favour of the last one, which
        // combines adjective, noun, place and ending and so has the most names left to offer.
        switch (attempt < 4 ? pattern : 3) {
        case 0:
            name = "The " + w.noun + " Chronicles";
            break;
        case 1:
            name = "The " + w.adjective + ' ' + w.noun;
            break;
        case 2:
            name = "Tales of " + w.place;
            break;
        default:
            name = w.adjective + ' ' + w.noun + " of " + w.place + kind;
            break;
        }
        if (attempt >= 20)
            name += ' ' + QByteArray::number(attempt);
        return name;
    });
}

QList<QByteArray> publisherNames(int count, SplitMix64 &random)
{
    // Unlike the series names, all four patterns stay in play however often a name clashes; the
    // number added from attempt 20 is what finally makes it new.
    return uniqueNames(count, [&](int attempt) {
        const int pattern = random.below(4);
        const Words w(random);
        QByteArray name;
        switch (pattern) {
        case 0:
            name = w.surname + ' ' + w.suffix;
            break;
        case 1:
            name = w.surname + " & " + w.surname2;
            break;
        case 2:
            name = w.place + ' ' + w.suffix;
            break;
        default:
            name = w.adjective + ' ' + w.noun + " Books";
            break;
        }
        if (attempt >= 20)
            name += ' ' + QByteArray::number(attempt);
        return name;
    });
}

// Titles are not checked for duplicates, so two books may share one, and the nouns within a title
// may repeat. History uses this too, to invent a book's former title.
QByteArray title(SplitMix64 &random)
{
    const int pattern = random.below(10);
    const Words w(random);
    switch (pattern) {
    case 0:
        return "The " + w.adjective + ' ' + w.noun;
    case 1:
        return "The " + w.noun + " of " + w.place;
    case 2: // titles with commas must survive the comma-separated file lines
        return w.adjective + ", " + w.adjective2 + ' ' + w.noun;
    case 3:
        return "A " + w.noun + " in " + w.place;
    case 4:
        return "The " + w.noun + ", the " + w.noun2 + " and the " + w.noun3;
    case 5:
        return w.noun + " of the " + w.adjective + ' ' + w.noun2;
    case 6:
        return w.place + ": The " + w.adjective + " Years";
    case 7:
        return "Letters from " + w.place;
    case 8:
        return "The " + w.noun + "'s " + w.noun2;
    default:
        return "After the " + w.noun;
    }
}

// Makes a number with a valid check digit: a prefix of 978, or 979 in one case out of ten, then
// nine random digits and the digit computed from those twelve.
QByteArray isbn13(SplitMix64 &random)
{
    QByteArray digits("978");
    if (random.percent(10))
        digits[2] = '9';
    for (int i = 0; i < 9; ++i)
        digits.append(char('0' + random.below(10)));
    // Digits count once and three times in turn, starting with once. For 978 followed by nine
    // zeros the sum is 9 + 21 + 8 = 38.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
    // The check digit lifts the sum to a multiple of ten: 38 gives 10 - 8 = 2. The outer remainder
    // turns the 10 that a sum such as 40 gives into 0, keeping it a single digit.
    digits.append(char('0' + (10 - sum % 10) % 10));
    return digits;
}

// Dates and times are written in one fixed format rather than the user's regional
// one, so that the files do not depend on the machine's locale.
QByteArray formatDate(qint64 julianDay)
{
    const QDate date = QDate::fromJulianDay(julianDay);
    char text[16];
    // Day first, padded with zeros: 5 March 2024 becomes "05/03/2024". The returned length leaves
    // out the closing zero byte, so it can serve as the size of the array.
    const int n = std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
    return QByteArray(text, n);
}

// Takes seconds since midnight: 45296 gives "12:34:56", the minutes being 45296 / 60 = 754, less
// twelve full hours.
QByteArray formatTime(int secondOfDay)
{
    char text[16];
    const int n =
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return QByteArray(text, n);
}

// Prices stay whole cents until here, which avoids rounding: 1905 gives "19.05". The amount must
// not be negative, as the sign would land in the cents as well.
QByteArray formatPrice(int cents)
{
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return QByteArray(text, n);
}

QByteArray formatPages(int pages, SplitMix64 &random)
{
    // Older files hold page counts with a thousands comma; keep some for the migration.
    if (pages >= 1000 && random.percent(50)) {
        // The last group is padded to three digits, so 1048 becomes "1,048" and not "1,48". The
        // random draw in the condition happens only from 1000 pages up, so the page count affects
        // how far the stream advances.
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d,%03d", pages / 1000, pages % 1000);
        return QByteArray(text, n);
    }
    return QByteArray::number(pages);
}

// Day numbers let the callers add days and draw from a span with plain arithmetic; formatDate
// turns the result back into a date.
qint64 julianDay(int year, int month, int day)
{
    return QDate(year, month, day).toJulianDay();
}

// Text for inside an RTF group: backslash and braces escaped and anything beyond ASCII
// written as \uN? with a signed 16-bit unit, as rich text editors save it.
void appendRtfText(QByteArray &out, const QString &text)
{
    // Walks over UTF-16 units, so a character outside the basic plane comes out as two escapes,
    // one for each half of its surrogate pair.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append('\\').append(char(u));
        } else if (u < 0x80) {
            out.append(char(u));
        } else {
            out.append("\\u").append(QByteArray::number(qint16(u))).append('?');
        }
    }
}

// A description as the editor stores it: RTF with CR LF after every paragraph.
QByteArray rtfDescription(SplitMix64 &random)
{
    // The outer brace stays open until the end of the function. The space after \fs20 ends that
    // control word; without it the first letters of the text would be read as part of it.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    const int paragraphs = random.between(2, 4);
    for (int p = 0; p < paragraphs; ++p) {
        QString paragraph;
        const int sentences = random.between(1, 3);
        for (int s = 0; s < sentences; ++s) {
            if (s)
                paragraph += u' ';
            // Noun and sentence are drawn in two statements so that their order is fixed. The noun
            // is put into the sentence before escaping, so its characters are escaped too.
            const QString noun = QString::fromUtf8(random.pick(nouns())).toLower();
            const QString sentence = QString::fromUtf8(random.pick(Vocabulary::sentences()));
            paragraph += sentence.arg(noun);
        }
        appendRtfText(rtf, paragraph);
        rtf += "\\par\r\n";
    }
    rtf += '}';
    return rtf;
}

// A lookup table: one record per name, each under a fresh key.
struct Lookup
{
    // Both lists share one index: entry i stands in table row i + 1. Code elsewhere remembers the
    // index and takes the key or the name from it as needed.
    QList<QByteArray> names;
    std::vector<QByteArray> keys;
};

// Holds what the tables have in common while they are filled. The catalogue is only referred to
// and must outlive the filler.
class CatalogueFiller
{
public:
    CatalogueFiller(Catalogue &catalogue, int books) : m_catalogue(catalogue), m_books(books) {}

    // The order matters. Books need the lookup keys, history needs the facts collected per book,
    // and the wish list continues the series numbers where the books left them. The tables also
    // share one key stream, so a new order would change their keys. Run it once per object, since
    // the lists per book are appended to.
    void fill()
    {
        makeLookups();
        fillBooks();
        fillHistory();
        fillWishList();
    }

private:
    static void set(CatalogTable &table, int col, int row, QByteArrayView text) { table.SetCellUtf8(col, row, text); }

    // A fresh table has one empty record row; sizing it once and filling rows 1..n
    // in place avoids growing the row vector a record at a time.
    static void sizeFor(CatalogTable &table, int records)
    {
        // Without records the table keeps the row it has, as the wish list does for fewer than 100
        // books.
        if (records > 0)
            table.SetRowCount(records + 1);
    }

    Lookup fillLookup(TableId id, QList<QByteArray> names)
    {
        CatalogTable &table = m_catalogue.table(id);
        // The name column is looked up by its header because it differs between lookup tables,
        // whereas the key is written to column 0 in each of them.
        const int nameCol = table.FindColumn(QLatin1String(Schema::table(id).nameHeader));
        KeyDrawer keys(m_keyRandom);
        Lookup lookup;
        lookup.keys.reserve(size_t(names.size()));
        sizeFor(table, int(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            lookup.keys.push_back(keys.next());
            set(table, 0, i + 1, lookup.keys.back());
            set(table, nameCol, i + 1, names[i]);
        }
        // Moved only now, since the loop above still reads the names.
        lookup.names = std::move(names);
        return lookup;
    }

    void makeLookups()
    {
        // One stream serves authors, series, the author of each series and publishers, in that
        // order. The other lookups have fixed names and draw only keys.
        SplitMix64 random = streamFor(Stream::Names);
        // One author per ten books, and below one series per 25, but at least one of each because
        // the books draw an index from both lists: 25 books give 2 authors and 1 series.
        m_authors = fillLookup(TableId::Authors, authorNames(std::max(1, m_books / 10), random));
        CatalogTable &authors = m_catalogue.Database_Authors;
        for (int row = 1; row <= int(m_authors.names.size()); ++row)
            set(authors, AuthorCol::DisplayName, row, m_authors.names[row - 1]);

        m_series = fillLookup(TableId::Series, seriesNames(std::max(1, m_books / 25), random));
        // Every series belongs to one author, as its books will.
        m_seriesAuthor.resize(m_series.keys.size());
        for (int &author : m_seriesAuthor)
            author = random.below(int(m_authors.keys.size()));
        // Indexed like m_series. Each series starts at number 1.
        m_nextBookNumber.assign(m_series.keys.size(), 1);

        m_publishers = fillLookup(TableId::Publishers, publisherNames(200, random));
        m_stores = fillLookup(TableId::Stores, Vocabulary::stores());
        m_bindings = fillLookup(TableId::Bindings, Vocabulary::bindings());
        m_locations = fillLookup(TableId::Locations, Vocabulary::locations());
        m_categories = fillLookup(TableId::Categories, Vocabulary::categories());
        m_tags = fillLookup(TableId::Tags, Vocabulary::tags());
    }

    // Index into a list, favouring its first entries the way real collections lean
    // on a few publishers, shelves and categories.
    static int skewed(SplitMix64 &random, int size) { return random.below(random.below(size) + 1); }

    int binding(SplitMix64 &random) const
    {
        // Paperback, Hardcover, Mass Market, Trade, eBook, then the rarer ones.
        static const int weights[] = {35, 22, 12, 6, 15};
        // The weights add up to 90, so one book in ten falls through to the rarer bindings. A roll
        // of 60 becomes 25, then 3, which is below 12 and picks index 2. The weights go by
        // position, so the vocabulary list must keep its order.
        int roll = random.below(100);
        for (int i = 0; i < 5; ++i) {
            if (roll < weights[i])
                return i;
            roll -= weights[i];
        }
        // Needs at least six bindings, or the range would be empty.
        return random.between(5, int(m_bindings.keys.size()) - 1);
    }

    void fillBooks()
    {
        SplitMix64 random = streamFor(Stream::Books);
        KeyDrawer keys(m_keyRandom);
        CatalogTable &books = m_catalogue.Database_Books;
        sizeFor(books, m_books);
        m_bookKeys.reserve(size_t(m_books));
        m_bookTitles.reserve(size_t(m_books));
        m_bookFacts.reserve(size_t(m_books));
        // The last day on which a book can have been added.
        const qint64 lastDay = julianDay(2024, 12, 31);

        for (int row = 1; row <= m_books; ++row) {
            BookFacts facts;
            const QByteArray key = keys.next();
            const QByteArray bookTitle = title(random);
            set(books, BookCol::RecordKey, row, key);
            set(books, BookCol::Title, row, bookTitle);

            // Drawn even for a book in a series, where the author of the series then replaces it.
            // The series counter goes up with each book, so its numbers run 1, 2, 3 in row order
            // without gaps.
            int author = random.below(int(m_authors.keys.size()));
            if (random.percent(60)) {
                const int series = random.below(int(m_series.keys.size()));
                author = m_seriesAuthor[size_t(series)];
                set(books, BookCol::Series, row, m_series.keys[size_t(series)]);
                set(books, BookCol::BookNumber, row, QByteArray::number(m_nextBookNumber[size_t(series)]++));
            }
            set(books, BookCol::Author, row, m_authors.keys[size_t(author)]);
            set(books, BookCol::Publisher, row,
                m_publishers.keys[size_t(skewed(random, int(m_publishers.keys.size())))]);
            const int bindingIndex = binding(random);
            const bool ebook = m_bindings.names[bindingIndex] == "eBook";
            // Printed books get an ISBN without a draw; eBooks get one half of the time.
            if (!ebook || random.percent(50))
                set(books, BookCol::Isbn, row, isbn13(random));
            // Mostly recent books, with a long tail back to 1950.
            const int span = random.below(75);
            // Squaring pushes small spans towards 2024: 30 gives 900 / 75 = 12 and so 2012, while
            // the largest, 74, gives 1951. About half of the books are from 2006 or later.
            const int year = 2024 - span * span / 75;
            set(books, BookCol::Year, row, QByteArray::number(year));
            set(books, BookCol::Pages, row, formatPages(random.between(48, 1400), random));
            if (random.percent(85))
                set(books, BookCol::Store, row, m_stores.keys[size_t(skewed(random, int(m_stores.keys.size())))]);
            // Drawn even when it is not written, because the purchase price is worked out from it.
            const int listCents = random.between(499, 3999);
            if (random.percent(90))
                set(books, BookCol::ListPrice, row, formatPrice(listCents));
            if (random.percent(85)) {
                // 60 to 100 percent of the list price. Multiplying first keeps the integer
                // division from giving 0: 1999 * 75 / 100 is 1499. The lowest result is 299, so a
                // price of 0 can mean that none was recorded.
                facts.priceCents = listCents * random.between(60, 100) / 100;
                set(books, BookCol::PurchasePrice, row, formatPrice(facts.priceCents));
            }
            // Older books count as added from 1995 on, and newer ones not before the year they
            // came out.
            const qint64 firstDay = julianDay(std::max(year, 1995), 1, 1);
            // The 1 makes the last day reachable: a book from 2024 has 366 possible days.
            facts.addedDay = firstDay + random.below(int(lastDay - firstDay + 1));
            set(books, BookCol::PurchaseDate, row, formatDate(facts.addedDay));
            set(books, BookCol::Binding, row, m_bindings.keys[size_t(bindingIndex)]);
            // A few books are being read now; the rest sit mostly on the first shelves.
            facts.location = random.percent(3) ? 0 : 1 + skewed(random, int(m_locations.keys.size()) - 1);
            set(books, BookCol::Location, row, m_locations.keys[size_t(facts.location)]);
            // The skewed draw is uneven even in short lists: out of ten entries the first comes up
            // about 29 times in 100 and the last once.
            facts.category = skewed(random, int(m_categories.keys.size()));
            set(books, BookCol::Category, row, m_categories.keys[size_t(facts.category)]);
            facts.read = random.percent(55);
            set(books, BookCol::Read, row, facts.read ? "Y" : "N");
            const QByteArray description = random.percent(20) ? rtfDescription(random) : QByteArray();
            set(books, BookCol::LargeImage, row, key + "-large.jpg");
            set(books, BookCol::SmallImage, row, key + "-small.jpg");
            set(books, BookCol::Tags, row, tagList(random));
            // Only books that were read can have a rating; four out of five of these get 3 to 5.
            // Unrated books keep 0.
            if (facts.read && random.percent(70)) {
                facts.rating = random.percent(80) ? random.between(3, 5) : random.between(1, 2);
                set(books, BookCol::Rating, row, QByteArray::number(facts.rating));
            }
            // Every cell set copies the row so far; the long description goes in last.
            set(books, BookCol::Description, row, description);

            // Appended in row order, so index row - 1 belongs to this row. History relies on that.
            m_bookKeys.push_back(key);
            m_bookTitles.push_back(bookTitle);
            m_bookFacts.push_back(facts);
        }
    }

    // Up to three distinct tag keys, each followed by a comma ("12,345,").
    QByteArray tagList(SplitMix64 &random) const
    {
        const int roll = random.below(100);
        // Gives no tag to 40 percent of the books, one to 30, two to 20 and three to 10.
        const int count = roll < 40 ? 0 : roll < 70 ? 1 : roll < 90 ? 2 : 3;
        // Left unset on purpose: the search below looks only at the first i entries, which are
        // filled by then.
        int chosen[3];
        QByteArray list;
        for (int i = 0; i < count; ++i) {
            int tag;
            // Draws again until the tag is new to this book, which needs at least three tags in
            // the list to end.
            do {
                tag = random.below(int(m_tags.keys.size()));
            } while (std::find(chosen, chosen + i, tag) != chosen + i);
            chosen[i] = tag;
            list += m_tags.keys[size_t(tag)] + ',';
        }
        return list;
    }

    // Two entries per book: its addition, then one later edit of a field.
    void fillHistory()
    {
        SplitMix64 random = streamFor(Stream::History);
        KeyDrawer keys(m_keyRandom);
        CatalogTable &history = m_catalogue.Database_History;
        sizeFor(history, 2 * m_books);
        static const QByteArray fields[] = {"Title", "Location", "Read", "Rating", "Purchase Price", "Category"};

        for (int book = 0; book < m_books; ++book) {
            const BookFacts &facts = m_bookFacts[size_t(book)];
            // Book 0 takes rows 1 and 2, book 4 rows 9 and 10.
            const int added = 2 * book + 1;
            set(history, HistoryCol::RecordKey, added, keys.next());
            set(history, HistoryCol::BookKey, added, m_bookKeys[size_t(book)]);
            set(history, HistoryCol::Date, added, formatDate(facts.addedDay));
            set(history, HistoryCol::Time, added, formatTime(random.between(7 * 3600, 23 * 3600)));
            set(history, HistoryCol::Type, added, "Add Book");

            // Dated 1 to 400 days after the addition, so it is later than the entry before it and
            // may fall beyond 2024.
            const int edited = added + 1;
            // The bound must match the length of the list above. A name the tests below do not
            // know would be treated as a category.
            const QByteArray &field = fields[random.below(6)];
            QByteArray oldValue, newValue;
            // In each branch the new value is what the book holds now, so that history and book
            // agree. Titles, locations, prices and categories draw the old value freely, and it
            // may equal the new one.
            if (field == "Title") {
                oldValue = title(random);
                newValue = m_bookTitles[size_t(book)];
            } else if (field == "Location") {
                oldValue = random.pick(m_locations.names);
                newValue = m_locations.names[facts.location];
            } else if (field == "Read") {
                oldValue = facts.read ? "N" : "Y";
                newValue = facts.read ? "Y" : "N";
            } else if (field == "Rating") {
                // An unrated book gets an empty new value, as if its rating had been removed. The
                // old value is 3 unless the rating is 3 now, so the two differ.
                newValue = facts.rating ? QByteArray::number(facts.rating) : QByteArray();
                oldValue = facts.rating == 3 ? "4" : "3";
            } else if (field == "Purchase Price") {
                oldValue = formatPrice(random.between(499, 3999));
                newValue = facts.priceCents ? formatPrice(facts.priceCents) : QByteArray();
            } else {
                oldValue = random.pick(m_categories.names);
                newValue = m_categories.names[facts.category];
            }
            set(history, HistoryCol::RecordKey, edited, keys.next());
            set(history, HistoryCol::BookKey, edited, m_bookKeys[size_t(book)]);
            set(history, HistoryCol::Date, edited, formatDate(facts.addedDay + random.between(1, 400)));
            set(history, HistoryCol::Time, edited, formatTime(random.between(7 * 3600, 23 * 3600)));
            set(history, HistoryCol::Type, edited, "Edit Field");
            set(history, HistoryCol::Field, edited, field);
            set(history, HistoryCol::OldValue, edited, oldValue);
            set(history, HistoryCol::NewValue, edited, newValue);
        }
    }

    // Books still to come: the series is stored by name here, not by key.
    void fillWishList()
    {
        SplitMix64 random = streamFor(Stream::WishList);
        KeyDrawer keys(m_keyRandom);
        CatalogTable &wishes = m_catalogue.Database_WishList;
        // One wish per hundred books, rounded down.
        const int count = m_books / 100;
        sizeFor(wishes, count);
        for (int row = 1; row <= count; ++row) {
            set(wishes, WishCol::RecordKey, row, keys.next());
            int author = random.below(int(m_authors.keys.size()));
            if (random.percent(50)) {
                // The counter is read but not raised: a series with books 1 to 4 is wished for
                // with number 5, and a second wish for it gets 5 again.
                const int series = random.below(int(m_series.keys.size()));
                author = m_seriesAuthor[size_t(series)];
                set(wishes, WishCol::Series, row, m_series.names[series]);
                set(wishes, WishCol::BookNumber, row, QByteArray::number(m_nextBookNumber[size_t(series)]));
            }
            set(wishes, WishCol::Author, row, m_authors.keys[size_t(author)]);
            set(wishes, WishCol::Title, row, title(random));
            set(wishes, WishCol::ReleaseMonth, row, random.pick(Vocabulary::monthNames()));
            // The status decides which dates exist: 1 has none, 2 an order and 3 an order and a
            // shipment. Orders fall in 2024 and shipments in the first 60 days of 2025, so a
            // shipment follows its order.
            const int status = random.between(1, 3);
            if (status > 1) {
                set(wishes, WishCol::OrderedFrom, row, random.pick(m_stores.names));
                set(wishes, WishCol::OrderedDate, row, formatDate(julianDay(2024, 1, 1) + random.below(366)));
            }
            if (status == 3)
                set(wishes, WishCol::ShippedDate, row, formatDate(julianDay(2025, 1, 1) + random.below(60)));
            set(wishes, WishCol::Available, row, random.percent(30) ? "Y" : "N");
            set(wishes, WishCol::ReleaseYear, row, QByteArray::number(random.between(2024, 2027)));
            set(wishes, WishCol::EntryStatus, row, QByteArray::number(status));
            if (random.percent(40))
                set(wishes, WishCol::Isbn, row, isbn13(random));
        }
    }

    // What the history needs to know about a book after the books are made.
    struct BookFacts
    {
        // A Julian day number, to which history adds days.
        qint64 addedDay = 0;
        // Location and category are positions in the lookup lists, not record keys, so history can
        // fetch the names.
        int location = 0;
        int category = 0;
        // 0 stands for no recorded price, and in the rating for none given; history writes both as
        // empty text.
        int priceCents = 0;
        int rating = 0;
        bool read = false;
    };

    Catalogue &m_catalogue;
    const int m_books;
    // Shared by the key drawers of all tables. Each drawer has its own bitmap but goes on in this
    // stream where the previous one stopped.
    SplitMix64 m_keyRandom = streamFor(Stream::Keys);
    Lookup m_authors, m_series, m_publishers, m_stores, m_bindings, m_locations, m_categories, m_tags;
    // For each series, the index of its author in m_authors. Books and wishes both follow it, so a
    // series keeps one author.
    std::vector<int> m_seriesAuthor;
    std::vector<int> m_nextBookNumber;
    std::vector<QByteArray> m_bookKeys;
    std::vector<QByteArray> m_bookTitles;
    std::vector<BookFacts> m_bookFacts;
};

} // namespace

// Replaces the authors and the wish list of the given catalogue and leaves its other tables alone.
// Release years lie within two years of the year passed in, and orders within that year.
void GenerateWishList(Catalogue &catalogue, int books, int authors, int year)
{
    SplitMix64 random = streamFor(Stream::WishListOnly);
    // Starts the key stream from its beginning, so the first keys here are the ones a generated
    // catalogue gives its authors.
    SplitMix64 keyRandom = streamFor(Stream::Keys);
    authors = std::max(1, authors);
    static const QList<QByteArray> statuses = {"", "Incomplete", "Unsorted", "Waiting", "Completed"};

    CatalogTable &authorTable = catalogue.Database_Authors;
    // Going down to one row first drops the old records. Some columns are written for only part of
    // the rows and would otherwise keep old text.
    authorTable.SetRowCount(1);
    authorTable.SetRowCount(authors + 1);
    const QList<QByteArray> names = authorNames(authors, random);
    std::vector<QByteArray> authorKeys;
    authorKeys.reserve(size_t(authors));
    {
        // The block ends the life of this drawer, which frees its bitmap before the wish list
        // makes another.
        KeyDrawer keys(keyRandom);
        for (int row = 1; row <= authors; ++row) {
            authorKeys.push_back(keys.next());
            authorTable.SetCellUtf8(AuthorCol::RecordKey, row, authorKeys.back());
            authorTable.SetCellUtf8(AuthorCol::Name, row, names[row - 1]);
            authorTable.SetCellUtf8(AuthorCol::DisplayName, row, names[row - 1]);
            authorTable.SetCellUtf8(AuthorCol::WishListStatus, row, random.pick(statuses));
            if (random.percent(20))
                authorTable.SetCellUtf8(AuthorCol::Url, row, "https://www.example.org/" + QByteArray::number(row));
            authorTable.SetCellUtf8(AuthorCol::Hidden, row, random.percent(3) ? "True" : "False");
        }
    }

    // Books go to the first nine in ten authors (drawn in a shuffled order), so that a
    // tenth are inactive.
    std::vector<int> order(static_cast<size_t>(authors));
    for (int i = 0; i < authors; ++i)
        order[size_t(i)] = i;
    // Swaps each place with one at or below it, itself included, which gives every order the same
    // chance if the draws are even.
    for (int i = authors - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(random.below(i + 1))]);
    // 25 authors leave 23 that can get books. With fewer than ten authors the division gives 0 and
    // none is set aside.
    const int writing = std::max(1, authors - authors / 10);

    // Series are stored by name and are not tied to an author here, so wishes by different authors
    // can share one.
    const QList<QByteArray> series = seriesNames(std::max(1, books / 20), random);
    CatalogTable &wishes = catalogue.Database_WishList;
    wishes.SetRowCount(1);
    // With no books one empty record row remains, as in a fresh table.
    wishes.SetRowCount(std::max(1, books) + 1);
    KeyDrawer keys(keyRandom);
    for (int row = 1; row <= books; ++row) {
        wishes.SetCellUtf8(WishCol::RecordKey, row, keys.next());
        wishes.SetCellUtf8(WishCol::Author, row, authorKeys[size_t(order[size_t(random.below(writing))])]);
        wishes.SetCellUtf8(WishCol::Title, row, title(random));
        if (random.percent(50)) {
            wishes.SetCellUtf8(WishCol::Series, row, random.pick(series));
            wishes.SetCellUtf8(WishCol::BookNumber, row, QByteArray::number(random.between(1, 12)));
        }
        const int status = random.between(1, 3);
        // The month is drawn inside this branch, so a wish can have a year without a month but not
        // a month without a year.
        if (random.percent(80)) {
            wishes.SetCellUtf8(WishCol::ReleaseYear, row, QByteArray::number(year + random.between(-2, 2)));
            if (random.percent(85))
                wishes.SetCellUtf8(WishCol::ReleaseMonth, row, random.pick(Vocabulary::monthNames()));
        }
        // Only status 3 has order details here. The shipment, when there is one, comes 1 to 30
        // days after the order.
        if (status == 3) {
            wishes.SetCellUtf8(WishCol::OrderedFrom, row, random.pick(Vocabulary::stores()));
            const qint64 ordered = julianDay(year, 1, 1) + random.below(365);
            wishes.SetCellUtf8(WishCol::OrderedDate, row, formatDate(ordered));
            if (random.percent(50))
                wishes.SetCellUtf8(WishCol::ShippedDate, row, formatDate(ordered + random.between(1, 30)));
        }
        wishes.SetCellUtf8(WishCol::Available, row, status == 1 ? "N" : "Y");
        wishes.SetCellUtf8(WishCol::EntryStatus, row, QByteArray::number(status));
        if (random.percent(40))
            wishes.SetCellUtf8(WishCol::Isbn, row, isbn13(random));
        if (random.percent(60))
            wishes.SetCellUtf8(WishCol::Category, row, random.pick(Vocabulary::categories()));
    }
}

Result GenerateCatalogue(int books, const QString &dataDir)
{
    if (books < 1 || books > kMaxGeneratedBooks)
        return Result::failure(
            QStringLiteral("The number of books must lie between 1 and %1.").arg(kMaxGeneratedBooks));
    // The path of the books table stands for the folder of them all. mkpath also creates missing
    // parents and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(Catalogue::tablePath(dataDir, TableId::Books)).absolutePath()))
        return Result::failure(QStringLiteral("Cannot create the folder ") + dataDir + QStringLiteral("/databases"));

    // Start from the built-in layouts and bring them to the current one, as the
    // program does for a new installation, so books get all 24 columns.
    Catalogue catalogue;
    // Must come before the filling, which writes to columns that the upgrade adds.
    UpgradeSchema(catalogue);
    // The filler is a temporary, so its lists per book are freed at the end of this statement,
    // before the saving starts.
    CatalogueFiller(catalogue, books).fill();

    // Stops at the first table that fails and passes on its error. Tables saved before it stay on
    // disk.
    for (const TableId id : Schema::saveOrder()) {
        const Result saved = catalogue.table(id).SaveToFile(Catalogue::tablePath(dataDir, id));
        if (!saved)
            return saved;
    }
    return Result::success();
}

// The generated tables reach the caller through the files and not directly, so the result has gone
// through saving and loading. If generating fails, the catalogue passed in is not touched.
Result GenerateAndLoadCatalogue(int books, const QString &dataDir, Catalogue &catalogue)
{
    const Result generated = GenerateCatalogue(books, dataDir);
    return generated ? catalogue.load(dataDir) : generated;
}
