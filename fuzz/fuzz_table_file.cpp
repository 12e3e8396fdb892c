// The table file reader on any bytes: into a table of the books' layout and into a bare
// one. What it read must come back the same through a save and a second read.
#include "FuzzScratch.h"

#include "store/Catalogue.h"
#include "store/TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QStringLiteral("books.db");
    // Bytes as a file's load has them (never a null pointer; that case has its own test).
    const QByteArrayView view = FuzzBytes(data, size);
    const QByteArray bytes(view.data(), view.size());
    CatalogTable books = Catalogue().Database_Books;
    (void)TableFile::loadBytes(books, bytes, name);

    CatalogTable bare;
    (void)TableFile::loadBytes(bare, bytes, name);

    const QByteArray saved = TableFile::serialize(bare);
    CatalogTable again;
    (void)TableFile::loadBytes(again, saved, name);
    if (TableFile::serialize(again) != saved)
        std::abort();
    return 0;
}
