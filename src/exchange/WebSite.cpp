/*
 * Turns the catalogue into static web pages by filling templates. A template is compiled into
 * literal pieces and numbered slots, the values of a record go into one shared array, and a page
 * is the pieces joined with those values. A run first checks the paths, reads the templates and
 * sorts the records, then writes the pages module by module, and copies pictures and the template
 * set's files last. A failing check or page write ends the run with its message; pages written
 * before stay. The free functions at the end escape values and judge addresses and paths.
 */
#include "exchange/WebSite.h"

#include "catalog/BookNames.h"
#include "catalog/DataDirectory.h"
#include "catalog/PicturePaths.h"
#include "catalog/RichText.h"
#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "core/TextCodec.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"
#include "store/Schema.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Every value a token can stand for. A page template is compiled once into literal text and
// slots; a page is the slots filled with one record's values.
enum Slot : int
{
    // The numbers index both the value array and the used flags, so SlotCount has to stay last. A
    // new slot also needs a step that names its token and code that sets its value.
    // WebsiteInMarkup is the exception: no token leads to it, it is put in place of Website after
    // the steps.
    NumBooks,
    NumAuthors,
    NumWish,
    Title,
    Series,
    BookNumber,
    Author,
    Publisher,
    Isbn,
    Year,
    Pages,
    Store,
    ListPrice,
    PurchasePrice,
    PurchaseDate,
    Binding,
    Location,
    Category,
    Read,
    Description,
    LargeImage,
    SmallImage,
    IndexName,
    AuthorIndexName,
    WishListName,
    Tags,
    Rating,
    Links,
    ReadingLinks,
    Website,
    WebsiteInMarkup, // %WEBSITE% where the template puts it inside a tag or a script
    WishListStatus,
    Country,
    AuthorImage,
    AuthorBooks,
    AuthorWishes,
    WishListMarkup,
    SlotCount
};

// One step of filling a template: a token replaced by a slot, or a block kept only when
// its condition holds (the series and book number blocks).
struct Step
{
    // The percent signs belong to the text searched for and keep similar tokens apart: %INDEX% is
    // not found in %INDEXAUTHORS%, nor %LINKS% in %READINGLINKS%.
    QString token; // or the start marker of a block
    int slot = -1; // -1 for a block
    // Replaces the first occurrence in the template only; later ones stay in the page as plain
    // text.
    bool firstOnly = false;
    QString endMarker;
    // Tested with a bitwise and, so each block needs a bit of its own.
    int condition = 0; // the bit of the variant that removes the block
};

Step token(const char *text, int slot, bool firstOnly = false)
{
    return {QString::fromLatin1(text), slot, firstOnly, {}, 0};
}

// Bits of the variant, joined by or: 0 keeps both blocks, 1 drops the series block, 2 the book
// number block, 3 both. The variant also indexes the arrays of four compiled pages, so a third bit
// would need arrays of eight.
constexpr int kSeriesEmpty = 1;
constexpr int kBookNumberEmpty = 2;

QList<Step> counts()
{
    return {token("%NUMBOOKDB%", NumBooks), token("%NUMAUTHORSDB%", NumAuthors), token("%NUMWISHDB%", NumWish)};
}

// The currently reading page has no token here; the index of books reaches it through the links in
// ReadingLinks.
QList<Step> fileNames()
{
    return {token("%INDEX%", IndexName), token("%INDEXAUTHORS%", AuthorIndexName), token("%INDEXWISH%", WishListName)};
}

// The steps run in list order, each on the text that the earlier ones left literal. The list is
// built on first use, kept from then on, and serves both the book pages and the currently reading
// page.
const QList<Step> &bookSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> s = counts();
        s += {token("%TITLE%", Title), token("%SERIES%", Series), token("%BOOKNUMBER%", BookNumber)};
        // By now %SERIES% and %BOOKNUMBER% are slots, and dropping a block drops the slots inside
        // it. Tokens further down the list that stand in a dropped block are gone before their own
        // step runs.
        s.append({QStringLiteral("%SERIESSTART%"), -1, false, QStringLiteral("%SERIESEND%"), kSeriesEmpty});
        s.append({QStringLiteral("%BOOKNUMSTART%"), -1, false, QStringLiteral("%BOOKNUMEND%"), kBookNumberEmpty});
        s += {token("%AUTHOR%", Author),
              token("%PUBLISHER%", Publisher),
              token("%ISBN%", Isbn),
              token("%YEAR%", Year),
              token("%NUMBEROFPAGES%", Pages),
              token("%STORE%", Store),
              token("%LISTPRICE%", ListPrice),
              token("%PURCHASEPRICE%", PurchasePrice),
              token("%PURCHASEDATE%", PurchaseDate),
              token("%BINDING%", Binding),
              token("%LOCATION%", Location),
              token("%CATEGORY%", Category),
              token("%READ%", Read),
              token("%DESCRIPTION%", Description),
              token("%LARGEIMAGE%", LargeImage),
              token("%SMALLIMAGE%", SmallImage)};
        s += fileNames();
        s += {token("%TAGS%", Tags), token("%RATING%", Rating)};
        return s;
    }();
    return steps;
}

// Both link lists are placed at their first token only, while %LINKS% on an author page is filled
// wherever it stands.
const QList<Step> &bookIndexSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> s = {token("%LINKS%", Links, true)};
        s += counts();
        s.append(token("%READINGLINKS%", ReadingLinks, true));
        s += fileNames();
        return s;
    }();
    return steps;
}

// %WISHLIST% stands here for the author's wish list status and %LINKS% for the links to this
// author's books. On the wish list page and the two index pages the same tokens stand for other
// values.
const QList<Step> &authorSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> s = counts();
        s += {token("%AUTHOR%", Author),
              token("%WEBSITE%", Website),
              token("%WISHLIST%", WishListStatus),
              token("%COUNTRY%", Country),
              token("%AUTHORIMAGE%", AuthorImage),
              token("%NUMBOOKS%", AuthorBooks),
              token("%NUMWISHLIST%", AuthorWishes),
              token("%LINKS%", Links)};
        s += fileNames();
        return s;
    }();
    return steps;
}

const QList<Step> &authorIndexSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> s = {token("%LINKS%", Links, true)};
        s += counts();
        s += fileNames();
        return s;
    }();
    return steps;
}

const QList<Step> &wishListSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> s = {token("%WISHLIST%", WishListMarkup)};
        s += fileNames();
        s += counts();
        return s;
    }();
    return steps;
}

// A template after its steps: literal text and slots. The literal text is the only text
// ever searched for tokens, so a value that holds a token's text is written as it is.
class CompiledPage
{
public:
    // Starts with the whole template as one literal piece, which each step then splits or cuts.
    // The variant decides only about the block steps; templates without such steps are compiled
    // with 0.
    CompiledPage(const QString &text, const QList<Step> &steps, int variant)
    {
        m_pieces.push_back({text, -1});
        for (const Step &step : steps) {
            if (step.slot >= 0)
                replace(step);
            else
                block(step, (variant & step.condition) != 0);
        }
        // Has to follow the steps, since it looks for Website slots, and to come before the flags
        // are set, since it turns some of those slots into WebsiteInMarkup.
        markAddressesInMarkup();
        for (const Piece &piece : m_pieces) {
            if (piece.slot >= 0)
                m_used[size_t(piece.slot)] = true;
        }
    }

    // Lets callers leave out work for values the page does not show. A slot cut out with its block
    // counts as unused, so the answer can differ between two variants of one template.
    bool uses(int slot) const { return m_used[size_t(slot)]; }

    // Adds up the lengths first so that the page is allocated in one go, then joins pieces and
    // values in order. It reads just the slots that occur, so values left from another record do
    // not matter where the page has no slot for them.
    QString fill(const std::array<QString, SlotCount> &values) const
    {
        qsizetype size = 0;
        for (const Piece &piece : m_pieces)
            size += piece.slot < 0 ? piece.text.size() : values[size_t(piece.slot)].size();
        QString page;
        page.reserve(size);
        for (const Piece &piece : m_pieces)
            page += piece.slot < 0 ? piece.text : values[size_t(piece.slot)];
        return page;
    }

private:
    struct Piece
    {
        QString text; // literal text, when slot is -1
        int slot = -1;
    };

    // Cuts each literal piece at the token and puts a slot piece into the gap: "by %AUTHOR%."
    // becomes the literal "by ", the slot and the literal ".". Pieces that are slots already pass
    // through unchanged. With firstOnly, done holds for all later pieces too, not just for the
    // current one.
    void replace(const Step &step)
    {
        std::vector<Piece> result;
        bool done = false;
        for (Piece &piece : m_pieces) {
            if (piece.slot >= 0 || done) {
                result.push_back(std::move(piece));
                continue;
            }
            qsizetype from = 0;
            for (qsizetype at = piece.text.indexOf(step.token); at >= 0 && !done;
                 at = piece.text.indexOf(step.token, from)) {
                // A token at the very start, or right behind another one, gets no empty literal
                // before its slot.
                if (at > from)
                    result.push_back({piece.text.sliced(from, at - from), -1});
                result.push_back({QString(), step.slot});
                from = at + step.token.size();
                done = step.firstOnly;
            }
            if (from < piece.text.size())
                result.push_back({piece.text.sliced(from), -1});
        }
        m_pieces = std::move(result);
    }

    // The first occurrence of a marker in the literal text: piece and offset.
    struct Place
    {
        size_t piece = 0;
        qsizetype offset = -1;
        bool found() const { return offset >= 0; }
        bool operator<(const Place &o) const { return piece < o.piece || (piece == o.piece && offset < o.offset); }
    };
    // Passes over slots, so a marker is found only where it lies whole within one literal piece.
    // An offset of -1 means that it was not found.
    Place find(const QString &marker) const
    {
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            if (m_pieces[i].slot >= 0)
                continue;
            const qsizetype at = m_pieces[i].text.indexOf(marker);
            if (at >= 0)
                return {i, at};
        }
        return {};
    }

    // Cuts the block out when remove is set, and in either case erases the markers. A block that
    // lacks a marker, or whose end stands before its start, is not cut: it loses its markers and
    // keeps its content. Only the first pair is cut; the text of further pairs stays, without the
    // markers.
    void block(const Step &step, bool remove)
    {
        if (remove) {
            const Place start = find(step.token);
            Place end = find(step.endMarker);
            if (start.found() && end.found()) {
                // Moves the end behind its marker, so that the cut takes the marker with it.
                end.offset += step.endMarker.size();
                const Place afterStart{start.piece, start.offset + step.token.size()};
                if (!(end < afterStart)) {
                    // Keep the text before the start marker and after the end marker.
                    Piece &first = m_pieces[start.piece];
                    // Copied before a piece is changed, since start and end can lie in the same
                    // text.
                    const QString tail = m_pieces[end.piece].text.sliced(end.offset);
                    if (start.piece == end.piece) {
                        // For "a%SERIESSTART%b%SERIESEND%c" the start offset is 1 and the tail is
                        // "c", which gives "ac".
                        first.text = first.text.first(start.offset) + tail;
                    } else {
                        first.text.truncate(start.offset);
                        m_pieces[end.piece].text = tail;
                        // Drops the pieces strictly between the two, slots included. The end piece
                        // stays, because it now holds the tail.
                        m_pieces.erase(m_pieces.begin() + qsizetype(start.piece) + 1,
                                       m_pieces.begin() + qsizetype(end.piece));
                    }
                }
            }
        }
        for (Piece &piece : m_pieces) {
            if (piece.slot < 0) {
                piece.text.remove(step.token);
                piece.text.remove(step.endMarker);
            }
        }
        merge();
    }

    // Joins literal pieces that now touch, so that a later token can be found across them.
    void merge()
    {
        std::vector<Piece> result;
        for (Piece &piece : m_pieces) {
            if (piece.slot < 0 && piece.text.isEmpty())
                continue;
            if (piece.slot < 0 && !result.empty() && result.back().slot < 0)
                result.back().text += piece.text;
            else
                result.push_back(std::move(piece));
        }
        m_pieces = std::move(result);
    }

    // Where the template puts a web address inside a tag (href="%WEBSITE%"), inside a script
    // or style element or inside a comment, the address gets the slot whose value is only
    // ever a harmless address; in text it stays the address as it is. The template's literal
    // text decides: values hold no '<', '>' or '"' of their own, and the generated link
    // lists are whole tags.
    void markAddressesInMarkup()
    {
        enum class State
        {
            Text,
            Tag,
            Quoted,
            Raw, // inside a script or style element
            Comment
        };
        // The state carries on from piece to piece, since a slot often splits a tag. The literal
        // before an address in a quoted attribute ends with the opening quote, so the state at the
        // slot is Quoted and the slot is changed.
        State state = State::Text;
        QChar quote;
        QString tagName; // of the tag being read
        QString rawEnd;  // "</script" or "</style" while inside one
        bool inName = false;
        for (Piece &piece : m_pieces) {
            if (piece.slot >= 0) {
                // Everything but plain text counts as markup. A lone '<' that begins no real tag
                // therefore also brings the stricter slot, up to the next '>'.
                if (piece.slot == Website && state != State::Text)
                    piece.slot = WebsiteInMarkup;
                // A value in the middle of a tag name ends the name; letters after it are not
                // added.
                inName = false;
                continue;
            }
            const QString &text = piece.text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                switch (state) {
                case State::Text:
                    if (c == u'<') {
                        if (QStringView(text).sliced(i).startsWith(QLatin1String("<!--"))) {
                            state = State::Comment;
                            // Steps over the rest of the four opening characters, so that their
                            // dashes are not taken for the beginning of the comment's end.
                            i += 3;
                        } else {
                            state = State::Tag;
                            tagName.clear();
                            inName = true;
                        }
                    }
                    break;
                case State::Tag:
                    if (inName && (c.isLetterOrNumber() || c == u'-')) {
                        tagName += c.toLower();
                        break;
                    }
                    inName = false;
                    // A '>' between quotes does not end the tag, and only the same kind of quote
                    // closes the quoted part, so the character is remembered.
                    if (c == u'"' || c == u'\'') {
                        state = State::Quoted;
                        quote = c;
                    } else if (c == u'>') {
                        // Within a script or style element a '<' opens no tag, so only the
                        // matching end tag leads out of Raw. A closing tag has an empty name here,
                        // because its slash ends the name at once, and so it leads to Text.
                        const bool raw = tagName == QLatin1String("script") || tagName == QLatin1String("style");
                        state = raw ? State::Raw : State::Text;
                        rawEnd = QStringLiteral("</") + tagName;
                    }
                    break;
                case State::Quoted:
                    if (c == quote)
                        state = State::Tag;
                    break;
                case State::Raw:
                    if (c == u'<' && QStringView(text).sliced(i).startsWith(rawEnd, Qt::CaseInsensitive)) {
                        // Goes back to Tag rather than Text, to read the rest of the end tag up to
                        // its '>'. The empty name then makes that '>' lead to Text.
                        state = State::Tag;
                        tagName.clear();
                        inName = false;
                        i += rawEnd.size() - 1;
                    }
                    break;
                case State::Comment:
                    if (c == u'-' && QStringView(text).sliced(i).startsWith(QLatin1String("-->"))) {
                        state = State::Text;
                        i += 2;
                    }
                    break;
                }
            }
        }
    }

    std::vector<Piece> m_pieces;
    std::array<bool, SlotCount> m_used{};
};

// Key -> name of one lookup table, by the display rule.
class Names
{
public:
    // Binds one lookup table to the shared BookNames, so that callers pass just the key. Only a
    // reference is kept, so the BookNames has to outlive this object.
    Names(const BookNames &names, TableId table) : m_names(names), m_table(table) {}

    QString name(const QString &key) const { return m_names.name(m_table, key); }

private:
    const BookNames &m_names;
    TableId m_table;
};

// The five pieces of markup that XHTML writes differently.
struct Markup
{
    explicit Markup(bool xhtml)
        : lineBreak(xhtml ? QStringLiteral("<br />") : QStringLiteral("<BR>")),
          anchorStart(xhtml ? QStringLiteral("<a href=\"") : QStringLiteral("<A HREF=\"")),
          anchorEnd(xhtml ? QStringLiteral("</a>") : QStringLiteral("</A>")),
          imageStart(xhtml ? QStringLiteral("<img src=") : QStringLiteral("<IMG SRC=")),
          imageEnd(xhtml ? QStringLiteral(" />") : QStringLiteral(">"))
    {
    }
    // anchorStart already holds the opening quote of the address, while imageStart ends before the
    // quote. Code that uses imageStart has to add the quote itself.
    QString lineBreak, anchorStart, anchorEnd, imageStart, imageEnd;
};

// Every generated link line ends with LF then CR, which the written page shows as a line
// end followed by an empty line.
const QString kLinkEnd = QStringLiteral("\n\r");

// Pages are written with CR LF line ends: CR LF, a lone LF and a lone CR each end one line
// (so LF CR ends two), and a page that does not end with a line end gets one.
QByteArray pageBytes(const QString &page)
{
    QString text;
    // Room for the characters that the line ends add. It is only an estimate; the text grows
    // beyond it where needed.
    text.reserve(page.size() + page.size() / 16 + 2);
    const qsizetype n = page.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = page[i];
        if (c != u'\r' && c != u'\n')
            continue;
        text += QStringView(page).sliced(from, i - from);
        text += QLatin1String("\r\n");
        // Takes CR LF as one line end. With "a", LF, CR, "b" the LF ends the first line and the
        // CR, which has no LF behind it, ends an empty second one. The result is "a", CR LF, CR
        // LF, "b" and the final CR LF.
        if (c == u'\r' && i + 1 < n && page[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    text += QStringView(page).sliced(from);
    // from equals n when the page ended with a line end, and also when the page is empty, so an
    // empty page stays empty.
    if (from < n)
        text += QLatin1String("\r\n");
    return TextCodec::encode(text);
}

// Another status, an empty one included, gives no word, and the wish list then holds an empty
// status.
QString entryStatusWord(const QString &status)
{
    if (status == QLatin1String("1"))
        return QStringLiteral("Not Available");
    if (status == QLatin1String("2"))
        return QStringLiteral("Available");
    if (status == QLatin1String("3"))
        return QStringLiteral("Ordered");
    return QString();
}

// Compares texts as people read them in the user's language; without one (the C locale),
// as in English, so that "Ángel" sorts with the A's rather than after "Z".
QCollator readingCollator()
{
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    // Digits compare by their value, so "Part 2" comes before "Part 10".
    collator.setNumericMode(true);
    return collator;
}

// The canonical form of a folder that exists, for checking that what is written stays in it.
QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The slash lets a relative path be appended directly. A folder that does not exist gives an
    // empty text; prepare tests for the folder before it calls this.
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

// Holds the state of one run. prepare has to succeed first, as it sets the output folder, the
// templates, the orders and the total that the other methods rely on. The page methods share
// m_values, and each sets the slots its page uses before it calls fill.
class Generator
{
public:
    // Keeps references to all four arguments, so they have to live until run has returned.
    Generator(const Catalogue &catalogue, const DataDirectory &dataDirectory, const WebSiteOptions &options,
              const WebSiteProgress &progress)
        : m_catalogue(catalogue), m_data(dataDirectory), m_options(options), m_progress(progress),
          m_markup(options.xhtml), m_books(catalogue.Database_Books), m_names(catalogue),
          m_authorNames(m_names, TableId::Authors), m_seriesNames(m_names, TableId::Series),
          m_publisherNames(m_names, TableId::Publishers), m_storeNames(m_names, TableId::Stores),
          m_bindingNames(m_names, TableId::Bindings), m_locationNames(m_names, TableId::Locations),
          m_categoryNames(m_names, TableId::Categories)
    {
    }

    // Takes the modules in a fixed order, each only when it is ticked, and stops at the first
    // failure. Pictures are copied whatever modules are ticked, as their options alone decide, and
    // they cannot fail the run.
    Result run()
    {
        if (Result r = prepare(); !r)
            return r;
        const auto on = [this](WebModule m) { return m_options.module(m); };
        if (on(WebModule::BookPages)) {
            if (Result r = bookPages(); !r)
                return r;
        }
        if (on(WebModule::Reading)) {
            if (Result r = readingPage(); !r)
                return r;
        }
        if (on(WebModule::BookIndex)) {
            if (Result r = bookIndex(); !r)
                return r;
        }
        if (on(WebModule::AuthorPages)) {
            if (Result r = authorPages(); !r)
                return r;
        }
        if (on(WebModule::AuthorIndex)) {
            if (Result r = authorIndex(); !r)
                return r;
        }
        if (on(WebModule::WishList)) {
            if (Result r = wishList(); !r)
                return r;
        }
        copyCovers();
        copyAuthorPictures();
        // The resources come after the pages, so a resource with the name of a page just written
        // is put beside it under a new name instead of taking its place.
        if (!m_options.templateSet.isEmpty()) {
            if (Result r = copyResources(); !r)
                return r;
        }
        // The total counts four single pages whatever is ticked, and steps are reported in
        // batches, so the last report may fall short. This one brings the progress to its end.
        report(m_total);
        return Result::success();
    }

private:
    // Checks the output folder and the names of the pages, creates the folders, reads the
    // templates and puts the records in their order.
    Result prepare()
    {
        const QFileInfo output(m_options.outputFolder);
        if (m_options.outputFolder.isEmpty() || !output.isDir())
            return Result::failure(QCoreApplication::translate("WebSite", "The output folder ") +
                                   QDir::toNativeSeparators(m_options.outputFolder) +
                                   QCoreApplication::translate("WebSite", " does not exist."));
        m_out = canonicalFolder(m_options.outputFolder);
        if (m_options.templateSet.isEmpty() == false) {
            if (Result r = ReadWebTemplateSetResources(m_options.templateSet, m_resources); !r)
                return r;
        }
        // Every path known before the first page is checked before anything is written.
        QStringList paths = {m_options.indexName, m_options.authorIndexName, m_options.readingName,
                             m_options.wishListName};
        paths += m_resources;
        // All four names are checked, also those of modules that are not ticked. An empty name
        // counts as leading outside and ends the run.
        for (const QString &path : std::as_const(paths)) {
            if (!IsPathInsideFolder(path) || !FileChecks::staysBelow(m_out, path))
                return outside(path);
        }

        const auto folder = [this](const QString &name) {
            if (!FileChecks::staysBelow(m_out, name))
                return outside(name);
            // A folder that cannot be made shows when a file in it is written.
            FileChecks::makeFoldersBelow(m_out, name);
            return Result::success();
        };
        if (m_options.copySmallCovers || m_options.copyLargeCovers) {
            if (Result r = folder(QStringLiteral("images")); !r)
                return r;
        }
        if (m_options.copyAuthorPictures) {
            if (Result r = folder(QStringLiteral("images-author")); !r)
                return r;
        }
        if (m_options.module(WebModule::BookPages) && m_options.booksInSubFolder) {
            if (Result r = folder(QStringLiteral("books")); !r)
                return r;
        }
        if (m_options.module(WebModule::AuthorPages) && m_options.authorsInSubFolder) {
            if (Result r = folder(QStringLiteral("authors")); !r)
                return r;
        }

        // Reads the templates of the ticked modules only. As this happens up front, a template
        // that cannot be read ends the run before a page is written, though the folders made above
        // stay.
        for (int m = 0; m < kWebModuleCount; ++m) {
            if (!m_options.modules[size_t(m)])
                continue;
            const QString &path = m_options.templates[size_t(m)];
            QFile file(path);
            if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
                return Result::failure(QCoreApplication::translate("WebSite", "Cannot read the template file ") +
                                       QDir::toNativeSeparators(path));
            m_templates[size_t(m)] = TextCodec::decode(TextCodec::withoutByteOrderMark(file.readAll()));
        }

        // Both orders have to exist before the total is worked out, as it uses their sizes. The
        // author pages later list their books by m_bookOrder too.
        orderBooks();
        orderAuthors();
        // In the order in which fileNameValues reads them: books, authors, wishes.
        m_counts = {QString::number(m_books.RecordCount()), QString::number(m_catalogue.Database_Authors.RecordCount()),
                    QString::number(m_catalogue.Database_WishList.RecordCount())};
        const qint64 books = m_options.module(WebModule::BookPages) ? m_bookOrder.size() : 0;
        const qint64 authors = m_options.module(WebModule::AuthorPages) ? m_authorOrder.size() : 0;
        const qint64 covers = m_options.copySmallCovers || m_options.copyLargeCovers ? m_bookOrder.size() : 0;
        const qint64 photos = m_options.copyAuthorPictures ? m_authorOrder.size() : 0;
        // One step for each book page, author page, book with covers, author picture and resource,
        // and 4 for the reading page, the two index pages and the wish list. With 300 books, 120
        // authors, both page modules on, no pictures and 5 resources this is 300 + 120 + 4 + 5 =
        // 429.
        m_total = books + authors + covers + photos + 4 + m_resources.size();
        return Result::success();
    }

    // Capped at the total, so the receiver never gets a done value above it. Without a progress
    // function nothing happens.
    void report(qint64 done)
    {
        if (m_progress)
            m_progress(std::min(done, m_total), m_total);
    }
    void step()
    {
        ++m_done;
        // Reports at steps 256, 512 and so on, so that a large catalogue does not call the
        // progress function for each page.
        if ((m_done & 255) == 0)
            report(m_done);
    }

    static QString outsideMessage(const QString &path)
    {
        return QCoreApplication::translate("WebSite", "The path ") + QDir::toNativeSeparators(path) +
               QCoreApplication::translate("WebSite", " leads outside the output folder; nothing was written there.");
    }
    static Result outside(const QString &path) { return Result::failure(outsideMessage(path)); }

    // The sort text of a book for the chosen order; the order of the table otherwise.
    void orderBooks()
    {
        const int records = m_books.RecordCount();
        m_bookOrder.resize(size_t(records));
        // Records are numbered from 1, so the order begins as 1, 2, 3. For CreationDate it stays
        // like that.
        std::iota(m_bookOrder.begin(), m_bookOrder.end(), 1);
        if (m_options.sortOrder == WebSortOrder::CreationDate)
            return;
        QStringList texts;
        texts.reserve(records);
        for (int row = 1; row <= records; ++row) {
            // The author leads in both sorted orders: author, series and title with
            // AuthorSeriesTitle, otherwise author and title, with blanks between them.
            QString text = authorName(row) + u' ';
            if (m_options.sortOrder == WebSortOrder::AuthorSeriesTitle)
                text += m_seriesNames.name(cell(row, BookCol::Series)) + u' ';
            texts.append(text + cell(row, BookCol::Title));
        }
        sortRows(m_bookOrder, texts, 1);
    }

    // Sorts by name whatever order the books have. The author pages and the links of the author
    // index both follow this order.
    void orderAuthors()
    {
        const CatalogTable &authors = m_catalogue.Database_Authors;
        const int records = authors.RecordCount();
        m_authorOrder.resize(size_t(records));
        std::iota(m_authorOrder.begin(), m_authorOrder.end(), 1);
        QStringList texts;
        texts.reserve(records);
        for (int row = 1; row <= records; ++row)
            texts.append(authors.GetCell(AuthorCol::Name, row));
        sortRows(m_authorOrder, texts, 1);
    }

    // A stable sort of rows by their texts (texts[row - firstRow]), compared as people read
    // them: letter case and accents matter only where nothing else differs.
    static void sortRows(std::vector<int> &rows, const QStringList &texts, int firstRow)
    {
        // Each text gets its sort key once, instead of being collated anew at each comparison. The
        // keys keep the order of the texts while rows is sorted, so with firstRow 1 row 5 reads
        // keys[4] wherever it has moved to.
        const QCollator collator = readingCollator();
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(texts.size()));
        for (const QString &text : texts)
            keys.push_back(collator.sortKey(text));
        std::stable_sort(rows.begin(), rows.end(), [&keys, firstRow](int a, int b) {
            return keys[size_t(a - firstRow)].compare(keys[size_t(b - firstRow)]) < 0;
        });
    }

    // Takes the row first and then the column, while GetCell takes the column first. Both are
    // numbers, so a mix-up would compile.
    QString cell(int row, int col) const { return m_books.GetCell(col, row); }
    // The author cell of a book holds the key of an author record, which is turned into the name
    // here.
    QString authorName(int row) const { return m_authorNames.name(cell(row, BookCol::Author)); }
    // With dashes set, an empty text comes back as "-". Text that has to stay empty goes through
    // EscapeWebValue with false instead.
    QString escaped(const QString &text) const { return EscapeWebValue(text, m_options.dashes); }

    QString bookPath(const QString &key) const
    {
        return (m_options.booksInSubFolder ? QStringLiteral("books/") : QString()) + key + QStringLiteral(".html");
    }
    // The letter in front keeps an author and a book with the same key apart when both pages lie
    // in the output folder itself: author 12 goes to a12.html, book 12 to 12.html.
    QString authorPath(const QString &key) const
    {
        return (m_options.authorsInSubFolder ? QStringLiteral("authors/a") : QStringLiteral("a")) + key +
               QStringLiteral(".html");
    }

    // A record key becomes part of a file name: it may not name another folder.
    static bool isFileKey(const QString &key)
    {
        return !key.contains(u'/') && !key.contains(u'\\') && key != QLatin1String("..") && key != QLatin1String(".");
    }

    // Each generated page goes through here. The path is tested once more because the paths made
    // from record keys are not among those that prepare checks. open, write and commit run in this
    // order, and the first one that fails skips the rest.
    Result write(const QString &relative, const QString &page)
    {
        const QString path = m_out + relative;
        if (!FileChecks::staysBelow(m_out, relative))
            return outside(relative);
        // A page appears whole or not at all, also when the program is killed while writing.
        SafeFileWriter file(path);
        file.setSyncThisFile(false);
        if (!file.open() || !file.write(pageBytes(page)) || !file.commit()) {
            return Result::failure(QCoreApplication::translate("WebSite", "Cannot write the file ") +
                                   QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
        }
        return Result::success();
    }

    // Sets the six values that depend on no record: three counts and three file names. The book
    // pages get them through bookValues; the other page methods call this themselves before they
    // fill a page.
    void fileNameValues()
    {
        m_values[NumBooks] = m_counts[0];
        m_values[NumAuthors] = m_counts[1];
        m_values[NumWish] = m_counts[2];
        m_values[IndexName] = m_options.indexName;
        m_values[AuthorIndexName] = m_options.authorIndexName;
        m_values[WishListName] = m_options.wishListName;
    }

    QString description(int row) const
    {
        const QStringList lines = RichText::plainLines(cell(row, BookCol::Description));
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The line-break piece goes in after escaping, so that it stays markup.
            if (i > 0)
                text += m_markup.lineBreak;
            // Escaped without dashes, so an empty line between others stays empty; the dash stands
            // only for a description that is empty as a whole. The lines A and B become A, CR LF,
            // the line break piece, B, CR LF.
            text += EscapeWebValue(lines[i], false) + QLatin1String("\r\n");
        }
        return text.isEmpty() && m_options.dashes ? QStringLiteral("-") : text;
    }

    QString tagNames(int row) const
    {
        // The names are joined before the escape, so when there are none a single dash appears if
        // dashes are set.
        return escaped(m_names.tagNames(cell(row, BookCol::Tags), TagRows::Keys).join(QStringLiteral("; ")));
    }

    // Sets the values for one book. Slots that the page does not use may keep the value of an
    // earlier record, which does not show because fill passes over them as well. Lookup columns
    // hold keys and go through their table's names first.
    void bookValues(int row, const CompiledPage &page)
    {
        fileNameValues();
        const QString key = cell(row, BookCol::RecordKey);
        const auto put = [&](int slot, const QString &value) {
            if (page.uses(slot))
                m_values[size_t(slot)] = escaped(value);
        };
        put(Title, cell(row, BookCol::Title));
        put(Series, m_seriesNames.name(cell(row, BookCol::Series)));
        put(BookNumber, cell(row, BookCol::BookNumber));
        put(Author, authorName(row));
        put(Publisher, m_publisherNames.name(cell(row, BookCol::Publisher)));
        put(Isbn, cell(row, BookCol::Isbn));
        put(Year, cell(row, BookCol::Year));
        put(Pages, cell(row, BookCol::Pages));
        put(Store, m_storeNames.name(cell(row, BookCol::Store)));
        put(ListPrice, cell(row, BookCol::ListPrice));
        put(PurchasePrice, cell(row, BookCol::PurchasePrice));
        put(PurchaseDate, cell(row, BookCol::PurchaseDate));
        put(Binding, m_bindingNames.name(cell(row, BookCol::Binding)));
        put(Location, m_locationNames.name(cell(row, BookCol::Location)));
        put(Category, m_categoryNames.name(cell(row, BookCol::Category)));
        put(Read, cell(row, BookCol::Read));
        // Works on the value that put has stored, since escaping leaves Y and N as they are. Other
        // values stay, such as the dash for an empty cell. If the page has no Read slot, the entry
        // changed here is not read.
        if (m_values[Read] == QLatin1String("Y"))
            m_values[Read] = QStringLiteral("Yes");
        else if (m_values[Read] == QLatin1String("N"))
            m_values[Read] = QStringLiteral("No");
        put(Rating, cell(row, BookCol::Rating));
        // Tested here rather than in put, because the arguments of put are worked out before it
        // can look at uses. This way the description is not converted for a page that does not
        // show it.
        if (page.uses(Description))
            m_values[Description] = description(row);
        if (page.uses(Tags))
            m_values[Tags] = tagNames(row);
        // Formed from the key alone; whether there is such a picture is not looked up.
        m_values[LargeImage] = QStringLiteral("images/") + key + QStringLiteral("-large.jpg");
        m_values[SmallImage] = QStringLiteral("images/") + key + QStringLiteral("-small.jpg");
    }

    // The book template compiled for the four cases of an empty or filled series and book
    // number, each when first needed.
    const CompiledPage &bookPage(WebModule module, int row)
    {
        // A filled series with an empty book number gives 0 | 2 = 2, the case that drops only the
        // book number block.
        const int variant = (m_books.CellIsEmpty(BookCol::Series, row) ? kSeriesEmpty : 0) |
                            (m_books.CellIsEmpty(BookCol::BookNumber, row) ? kBookNumberEmpty : 0);
        // The two modules have templates of their own, so each keeps its own four cases. The
        // compiled page is owned by the array, and the reference returned stays good for the rest
        // of the run.
        auto &compiled = module == WebModule::Reading ? m_readingVariants : m_bookVariants;
        if (!compiled[size_t(variant)])
            compiled[size_t(variant)] =
                std::make_unique<CompiledPage>(m_templates[size_t(module)], bookSteps(), variant);
        return *compiled[size_t(variant)];
    }

    Result bookPages()
    {
        for (const int row : m_bookOrder) {
            const QString key = cell(row, BookCol::RecordKey);
            if (!isFileKey(key))
                return outside(bookPath(key));
            const QString relative = bookPath(key);
            // An existing page that is to be skipped is neither compiled for nor written, but it
            // still counts as a step, as prepare has counted it.
            if (!(m_options.skipExistingBooks && QFileInfo::exists(m_out + relative))) {
                const CompiledPage &page = bookPage(WebModule::BookPages, row);
                bookValues(row, page);
                if (Result r = write(relative, page.fill(m_values)); !r)
                    return r;
            }
            step();
        }
        return Result::success();
    }

    // Gives -1 when no reading book is chosen. The callers use the result only when it is above 0.
    int readingRow() const
    {
        return m_options.readingBook.isEmpty() ? -1
                                               : m_books.LastRowWithValue(BookCol::RecordKey, m_options.readingBook);
    }

    Result readingPage()
    {
        const int row = readingRow();
        // Without a book to show, no page is written and one from an earlier run stays as it is;
        // this is no failure.
        if (row > 0) {
            const CompiledPage &page = bookPage(WebModule::Reading, row);
            bookValues(row, page);
            if (Result r = write(m_options.readingName, page.fill(m_values)); !r)
                return r;
        }
        step();
        return Result::success();
    }

    // "Author: Title", escaped, for the text of a link.
    QString linkText(int row) const
    {
        // Each part is escaped on its own, so with dashes set an empty title gives the author's
        // name followed by ": -".
        return escaped(authorName(row)) + QStringLiteral(": ") + escaped(cell(row, BookCol::Title));
    }

    QString thumbnail(int row) const
    {
        // One text serves both the alt and the title attribute. Its double quotes have been
        // escaped by linkText, so they cannot end the attribute early.
        const QString text = linkText(row);
        return m_markup.imageStart + QStringLiteral("\"images/") + cell(row, BookCol::RecordKey) +
               QStringLiteral("-small.jpg\" class=\"bookImage\" alt=\"") + text + QStringLiteral("\" title=\"") + text +
               u'"' + m_markup.imageEnd;
    }

    QString bookLink(const QString &target, int row, bool image) const
    {
        QString link = m_markup.anchorStart + target + QStringLiteral("\" class=\"bookLink\">");
        // Picture links get no line break and can stand side by side, while each text link ends
        // with one.
        if (image)
            return link + thumbnail(row) + m_markup.anchorEnd + kLinkEnd;
        return link + linkText(row) + m_markup.anchorEnd + m_markup.lineBreak + kLinkEnd;
    }

    Result bookIndex()
    {
        const CompiledPage page(m_templates[size_t(WebModule::BookIndex)], bookIndexSteps(), 0);
        fileNameValues();
        const bool image = m_options.linkStyle == WebLinkStyle::Image;
        // A reference into the shared array, so the list is built in place. It is cleared because
        // the author pages and the author index use the same slot.
        QString &links = m_values[Links];
        links.clear();
        for (const int row : m_bookOrder) {
            // Has to stay the same path that bookPath gives, or the links would miss the pages
            // written there.
            const QString target = (m_options.booksInSubFolder ? QStringLiteral("books/") : QString()) +
                                   cell(row, BookCol::RecordKey) + QStringLiteral(".html");
            links += bookLink(target, row, image);
        }
        QString &reading = m_values[ReadingLinks];
        reading.clear();
        // With text links the reading list is the one chosen book. With pictures it holds each
        // book whose location name equals the reading location exactly, and all of these links
        // lead to the one reading page.
        if (!image) {
            if (const int row = readingRow(); row > 0)
                reading = bookLink(m_options.readingName, row, false);
        } else {
            for (const int row : m_bookOrder) {
                if (m_locationNames.name(cell(row, BookCol::Location)) == m_options.readingLocation)
                    reading += bookLink(m_options.readingName, row, true);
            }
        }
        step();
        return write(m_options.indexName, page.fill(m_values));
    }

    Result authorPages()
    {
        const CatalogTable &authors = m_catalogue.Database_Authors;
        const CompiledPage page(m_templates[size_t(WebModule::AuthorPages)], authorSteps(), 0);
        // The books and wish list records of each author, the books in the book order.
        QHash<QString, QList<int>> booksOf;
        // Collected in one pass, so that the author loop need not go through all books again for
        // each author.
        for (const int row : m_bookOrder)
            booksOf[cell(row, BookCol::Author)].append(row);
        QHash<QString, int> wishesOf;
        const CatalogTable &wishes = m_catalogue.Database_WishList;
        // A missing entry starts at 0, so an author's first wish makes it 1.
        for (int row = 1; row <= wishes.RecordCount(); ++row)
            ++wishesOf[wishes.GetCell(WishCol::Author, row)];
        // The way from an author page to a book page. From the authors folder it first goes up:
        // "../books/12.html" when the books have a folder too, "../12.html" when not. From the
        // output folder itself it is "books/12.html" or "12.html".
        const QString prefix =
            m_options.booksInSubFolder
                ? (m_options.authorsInSubFolder ? QStringLiteral("../books/") : QStringLiteral("books/"))
                : (m_options.authorsInSubFolder ? QStringLiteral("../") : QString());
        fileNameValues();
        for (const int row : m_authorOrder) {
            const QString key = authors.GetCell(AuthorCol::RecordKey, row);
            if (!isFileKey(key))
                return outside(authorPath(key));
            const QString relative = authorPath(key);
            if (!(m_options.skipExistingAuthors && QFileInfo::exists(m_out + relative))) {
                m_values[Author] = escaped(authors.GetCell(AuthorCol::Name, row));
                const QString address = authors.GetCell(AuthorCol::Url, row);
                m_values[Website] = escaped(address);
                // Inside a tag the address may be a link's target: one that could run a
                // script there is written as no address at all.
                m_values[WebsiteInMarkup] = escaped(IsWebLinkAddress(address) ? address : QString());
                m_values[WishListStatus] = escaped(authors.GetCell(AuthorCol::WishListStatus, row));
                m_values[Country] = escaped(authors.GetCell(AuthorCol::Country, row));
                m_values[AuthorImage] = QStringLiteral("images-author/") + key + QStringLiteral(".jpg");
                // Books with an empty author cell are gathered under the empty key. The test keeps
                // them, and wishes of the same kind, from being given to an author record that has
                // no key.
                const QList<int> books = key.isEmpty() ? QList<int>() : booksOf.value(key);
                m_values[AuthorBooks] = QString::number(books.size());
                m_values[AuthorWishes] = QString::number(key.isEmpty() ? 0 : wishesOf.value(key));
                QString &links = m_values[Links];
                // Without this, each author's list would also hold the books of the authors
                // before.
                links.clear();
                if (page.uses(Links)) {
                    for (const int book : books)
                        links +=
                            bookLink(prefix + cell(book, BookCol::RecordKey) + QStringLiteral(".html"), book, false);
                }
                if (Result r = write(relative, page.fill(m_values)); !r)
                    return r;
            }
            step();
        }
        return Result::success();
    }

    Result authorIndex()
    {
        const CatalogTable &authors = m_catalogue.Database_Authors;
        const CompiledPage page(m_templates[size_t(WebModule::AuthorIndex)], authorIndexSteps(), 0);
        fileNameValues();
        QString &links = m_values[Links];
        // If author pages were made, the last of them has left its own links in this slot.
        links.clear();
        // Links each author of the table, whether or not author pages are made in this run. These
        // links are text in both link styles, as pictures are used on the index of books only.
        for (const int row : m_authorOrder) {
            links += m_markup.anchorStart + authorPath(authors.GetCell(AuthorCol::RecordKey, row)) +
                     QStringLiteral("\" class=\"bookLink\">") + escaped(authors.GetCell(AuthorCol::Name, row)) +
                     m_markup.anchorEnd + m_markup.lineBreak + kLinkEnd;
        }
        step();
        return write(m_options.authorIndexName, page.fill(m_values));
    }

    // Builds one block per author name with a paragraph for each wish. The series is followed by
    // the book number in square brackets, as in "Harbour [3]"; an empty number leaves the brackets
    // out.
    QString wishListMarkup() const
    {
        const CatalogTable &wishes = m_catalogue.Database_WishList;
        // The author names in the order people read them, names that differ only in letter
        // case counted as one; each with the records of that name in table order.
        QList<QString> names;
        QHash<QString, QList<int>> rowsOfName;
        for (int row = 1; row <= wishes.RecordCount(); ++row) {
            const QString name = m_authorNames.name(wishes.GetCell(WishCol::Author, row));
            // The folded name is only the key for grouping; the spelling shown is the one met
            // first. "smith" in row 2 and "Smith" in row 5 give one heading, "smith", with rows 2
            // and 5 below it.
            const QString folded = name.toCaseFolded();
            auto found = rowsOfName.find(folded);
            if (found == rowsOfName.end()) {
                names.append(name);
                found = rowsOfName.insert(folded, {});
            }
            found->append(row);
        }
        QCollator collator = readingCollator();
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The hash keeps no order, so the names are sorted in a list of their own and the rows are
        // looked up again by the folded name.
        std::stable_sort(names.begin(), names.end(),
                         [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        QString markup;
        for (const QString &name : names) {
            markup += QStringLiteral("<div class=\"author\">") + escaped(name) +
                      QStringLiteral("</div> <div class=\"books\">");
            for (const int row : rowsOfName.value(name.toCaseFolded())) {
                const QString number = wishes.GetCell(WishCol::BookNumber, row);
                // Escaped without dashes whatever the option says, so an empty title or series
                // stays empty. Only the author's name above follows the option.
                markup += QStringLiteral("<p>") + EscapeWebValue(wishes.GetCell(WishCol::Title, row), false) +
                          QStringLiteral(" <span class=\"series\">") +
                          EscapeWebValue(wishes.GetCell(WishCol::Series, row), false);
                if (!number.isEmpty())
                    markup += QStringLiteral(" [") + EscapeWebValue(number, false) + u']';
                markup += QStringLiteral("</span> <span class=\"status\">") +
                          entryStatusWord(wishes.GetCell(WishCol::EntryStatus, row)) + QStringLiteral("</span></p>");
            }
            markup += QStringLiteral("</div>");
        }
        return markup;
    }

    Result wishList()
    {
        const CompiledPage page(m_templates[size_t(WebModule::WishList)], wishListSteps(), 0);
        fileNameValues();
        // The list is worked out only when the template has a place for it. Otherwise the value is
        // emptied.
        m_values[WishListMarkup] = page.uses(WishListMarkup) ? wishListMarkup() : QString();
        step();
        return write(m_options.wishListName, page.fill(m_values));
    }

    // Replaces the target (relative to the output folder) with the source; a missing source
    // is passed over, and so is a target that would lead out of the output folder.
    void copyPicture(const QString &source, const QString &relative) const
    {
        // Tested before the old target is removed, so when the source is missing a picture from an
        // earlier run stays.
        if (source.isEmpty() || !QFileInfo(source).isFile() || !FileChecks::staysBelow(m_out, relative))
            return;
        const QString target = m_out + relative;
        // QFile::copy does not overwrite, so the old file has to go first. A copy that fails is
        // not reported and does not stop the run.
        QFile::remove(target);
        QFile::copy(source, target);
    }

    void copyCovers()
    {
        if (!m_options.copySmallCovers && !m_options.copyLargeCovers)
            return;
        for (const int row : m_bookOrder) {
            const QString key = cell(row, BookCol::RecordKey);
            // Only a plain record key names a picture (coverPath gives nothing for another).
            if (m_options.copyLargeCovers)
                copyPicture(coverPath(m_data, key, CoverSize::Large),
                            QStringLiteral("images/") + coverFileName(key, CoverSize::Large));
            if (m_options.copySmallCovers)
                copyPicture(coverPath(m_data, key, CoverSize::Small),
                            QStringLiteral("images/") + coverFileName(key, CoverSize::Small));
            // One step per book even when both sizes are copied, which is how prepare counted
            // them.
            step();
        }
    }

    void copyAuthorPictures()
    {
        if (!m_options.copyAuthorPictures)
            return;
        const CatalogTable &authors = m_catalogue.Database_Authors;
        // Goes in table order, as the order of copying makes no difference. The number of steps is
        // the same as the size of m_authorOrder that prepare counted.
        for (int row = 1; row <= authors.RecordCount(); ++row) {
            const QString key = authors.GetCell(AuthorCol::RecordKey, row);
            const QString source = authorPhotoPath(m_data, key);
            if (!source.isEmpty())
                copyPicture(source, QStringLiteral("images-author/") + key + QStringLiteral(".jpg"));
            step();
        }
    }

    // "style.css" -> "style - Copy.css", then "style - Copy (2).css" and on: a name that no
    // file of the folder has yet.
    static QString freeName(const QString &path)
    {
        const QFileInfo info(path);
        const QString folder = info.path() + u'/';
        // For a file only the last suffix goes behind the addition: "site.min.js" becomes
        // "site.min - Copy.js". The name of a folder is kept whole, dots included: "v1.2" becomes
        // "v1.2 - Copy".
        const bool isFile = info.isFile();
        const QString base = isFile ? info.completeBaseName() : info.fileName();
        const QString suffix = isFile && !info.suffix().isEmpty() ? u'.' + info.suffix() : QString();
        for (int n = 1;; ++n) {
            const QString candidate = folder + base + QStringLiteral(" - Copy") +
                                      (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + suffix;
            // exists follows a link and is false when the link leads nowhere, so links are tested
            // for on their own.
            if (!QFileInfo(candidate).exists() && !QFileInfo(candidate).isSymLink())
                return candidate;
        }
    }

    // Copies a file, or a folder with all that is below it, hidden entries included. It returns
    // false if a part could not be copied, and what was copied until then stays.
    static bool copyTree(const QString &source, const QString &target)
    {
        const QFileInfo info(source);
        if (info.isSymLink())
            return true; // a link inside a set is not followed
        // Fails when the target exists, which is why copyResources picks a free name beforehand.
        if (info.isFile())
            return QFile::copy(source, target);
        if (!QDir().mkpath(target))
            return false;
        bool ok = true;
        const QDir folder(source);
        // The call stands before "&& ok", so the remaining entries are still copied after one has
        // failed, while ok stays false.
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            ok = copyTree(source + u'/' + name, target + u'/' + name) && ok;
        return ok;
    }

    // The set's resources, each to the same place under the output folder; a target that
    // exists stays, and the copy gets a new name beside it. Reading the set's resources
    // checked that each one leads to a file of the set's folder.
    Result copyResources()
    {
        // The resources are named relative to the folder that holds the template set's file.
        const QString setFolder = QFileInfo(m_options.templateSet).absolutePath() + u'/';
        for (const QString &relative : std::as_const(m_resources)) {
            const QString source = setFolder + relative;
            const QString canonicalSource = QFileInfo(source).canonicalFilePath();
            if (canonicalSource.isEmpty()) {
                step();
                continue; // a missing resource is passed over, as a missing picture is
            }
            // The folders on the way are checked before any of them is made.
            const QString parent = QFileInfo(relative).path();
            // For "css/style.css" the parent is "css", which has to be made first. A resource
            // directly in the set's folder, such as "style.css", has the parent "." and needs no
            // folder.
            if (!FileChecks::staysBelow(m_out, relative) ||
                (parent != QLatin1String(".") && !FileChecks::makeFoldersBelow(m_out, parent)))
                return outside(relative);
            QString target = m_out + relative;
            // A second run into the same folder therefore adds another copy of each resource
            // instead of replacing the first. The link test catches a link whose own target is
            // gone, which exists does not report.
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
                target = freeName(target);
            // Unlike a picture, a resource that is there but cannot be copied ends the run.
            if (!copyTree(canonicalSource, target))
                return Result::failure(
                    QCoreApplication::translate("WebSite", "Cannot copy ") + QDir::toNativeSeparators(source) +
                    QCoreApplication::translate("WebSite", " to ") + QDir::toNativeSeparators(target));
            step();
        }
        return Result::success();
    }

    const Catalogue &m_catalogue;
    const DataDirectory &m_data;
    const WebSiteOptions &m_options;
    const WebSiteProgress &m_progress;
    const Markup m_markup;
    const CatalogTable &m_books;
    // Has to be declared before the Names members below: members are built in the order of their
    // declaration, and those keep a reference to this one.
    const BookNames m_names;
    const Names m_authorNames, m_seriesNames, m_publisherNames, m_storeNames, m_bindingNames, m_locationNames,
        m_categoryNames;

    QString m_out; // the output folder, canonical, ending with '/'
    std::array<QString, kWebModuleCount> m_templates;
    // Indexed by the variant, 0 to 3. An entry stays empty until bookPage first needs that case.
    std::array<std::unique_ptr<CompiledPage>, 4> m_bookVariants;
    std::array<std::unique_ptr<CompiledPage>, 4> m_readingVariants;
    // Row numbers counted from 1, not record keys.
    std::vector<int> m_bookOrder;
    std::vector<int> m_authorOrder;
    std::array<QString, 3> m_counts;
    std::array<QString, SlotCount> m_values;
    QStringList m_resources;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

} // namespace

// Goes through the text once, so the entities it puts in are not escaped again. Text that has been
// escaped before gets its ampersands escaped a second time, so a value may pass through here only
// once. The dash stands for an empty text only; a single blank stays a blank.
QString EscapeWebValue(const QString &text, bool dashes)
{
    if (text.isEmpty())
        return dashes ? QStringLiteral("-") : QString();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

Result GenerateWebSite(const Catalogue &catalogue, const DataDirectory &dataDirectory, const WebSiteOptions &options,
                       const WebSiteProgress &progress)
{
    // The generator lives for this one expression only, so no compiled page, order or value is
    // carried over to the next run.
    return Generator(catalogue, dataDirectory, options, progress).run();
}

// Prefers the index of books to the index of authors; when neither is ticked the result is empty.
// It goes by the options alone and does not look whether the page was written.
QString WebSiteStartPage(const WebSiteOptions &options)
{
    const QString folder = options.outputFolder.endsWith(u'/') ? options.outputFolder : options.outputFolder + u'/';
    if (options.module(WebModule::BookIndex))
        return folder + options.indexName;
    if (options.module(WebModule::AuthorIndex))
        return folder + options.authorIndexName;
    return QString();
}

// Gives key and title, in table order, of the books whose location name equals the given one
// exactly, letter case included. bookIndex uses the same comparison for its picture links, so the
// two have to change together.
QList<WebReadingBook> WebReadingBooks(const Catalogue &catalogue, const QString &readingLocation)
{
    const BookNames names(catalogue);
    const CatalogTable &books = catalogue.Database_Books;
    QList<WebReadingBook> found;
    for (int row = 1; row <= books.RecordCount(); ++row) {
        if (names.name(TableId::Locations, books.GetCell(BookCol::Location, row)) == readingLocation)
            found.append({books.GetCell(BookCol::RecordKey, row), books.GetCell(BookCol::Title, row)});
    }
    return found;
}

// True for http, https and mailto in any letter case, and for an address without a scheme, the
// empty one included. Another scheme gives false, and the author page then leaves the address out
// of its markup.
bool IsWebLinkAddress(const QString &address)
{
    // The scheme as a browser reads it from an attribute: spaces and control characters
    // around the address are dropped and tabs and line ends inside it are ignored.
    QString text;
    for (const QChar c : address) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            text += c;
    }
    qsizetype from = 0;
    while (from < text.size() && text[from].unicode() <= 0x20)
        ++from;
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (from >= text.size() || !isAsciiLetter(text[from]))
        return true; // no scheme: a relative address
    // Reads on over the characters a scheme may have. An address such as "host:8080" therefore
    // counts as one with the scheme "host" and is refused.
    qsizetype end = from + 1;
    while (end < text.size() && (isAsciiLetter(text[end]) || (text[end] >= u'0' && text[end] <= u'9') ||
                                 text[end] == u'+' || text[end] == u'-' || text[end] == u'.'))
        ++end;
    if (end >= text.size() || text[end] != u':')
        return true; // no scheme either: "www.example.com/a:b" starts with a path
    // "HTTPS" is accepted through the lower case. The word javascript with a tab in its middle has
    // lost the tab by now, so it is seen as that scheme and refused.
    const QString scheme = text.sliced(from, end - from).toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// Judges the text alone and does not look at the disk, so links among the folders are not noticed
// here; prepare therefore asks FileChecks as well.
bool IsPathInsideFolder(const QString &relative)
{
    QString path = relative;
    // Backslashes count as separators on every platform, so a step up written with one is
    // recognised too.
    path.replace(u'\\', u'/');
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return false;
    // Inner steps are resolved first: "css/../a.css" becomes "a.css" and passes, "css/../../a.css"
    // becomes "../a.css" and fails. "css/.." becomes ".", the folder itself, which cannot be the
    // name of a file and fails too.
    const QString clean = QDir::cleanPath(path);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../")) && clean != QLatin1String(".");
}
