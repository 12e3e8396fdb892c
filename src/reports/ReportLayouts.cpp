/*
 * Builds the four printed reports as data: a builder fills a ReportDefinition with bands whose
 * texts, rules and pictures stand at fixed millimetre positions, ready for the engine to lay out.
 * Data fields become bracketed expressions through field(), and a picture is named by a key that
 * the definition maps to an image. The book report prints through its master band, while the lists
 * leave that band empty and hang their repeating bands below it as children. The definitions keep
 * pointers to the data sources, and the wish lists also hold a callback that moves the wishes on
 * to the author being printed.
 */
#include "reports/ReportLayouts.h"

#include "reports/ReportData.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

// A band's ReportPicture holds one of these keys and the definition's pictures hold the image
// under the same key, so a picture has to be inserted there as well as placed in a band.
const QString kProgram = QStringLiteral("program");
const QString kBook = QStringLiteral("book");
const QString kAuthor = QStringLiteral("author");
const QString kCover = QStringLiteral("cover");

// The size of a picture of so many pixels, printed at the screen's 96 pixels per inch.
constexpr double pixels(int count)
{
    // An inch is 25.4 mm, so 32 pixels become about 8.47 mm and 16 pixels about 4.23 mm. The
    // factor makes the product a double before the division, so no fraction is lost.
    return count * 25.4 / 96;
}

// The height a one-line text box of this size is given.
double lineBox(double pointSize)
{
    // The result is in mm: 10 points give a box of 5 mm. The letters themselves measure about 3.53
    // mm at that size, and the rest is room for the gaps above and below.
    return pointSize / 2;
}

// Makes a box exactly one line high. Where more lines are wanted the caller sets the height
// afterwards, as the book's description and the list's captions do.
ReportText text(double left, double top, double width, const QString &expression, double pointSize = 10,
                bool bold = false, Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportText t;
    t.rect = QRectF(left, top, width, lineBox(pointSize));
    t.expression = expression;
    t.font = ReportFont{pointSize, bold};
    t.alignment = alignment;
    return t;
}

// Writes the engine's field expression: "Data_Book" and "Book Title" give [Data_Book."Book
// Title"]. Both names are plain strings, so the compiler does not catch a misspelt one.
QString field(const char *source, const char *name)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(source), QLatin1String(name));
}

// "Page N of M" at the left and "Printed at TIME on DATE" right-aligned, regular 8.
ReportBand pageHeader(double pageWidth, double printedLeft, double printedWidth)
{
    ReportBand band;
    // This is the height lineBox() gives the two 8 point texts.
    band.height = 4;
    band.texts.append(text(1, 0, pageWidth, QStringLiteral("Page [Page] of [TotalPages#]"), 8));
    // The two boxes share one line and must not overlap. With 193, 195 and 81 the left box runs
    // from 1 to 194 and the right one from 195 to 276, where the lists' rules end too.
    band.texts.append(text(printedLeft, 0, printedWidth, QStringLiteral("Printed at [<Time>] on [<Date>]"), 8, false,
                           Qt::AlignRight));
    return band;
}

// A line at top 2 (and at `secondLine` when given), the program's picture and the title.
ReportBand reportTitle(double height, double lineWidth, const QString &title, double secondLine = -1,
                       double titleWidth = 0)
{
    ReportBand band;
    band.height = height;
    band.rules.append(ReportRule{1, 2, lineWidth});
    // The default of -1 stands for no second line, so 0 would still draw one at the band's top.
    if (secondLine >= 0)
        band.rules.append(ReportRule{1, secondLine, lineWidth});
    band.pictures.append(ReportPicture{QRectF(2, 4, pixels(32), pixels(32)), kProgram, false});
    // Without a width of its own the title ends where the rule does: the rule starts at 1 and the
    // title at 12, hence 11 less. A rule of 275 gives a title of 264, and both end at 276.
    band.texts.append(text(12, 5, titleWidth > 0 ? titleWidth : lineWidth - 11, title, 16, true));
    return band;
}

// The common start of the two landscape reports. Paper of 297 mm less two margins of 10 leaves 277
// mm for the bands, whose contents end at 276.
ReportDefinition landscape(const QString &name)
{
    ReportDefinition report;
    report.name = name;
    report.page.paper = QSizeF(297, 210);
    report.page.margins = QMarginsF(10, 10, 10, 10);
    report.pageHeader = pageHeader(193, 195, 81);
    report.pictures.insert(kProgram, ReportProgramPicture());
    report.pictures.insert(kBook, ReportBookPicture());
    report.pictures.insert(kAuthor, ReportAuthorPicture());
    return report;
}

} // namespace

// The text is looked up at the time of the call, so it follows the translation installed then. A
// value outside the enumeration falls through to an empty caption.
QString ReportPreviewCaption(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Book:
        return QCoreApplication::translate("ReportPreview", "Print Preview - Book Details");
    case ReportKind::List:
        return QCoreApplication::translate("ReportPreview", "Print Preview - List of Books");
    case ReportKind::Wish:
        return QCoreApplication::translate("ReportPreview", "Print Preview - Wish List");
    case ReportKind::WishCompact:
        return QCoreApplication::translate("ReportPreview", "Print Preview - Compact Wish List");
    }
    return QString();
}

// These are the kinds whose builders start from landscape(); another landscape report has to be
// added here to open at page width.
bool ReportPreviewFitsWidth(ReportKind kind)
{
    return kind == ReportKind::List || kind == ReportKind::Wish;
}

ReportDefinition Report_Book(Data_Book &data, const QImage &cover)
{
    ReportDefinition report;
    report.name = QStringLiteral("Shelvana Book Report");
    report.page.paper = QSizeF(210, 297);
    report.page.margins = QMarginsF(10, 10, 10, 10);
    report.sources = {&data};
    report.pageHeader = pageHeader(106, 108, 81);
    report.reportTitle = reportTitle(16, 188, QStringLiteral("Shelvana Book Report"), 15);
    report.pictures.insert(kProgram, ReportProgramPicture());
    // The band below names the cover whether or not there is one; leaving the key out of the
    // pictures is what marks it as absent.
    if (!cover.isNull())
        report.pictures.insert(kCover, cover);

    // A reference into the definition, so the texts appended below land directly in the master
    // band that is returned.
    ReportBand &band = report.master.band;
    report.master.source = &data;
    band.height = 164;
    // The description can grow past the page, and a band that may not split would be moved whole
    // instead of going on over the next page.
    band.canSplit = true;
    band.texts.append(text(2, 3, 92, field("Data_Book", "Book Title"), 12, true));
    band.texts.append(text(95, 3, 49, field("Data_Book", "Series Name"), 11, true, Qt::AlignRight));
    band.texts.append(text(2, 10, 92, field("Data_Book", "Book Author"), 11, true));
    band.texts.append(text(95, 10, 49, field("Data_Book", "Series Number"), 10, true, Qt::AlignRight));
    struct Row
    {
        double top;
        const char *caption;
        const char *field;
    };
    // Positions are written out because the steps are uneven: mostly 6 mm, with 7 around the
    // rating and before the store. A caption may differ from its field, as "Read Book" does for
    // the field "Read".
    const Row rows[] = {{21, "Publisher", "Publisher"},
                        {27, "Binding", "Binding"},
                        {33, "Pages", "Pages"},
                        {39, "ISBN", "ISBN"},
                        {45, "Year", "Year"},
                        {51, "Read Book", "Read"},
                        {58, "Rating", "Rating"},
                        {65, "Started Reading", "Started Reading"},
                        {71, "Finished Reading", "Finished Reading"},
                        {78, "Store", "Store"},
                        {84, "Date", "Date"},
                        {90, "Location", "Location"},
                        {96, "Purchase Price", "Purchase Price"},
                        {102, "List Price", "List Price"},
                        {108, "Category", "Category"},
                        {114, "Tags", "Tags"}};
    for (const Row &row : rows) {
        // Rows up to "Rating" stay left of the cover.
        const bool besideCover = row.top <= 58;
        // Beside the cover the value ends at 36 + 88 = 124, clear of the cover's left edge at 148.
        // Further down it ends at 36 + 152 = 188, level with the cover's right edge.
        band.texts.append(text(2, row.top, besideCover ? 24 : 31, QLatin1String(row.caption), 10, true));
        band.texts.append(text(36, row.top, besideCover ? 88 : 152, field("Data_Book", row.field)));
    }
    band.texts.append(text(2, 120, 31, QStringLiteral("Description"), 10, true));
    ReportText description = text(36, 120, 152, field("Data_Book", "Description"));
    // Replaces the 5 mm line box with 31 mm as the starting height; longer text grows the box and
    // the band with it. Both settings come before the append, which stores a copy.
    description.rect.setHeight(31);
    description.grows = true;
    band.texts.append(description);
    // The box is 40 by 64 mm, and covers come in other proportions, so the aspect is kept rather
    // than stretching the image to fill it.
    band.pictures.append(ReportPicture{QRectF(148, 3, 40, 64), kCover, true});
    return report;
}

ReportDefinition Report_List(Data_List &data)
{
    ReportDefinition report = landscape(QStringLiteral("Shelvana Book List"));
    report.sources = {&data};
    report.reportTitle = reportTitle(16, 275, QStringLiteral("Shelvana Book List"), 15);

    ReportBand &header = report.columnHeader;
    header.height = 9;
    struct Column
    {
        double left;
        double width;
        const char *caption;
        const char *field;
    };
    // One table serves the captions and the values, so a column moved here moves in both bands.
    // The "\n" in a caption forces a second line, as in "Purchase" over "Date".
    const Column columns[] = {{9, 33, "Publisher", "Publisher"},
                              {43, 25, "Binding", "Binding"},
                              {69, 9, "Page", "Pages"},
                              {79, 23, "ISBN", "ISBN"},
                              {103, 9, "Year", "Year"},
                              {113, 28, "Store", "Store"},
                              {142, 20, "Purchase\nDate", "Date"},
                              {163, 15, "Purchase Price", "Purchase Price"},
                              {179, 15, "List\nPrice", "List Price"},
                              {195, 24, "Category", "Category"},
                              {220, 21, "Location", "Location"},
                              {242, 9, "Read", "Read"},
                              {254, 10, "Rating", "Rating"}};

    // The master has neither source nor band of its own, so it prints once and this child then
    // runs once per book.
    ReportDataBand detail;
    detail.source = &data;
    detail.band.height = 15;
    detail.band.rules.append(ReportRule{1, 1, 275});
    ReportText title = text(1, 3, 275,
                            field("Data_List", "Book Title") + QStringLiteral(": ") +
                                field("Data_List", "Book Author") + u' ' + field("Data_List", "Series Name"),
                            10, true);
    // The title line stands from 3 to 8 and the values start at 9. Unwrapped, a long title is
    // clipped at the right instead of breaking into further lines.
    title.wordWrap = false;
    detail.band.texts.append(title);
    detail.band.pictures.append(ReportPicture{QRectF(3, 9, pixels(16), pixels(16)), kBook, false});
    for (const Column &column : columns) {
        ReportText caption = text(column.left, 1, column.width, QLatin1String(column.caption), 8, true);
        // Two lines of 8 points do not fit the 4 mm box from text(), so the caption gets 7 mm,
        // ending at 8 in a band of 9.
        caption.rect.setHeight(7);
        header.texts.append(caption);
        detail.band.texts.append(text(column.left, 9, column.width, field("Data_List", column.field), 8));
    }
    // The detail is moved into the definition, so its texts must be complete by now.
    report.master.children.push_back(std::move(detail));
    return report;
}

namespace {

// Nests the wishes below the authors: the empty master prints once, the author band once per
// author, and the wish band once per wish below its author.
void wishBands(ReportDefinition &report, Data_WishAuthor &authors, Data_Wish &wishes, ReportBand author,
               ReportBand wish)
{
    // This list lets expressions find their source by name; the source set on a data band decides
    // how often that band repeats. Both are needed.
    report.sources = {&authors, &wishes};
    ReportDataBand detail;
    detail.source = &authors;
    // Runs before an author is printed, so the wishes are already set to that author when the
    // child band reads them. The reference is captured, so the wishes have to live as long as the
    // definition.
    detail.beforeRecord = [&wishes](int record) { wishes.setAuthorRecord(record); };
    detail.band = std::move(author);
    ReportDataBand subDetail;
    subDetail.source = &wishes;
    subDetail.band = std::move(wish);
    // The child goes in before the author band is moved into the master, since detail is empty
    // afterwards.
    detail.children.push_back(std::move(subDetail));
    report.master.children.push_back(std::move(detail));
}

} // namespace

ReportDefinition Report_Wish(Data_WishAuthor &authors, Data_Wish &wishes)
{
    ReportDefinition report = landscape(QStringLiteral("Shelvana Wish List"));
    report.reportTitle = reportTitle(13, 275, QStringLiteral("Shelvana Wish List"));

    ReportBand author;
    author.height = 14;
    author.rules.append(ReportRule{1, 1, 275});
    author.pictures.append(ReportPicture{QRectF(1, 3, 8, 8), kAuthor, false});
    author.texts.append(text(10, 3, 266, field("Data_WishAuthor", "Author Name"), 10, true));
    struct Column
    {
        double captionLeft;
        double left;
        double width;
        const char *caption;
        const char *field;
    };
    // Captions and values have separate left edges because the first column differs: the caption
    // "Title" starts at 16, the titles at 15, right after the small book picture that ends at 14.
    const Column columns[] = {{16, 15, 51, "Title", "Title"},
                              {67, 67, 40, "Series", "Series"},
                              {108, 108, 15, "Book #", "Book Number"},
                              {124, 124, 26, "Release Date", "Release Date"},
                              {151, 151, 28, "Store", "Store"},
                              {180, 180, 21, "Ordered Date", "Ordered Date"},
                              {202, 202, 21, "Shipped Date", "Shipped Date"},
                              {224, 224, 28, "Category", "Category"},
                              {253, 253, 23, "ISBN", "ISBN"}};
    ReportBand wish;
    wish.height = 6;
    wish.pictures.append(ReportPicture{QRectF(10, 1, 4, 4), kBook, false});
    for (const Column &column : columns) {
        // The captions belong to the author band, so they are printed again below each author's
        // name instead of once before the data.
        author.texts.append(text(column.captionLeft, 9, column.width, QLatin1String(column.caption), 8, true));
        wish.texts.append(text(column.left, 1, column.width, field("Data_Wish", column.field), 8));
    }
    wishBands(report, authors, wishes, std::move(author), std::move(wish));
    return report;
}

ReportDefinition Report_WishCompact(Data_WishAuthor &authors, Data_Wish &wishes)
{
    ReportDefinition report;
    report.name = QStringLiteral("Shelvana Wish List");
    report.page.paper = QSizeF(210, 297);
    report.page.margins = QMarginsF(7.5, 7.5, 7.5, 7.5);
    report.pageHeader = pageHeader(29, 31, 56);
    report.reportTitle = reportTitle(12, 87, QStringLiteral("Shelvana Wish List"), -1, 75);
    // The bands of this report hold no book or author picture, so the program's is enough.
    report.pictures.insert(kProgram, ReportProgramPicture());

    ReportBand author;
    author.height = 7;
    author.rules.append(ReportRule{1, 1, 87});
    author.texts.append(text(1, 3, 86, field("Data_WishAuthor", "Author Name"), 9, true));
    ReportBand wish;
    wish.height = 5;
    wish.texts.append(text(1, 1, 45, field("Data_Wish", "Title"), 7));
    // The title box ends at 46 and the series box runs from 47 to 87, keeping the two columns
    // apart.
    wish.texts.append(text(47, 1, 40, field("Data_Wish", "Series Compact"), 7));
    wishBands(report, authors, wishes, std::move(author), std::move(wish));
    return report;
}

// ---- pictures ----

namespace {

// Four pixels per nominal pixel keep the print sharp: 32 gives 128 pixels, about 384 per inch at
// the 8.47 mm it is printed in. A new QImage holds undefined pixels, so the fill is needed for a
// transparent background.
QImage canvas(int size)
{
    QImage image(size * 4, size * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A closed book seen from the front: a coloured cover with a spine and pages.
QImage drawBook(int size, const QColor &cover)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = image.width();
    p.setPen(QPen(cover.darker(160), s / 24));
    p.setBrush(Qt::white);
    // The painting order matters: the white pages come first, and the cover, shifted up and to the
    // left, then hides all but a strip at the right and bottom. The positions are fractions of the
    // image's side, so the drawing scales with it.
    p.drawRoundedRect(QRectF(s * 0.22, s * 0.12, s * 0.62, s * 0.8), s * 0.04, s * 0.04);
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(s * 0.14, s * 0.06, s * 0.62, s * 0.8), s * 0.04, s * 0.04);
    p.setBrush(cover.darker(130));
    p.drawRect(QRectF(s * 0.14, s * 0.06, s * 0.1, s * 0.8));
    p.setPen(QPen(Qt::white, s / 20));
    p.drawLine(QPointF(s * 0.34, s * 0.28), QPointF(s * 0.66, s * 0.28));
    p.drawLine(QPointF(s * 0.34, s * 0.38), QPointF(s * 0.6, s * 0.38));
    return image;
}

} // namespace

QImage ReportProgramPicture()
{
    // Drawn at the first call and kept; later calls return a copy that shares its pixels.
    static const QImage picture = drawBook(32, QColor(0x1f, 0x5f, 0xa8));
    return picture;
}

QImage ReportBookPicture()
{
    static const QImage picture = drawBook(16, QColor(0x8a, 0x3b, 0x2a));
    return picture;
}

QImage ReportAuthorPicture()
{
    static const QImage picture = [] {
        QImage image = canvas(16);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = image.width();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x44, 0x44, 0x44));
        p.drawEllipse(QRectF(s * 0.32, s * 0.08, s * 0.36, s * 0.36));
        QPainterPath body;
        body.moveTo(s * 0.1, s * 0.95);
        // The curve peaks at about 0.61 of the height, below the head that ends at 0.44, so a gap
        // separates head and shoulders.
        body.cubicTo(s * 0.1, s * 0.5, s * 0.9, s * 0.5, s * 0.9, s * 0.95);
        body.closeSubpath();
        p.drawPath(body);
        return image;
    }();
    return picture;
}
