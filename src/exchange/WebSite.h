#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class Catalogue;
struct DataDirectory;

// The six kinds of page a web site is made of, in the order of the wizard's pages.
enum class WebModule
{
    BookPages,
    BookIndex,
    Reading,
    AuthorPages,
    AuthorIndex,
    WishList
};
inline constexpr int kWebModuleCount = 6;

enum class WebLinkStyle
{
    Text,
    Image // thumbnail links, on the index of books only
};

enum class WebSortOrder
{
    CreationDate,
    AuthorTitle,
    AuthorSeriesTitle
};

// Everything the generator needs to make a site: filled by the wizard's pages, by a
// template set, or by the command line.
struct WebSiteOptions
{
    std::array<bool, kWebModuleCount> modules = {true, true, true, true, true, true};
    std::array<QString, kWebModuleCount> templates; // one page template per module
    QString outputFolder;                           // an existing folder; every output path is inside it
    QString indexName = QStringLiteral("index.html");
    QString authorIndexName = QStringLiteral("index-authors.html");
    QString readingName = QStringLiteral("reading.html");
    QString wishListName = QStringLiteral("wishlist.html");
    WebLinkStyle linkStyle = WebLinkStyle::Text;
    WebSortOrder sortOrder = WebSortOrder::CreationDate;
    bool xhtml = false;  // XHTML-style tags ("<br />") instead of HTML ones ("<BR>")
    bool dashes = false; // "-" instead of an empty value
    bool copySmallCovers = true;
    bool copyLargeCovers = true;
    bool copyAuthorPictures = true;
    bool skipExistingBooks = false;
    bool skipExistingAuthors = false;
    bool booksInSubFolder = false;   // book pages go to books/
    bool authorsInSubFolder = false; // author pages go to authors/
    bool launch = true;              // open the finished site in the browser
    QString readingBook;             // the record key of the book of the currently reading page, or empty
    // The location name of the books being read now (the main window's reading location):
    // the books of the thumbnail reading links.
    QString readingLocation = QStringLiteral("Reading");
    QString templateSet; // the template set file the site is made from: its resources are copied

    bool module(WebModule m) const { return modules[size_t(m)]; }
    const QString &templateFile(WebModule m) const { return templates[size_t(m)]; }
};

// A catalogue value as it goes into markup: '&', '<', '>' and '"' become entities; an empty
// result becomes "-" when dashes are on.
QString EscapeWebValue(const QString &text, bool dashes);

// Progress in steps done out of the steps of the whole site.
using WebSiteProgress = std::function<void(qint64 done, qint64 total)>;

// Writes the site into the output folder: pages, picture copies and the template set's
// resources. Only reads the catalogue. Stops at the first template that cannot be read, page
// that cannot be written, or path that would lead out of its folder (the output folder for
// everything written, the template set's folder for what it names), with a message naming
// it; what was written before stays. Missing pictures are passed over.
Result GenerateWebSite(const Catalogue &catalogue, const DataDirectory &dataDirectory, const WebSiteOptions &options,
                       const WebSiteProgress &progress = {});

// The page to open when the site is done: the index of books, else the index of authors,
// else none (an empty text). Launch or not is the caller's choice.
QString WebSiteStartPage(const WebSiteOptions &options);

// A book the currently reading page can show.
struct WebReadingBook
{
    QString key;
    QString title;
};

// The books whose location name is the reading location, in table order.
QList<WebReadingBook> WebReadingBooks(const Catalogue &catalogue, const QString &readingLocation);

// Whether an address may be the target of a link in a page: an http, https or mailto address,
// or one without a scheme (a relative address, "www.example.com"). Any other scheme
// (javascript:, data:, vbscript:, file:, ...) could run a script or open a local file; the
// generator writes such an address only as text, never where it could become a link.
bool IsWebLinkAddress(const QString &address);

// Whether a relative path stays inside the folder it is relative to: not absolute, not
// empty, and no ".." that climbs above it. Backslashes count as folder separators.
bool IsPathInsideFolder(const QString &relative);
