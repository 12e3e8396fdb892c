#pragma once

#include "core/RegionalFormats.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class ReportDataSource;

// A small band report engine. A report is a page setup and bands of texts, lines and
// pictures placed in millimetres from each band's top left corner: the page header on
// every page, the report title once, a column header once before the data, and data
// bands printed once per record of a data source, each with the bands of its children
// below every record. Texts hold expressions: [Source."Field"] is a field of the current
// record of that source, [Page] and [TotalPages#] the page number and count, [<Time>] and
// [<Date>] the printing time and date in the user's formats.
//
// Laying out runs in two passes: the first places the bands on pages, breaking texts into
// lines and splitting bands that may split; the second writes the page headers, which
// know the number of pages by then. The result is a list of pages of placed lines of
// text, rules and pictures, in millimetres from the paper's top left corner, which any
// paint device draws at its own resolution.

// A font of a report: Arial, or the metric-compatible Liberation Sans where Arial is
// missing, at a point size and weight; letters neither has (Chinese, Japanese, Korean)
// print in a CJK font.
struct ReportFont
{
    double pointSize = 10;
    bool bold = false;

    QFont font() const;
    bool operator==(const ReportFont &) const = default;
};

struct ReportText
{
    QRectF rect; // mm from the band's top left corner
    QString expression;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = true;
    // A text that does not grow and is too long for its box is set smaller, down to
    // kMinPointSize, and where even that is too long, its last line ends with "…".
    // Grows to the height of its text; the band grows with it and may split across pages.
    bool grows = false;
};

struct ReportRule
{
    double left = 0;
    double top = 0;
    double width = 0;
};

struct ReportPicture
{
    QRectF rect;  // mm from the band's top left corner
    QString name; // one of the report's pictures
    bool keepAspect = false;
};

struct ReportBand
{
    double height = 0;
    QList<ReportText> texts;
    QList<ReportRule> rules;
    QList<ReportPicture> pictures;
    // A band taller than what is left of the page goes on over the next pages, cut
    // between lines of text; other bands move whole to the next page.
    bool canSplit = false;

    bool isEmpty() const { return texts.isEmpty() && rules.isEmpty() && pictures.isEmpty(); }
};

// A data band: printed once per record of its source, or once when it has none (a
// master without data); its children are printed below each of its records.
struct ReportDataBand
{
    ReportBand band;
    ReportDataSource *source = nullptr;
    // Called before each record is printed (a child source starts again for it).
    std::function<void(int record)> beforeRecord;
    std::vector<ReportDataBand> children;
};

struct ReportPageSetup
{
    QSizeF paper = QSizeF(210, 297); // mm
    QMarginsF margins = QMarginsF(10, 10, 10, 10);
    bool landscape() const { return paper.width() > paper.height(); }
};

struct ReportDefinition
{
    QString name; // the document title of the output
    ReportPageSetup page;
    ReportBand pageHeader;
    ReportBand reportTitle;
    ReportBand columnHeader;
    ReportDataBand master;
    QHash<QString, QImage> pictures;
    // The sources whose fields the expressions name.
    QList<ReportDataSource *> sources;
};

// What a report is printed with: the time and date it shows and the formats they are in.
struct ReportContext
{
    QDateTime printedAt;
    RegionalFormats formats;
};

// One line of text (or a text not wrapped) placed on a page, drawn clipped to its rect.
struct PlacedText
{
    QRectF rect; // mm from the paper's corner
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PlacedPicture
{
    QRectF rect;
    QImage image;
    bool keepAspect = false;
};

struct ReportPage
{
    QList<PlacedText> texts;
    QList<QLineF> rules;
    QList<PlacedPicture> pictures;
};

struct LaidOutReport
{
    QString name;
    QSizeF paper;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Every text of a page in placing order, one per line (for tests and checks).
    QStringList pageTexts(int page) const;
};

// Called as the records of the master's children go by: records done of the total.
using ReportProgress = std::function<void(int done, int total)>;

// The space between a text's box and its letters, in mm.
inline constexpr double kTextGapX = 0.5;
inline constexpr double kTextGapY = 0.25;

// A text that does not fit its box is set smaller, down to this size, before it is cut with
// an ellipsis.
inline constexpr double kMinPointSize = 6;

LaidOutReport LayOutReport(const ReportDefinition &report, const ReportContext &context,
                           const ReportProgress &progress = {});

// Draws pages [from, to] (from 0) on the painter's device, whose top left corner is the
// paper's; newPage is called between pages.
void PaintReport(const LaidOutReport &report, QPainter &painter, int from, int to,
                 const std::function<bool()> &newPage);
