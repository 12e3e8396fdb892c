// A template set and its page template on any bytes: the input is the set file, then a
// line "====", then the page template every module uses. The set is applied and a site
// made from a small catalogue into a fresh output folder.
#include "FuzzScratch.h"

#include "catalog/DataDirectory.h"
#include "exchange/WebSite.h"
#include "exchange/WebTemplateSet.h"
#include "store/Catalogue.h"

namespace {

// Feeds a web template set and a page template, both cut from one input, through the site
// generator. The catalogue is built once and used by each run, while the set and output folders
// are emptied every time so that no run sees files of the one before. Generation is reached only
// when the set could be applied.
Catalogue smallCatalogue()
{
    Catalogue catalogue;
    CatalogTable &books = catalogue.Database_Books;
    books.SetCell(BookCol::RecordKey, 1, QStringLiteral("101"));
    books.SetCell(BookCol::Title, 1, QStringLiteral("Emma & <Co> \"one\""));
    books.SetCell(BookCol::Author, 1, QStringLiteral("1"));
    const int second = books.AppendRow();
    books.SetCell(BookCol::RecordKey, second, QStringLiteral("102"));
    books.SetCell(BookCol::Title, second, QStringLiteral("Persuasion"));
    CatalogTable &authors = catalogue.Database_Authors;
    authors.SetCell(AuthorCol::RecordKey, 1, QStringLiteral("1"));
    authors.SetCell(AuthorCol::Name, 1, QStringLiteral("Jane Austen"));
    CatalogTable &wishes = catalogue.Database_WishList;
    wishes.SetCell(WishCol::RecordKey, 1, QStringLiteral("201"));
    wishes.SetCell(WishCol::Title, 1, QStringLiteral("Sanditon"));
    return catalogue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzScratch scratch;
    static const Catalogue catalogue = smallCatalogue();
    static const DataDirectory dataDirectory = DataDirectory::at(scratch.freshFolder(QStringLiteral("data")));

    const QByteArrayView bytes = FuzzBytes(data, size);
    // The separator is six bytes, both line ends included: in "a\n====\nb" split is 1, the set is
    // "a" and the page starts at 7 with "b". Without a separator the whole input is the set and
    // the page is empty.
    const qsizetype split = bytes.indexOf(QByteArrayView("\n====\n"));
    const QByteArrayView setBytes = split < 0 ? bytes : bytes.first(split);
    const QByteArrayView pageBytes = split < 0 ? QByteArrayView() : bytes.sliced(split + 6);

    // Must come before the writes below: write() creates files but no folders, and aborts when it
    // cannot open one.
    const QString setFolder = scratch.freshFolder(QStringLiteral("set"));
    const QString setFile = scratch.write(QStringLiteral("set/set.ini"), setBytes);
    const QString page = scratch.write(QStringLiteral("set/page.html"), pageBytes);
    scratch.write(QStringLiteral("set/style.css"), "body {}");

    WebSiteOptions options;
    options.templates.fill(page);
    options.outputFolder = scratch.freshFolder(QStringLiteral("out"));
    options.launch = false;
    (void)ReadWebTemplateSetInfo(setFile);
    QStringList resources;
    (void)ReadWebTemplateSetResources(setFile, resources);
    if (!ApplyWebTemplateSet(setFile, options))
        return 0;
    // Set again because applying the set was given the options; the site must still go into the
    // scratch folder.
    options.outputFolder = scratch.path(QStringLiteral("out"));
    options.templateSet = setFile;
    options.launch = false;
    (void)GenerateWebSite(catalogue, dataDirectory, options);
    (void)setFolder;
    return 0;
}
