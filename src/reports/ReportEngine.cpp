#include "reports/ReportEngine.h"

#include "reports/ReportData.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Texts are measured at this resolution; the lines they break into are kept, so that
// every device draws the same lines.
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;
constexpr double kRuleWidth = 0.25; // mm
constexpr double kEpsilon = 0.001;
constexpr int kProgressStep = 100;
// A text too long for its box is set smaller in these steps, down to kMinPointSize.
constexpr double kPointSizeStep = 0.5;

// 600 px at 1200 dpi are half an inch, so they give 12.7 mm.
double pxToMm(double px)
{
    return px * kMmPerInch / kMeasureDpi;
}

double mmToPx(double mm)
{
    return mm * kMeasureDpi / kMmPerInch;
}

// The device texts are measured on.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes its resolution in dots per metre: 1200 / 25.4 * 1000 is 47244.09, rounded
        // to 47244.
        const int dotsPerMeter = int(std::lround(kMeasureDpi / kMmPerInch * 1000));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// A part of a text's expression.
struct Segment
{
    enum Kind
    {
        Literal,
        Field,
        Page,
        TotalPages,
        Time,
        Date
    };
    Kind kind = Literal;
    QString text; // the literal, or the field name
    const ReportDataSource *source = nullptr;
};

// Splits an expression into literal texts and bracketed parts. "Page [Page] of [TotalPages#]"
// becomes the literal "Page ", a Page segment, the literal " of " and a TotalPages segment.
// Sources are found here once, so evaluating a band for each record needs no search by name.
QList<Segment> compileExpression(const QString &expression, const QList<ReportDataSource *> &sources)
{
    QList<Segment> segments;
    QString literal;
    int i = 0;
    while (i < expression.size()) {
        const int open = int(expression.indexOf(u'[', i));
        const int close = open < 0 ? -1 : int(expression.indexOf(u']', open));
        // Without a closing bracket the rest of the expression is literal text, an open bracket
        // included.
        if (close < 0) {
            literal += expression.mid(i);
            break;
        }
        literal += expression.mid(i, open - i);
        const QString inner = expression.mid(open + 1, close - open - 1);
        Segment segment;
        bool known = true;
        if (inner == QLatin1String("Page")) {
            segment.kind = Segment::Page;
        } else if (inner == QLatin1String("TotalPages#")) {
            segment.kind = Segment::TotalPages;
        } else if (inner == QLatin1String("<Time>")) {
            segment.kind = Segment::Time;
        } else if (inner == QLatin1String("<Date>")) {
            segment.kind = Segment::Date;
        } else {
            // Source."Field"
            const int dot = int(inner.indexOf(QLatin1String(".\"")));
            known = dot > 0 && inner.endsWith(u'"');
            if (known) {
                const QString sourceName = inner.left(dot);
                const auto found = std::find_if(sources.cbegin(), sources.cend(), [&](const ReportDataSource *s) {
                    return s->name().compare(sourceName, Qt::CaseInsensitive) == 0;
                });
                known = found != sources.cend();
                if (known) {
                    segment.kind = Segment::Field;
                    segment.source = *found;
                    // Takes the text between the quotes. For Data_List."Year" the size is 16 and
                    // the dot is at 9, so 16 - 9 - 3 = 4 characters are read from position 11.
                    segment.text = inner.mid(dot + 2, inner.size() - dot - 3);
                }
            }
        }
        if (!known) {
            // A part that is not recognised prints as it is written, brackets included, and joins
            // the literal text around it.
            literal += expression.mid(open, close - open + 1);
        } else {
            if (!literal.isEmpty())
                segments.append(Segment{Segment::Literal, literal, nullptr});
            literal.clear();
            segments.append(segment);
        }
        i = close + 1;
    }
    if (!literal.isEmpty())
        segments.append(Segment{Segment::Literal, literal, nullptr});
    return segments;
}

// A band with its texts' expressions compiled.
struct CompiledBand
{
    // Points into the report definition, which must stay in place as long as the compiled band is
    // used.
    const ReportBand *band = nullptr;
    QList<QList<Segment>> texts;
};

// The primitives of one printing of a band, in mm from the band's top, x from the
// paper's left edge.
struct BandInstance
{
    double height = 0;
    bool canSplit = false;
    QList<PlacedText> texts;
    QList<QLineF> rules;
    QList<PlacedPicture> pictures;
    // The tops of the lines of the texts that grew, from the first to the last: what lies
    // below their last line, the band's tail, is not left to go over to a page alone.
    QList<double> grownLineTops;
};

// How many of a grown text's last lines go over to the next page with the band's tail.
constexpr int kLinesWithTail = 2;

class Layouter
{
public:
    Layouter(const ReportDefinition &report, const ReportContext &context, const ReportProgress &progress)
        : m_report(report), m_context(context), m_progress(progress)
    {
        const QMarginsF &margins = report.page.margins;
        m_left = margins.left();
        m_top = margins.top();
        m_bottom = report.page.paper.height() - margins.bottom();
        // Time and date are turned into text once, so every page of a long report shows the same
        // moment.
        m_time = context.formats.formatTime(context.printedAt.time());
        m_date = context.formats.formatDate(context.printedAt.date());
    }

    LaidOutReport run()
    {
        m_result.name = m_report.name;
        m_result.paper = m_report.page.paper;
        // place() writes to the last page, so a page must exist before the first band.
        newPage();
        place(instance(compile(m_report.reportTitle)));
        if (!m_report.columnHeader.isEmpty())
            place(instance(compile(m_report.columnHeader)));
        printDataBand(m_report.master, 0);

        // Second pass: the page headers, now that the number of pages is known.
        const CompiledBand header = compile(m_report.pageHeader);
        // m_page and m_pageCount get their values only in this pass; in the bands placed earlier,
        // [Page] and [TotalPages#] print 0.
        m_pageCount = int(m_result.pages.size());
        for (int page = 0; page < m_pageCount; ++page) {
            m_page = page + 1;
            // Made anew for each page because its texts may hold the page number. A source field
            // in it reads the record its source reached last, as the data bands are done.
            BandInstance band = instance(header);
            ReportPage &target = m_result.pages[page];
            // The header goes onto a page of its own first, so that its items can be put in front
            // of those already placed. They are then painted first, and pageTexts() lists them
            // first.
            ReportPage headerPage;
            putOn(headerPage, band, 0, band.height + 1, m_top);
            target.texts = headerPage.texts + target.texts;
            target.rules = headerPage.rules + target.rules;
            target.pictures = headerPage.pictures + target.pictures;
        }
        return m_result;
    }

private:
    CompiledBand compile(const ReportBand &band) const
    {
        CompiledBand compiled;
        compiled.band = &band;
        // Keeps one entry per text of the band, in the same order; instance() relies on the shared
        // index.
        for (const ReportText &text : band.texts)
            compiled.texts.append(compileExpression(text.expression, m_report.sources));
        return compiled;
    }

    QString evaluate(const QList<Segment> &segments) const
    {
        QString text;
        for (const Segment &s : segments) {
            switch (s.kind) {
            case Segment::Literal:
                text += s.text;
                break;
            case Segment::Field:
                // A source that has not been walked yet is missing from the hash and reads as
                // record 0, so a title band can show fields of the first record.
                text += s.source->value(m_records.value(s.source), s.text);
                break;
            case Segment::Page:
                text += QString::number(m_page);
                break;
            case Segment::TotalPages:
                text += QString::number(m_pageCount);
                break;
            case Segment::Time:
                text += m_time;
                break;
            case Segment::Date:
                text += m_date;
                break;
            }
        }
        return text;
    }

    struct FontMetrics
    {
        QFont font;
        QFontMetricsF metrics;
        double lineHeight; // mm
    };

    const FontMetrics &metrics(const ReportFont &font)
    {
        // Size and weight are enough because ReportFont::font() uses nothing else. Another font
        // property would have to go into this key and into the one in PaintReport.
        const QString key = QString::number(font.pointSize) + (font.bold ? u'b' : u'r');
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            const QFont qfont = font.font();
            const QFontMetricsF fm(qfont, &measureDevice());
            // The hash holds shared pointers, so a reference returned earlier stays valid when a
            // later insert moves the entries.
            found =
                m_fonts.insert(key, std::make_shared<FontMetrics>(FontMetrics{qfont, fm, pxToMm(fm.lineSpacing())}));
        }
        return **found;
    }

    // One line of a broken text: where it starts in the text, and its letters without the
    // blanks it ends with.
    struct BrokenLine
    {
        qsizetype start;
        QString text;
    };

    // The lines of a text in a box of this width, at most maxLines of them.
    QList<BrokenLine> breakLines(const QString &text, const FontMetrics &fm, double widthMm, int maxLines) const
    {
        QList<BrokenLine> lines;
        const double width = mmToPx(widthMm);
        qsizetype paragraphStart = 0;
        for (const QString &paragraph : text.split(u'\n')) {
            const qsizetype start = paragraphStart;
            paragraphStart += paragraph.size() + 1;
            if (lines.size() >= maxLines)
                break;
            if (fm.metrics.horizontalAdvance(paragraph) <= width) {
                lines.append(BrokenLine{start, paragraph});
                continue;
            }
            QTextLayout layout(paragraph, fm.font, &measureDevice());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < maxLines;
                 line = layout.createLine()) {
                line.setLineWidth(width);
                QString part = paragraph.mid(line.textStart(), line.textLength());
                while (!part.isEmpty() && part.back().isSpace())
                    part.chop(1);
                lines.append(BrokenLine{start + line.textStart(), part});
            }
            layout.endLayout();
        }
        return lines;
    }

    // How many lines of this font a box of this height holds; one at least.
    static int linesIn(double boxHeight, const FontMetrics &fm)
    {
        return std::max(1, int((boxHeight - 2 * kTextGapY + kEpsilon) / fm.lineHeight));
    }

    // A text set in its box: the font it is printed in and its lines.
    struct FittedText
    {
        ReportFont font;
        QStringList lines;
    };

    // Sets a text that does not grow in its box without losing a letter unseen: at its own
    // size when it fits, else at the largest smaller size down to kMinPointSize at which it
    // fits, and only where even that is too small, cut at the end of the box's last line
    // with an ellipsis.
    FittedText fitText(const QString &text, const ReportText &item)
    {
        const double width = item.rect.width() - 2 * kTextGapX;
        const double widthPx = mmToPx(width);
        ReportFont font = item.font;
        const double smallest = std::min(font.pointSize, kMinPointSize);
        const bool oneParagraph = !item.wordWrap || !text.contains(u'\n');
        for (;;) {
            const FontMetrics &fm = metrics(font);
            const bool last = font.pointSize <= smallest + kEpsilon;
            const int maxLines = item.wordWrap ? linesIn(item.rect.height(), fm) : 1;
            // The size at which the text would just fill one line: widths grow with the size,
            // so smaller sizes that cannot hold it are skipped unless the box takes more lines.
            double oneLineSize = 0;
            if (!item.wordWrap) {
                const double advance = fm.metrics.horizontalAdvance(text);
                if (last || advance <= widthPx) {
                    const QString line = last ? fm.metrics.elidedText(text, Qt::ElideRight, widthPx) : text;
                    return FittedText{font, QStringList{line}};
                }
                oneLineSize = font.pointSize * widthPx / advance;
            } else {
                const QList<BrokenLine> lines = breakLines(text, fm, width, maxLines + 1);
                if (lines.size() <= maxLines || last) {
                    FittedText fitted{font, {}};
                    for (int i = 0; i < std::min(maxLines, int(lines.size())); ++i)
                        fitted.lines.append(lines[i].text);
                    if (lines.size() > maxLines) {
                        // The box's last line shows what it can of the rest, ending with "…".
                        QString rest = text.mid(lines[maxLines - 1].start);
                        rest.replace(u'\n', u' ');
                        fitted.lines.last() = fm.metrics.elidedText(rest, Qt::ElideRight, widthPx);
                    }
                    return fitted;
                }
                if (maxLines == 1 && oneParagraph)
                    oneLineSize = font.pointSize * widthPx / fm.metrics.horizontalAdvance(text);
            }
            double next = font.pointSize - kPointSizeStep;
            if (oneLineSize > 0) {
                // The largest size at which the box holds a second line.
                const double twoLineSize = font.pointSize * (item.rect.height() - 2 * kTextGapY) / (2 * fm.lineHeight);
                const double target = std::max(oneLineSize, item.wordWrap ? twoLineSize : 0.0);
                next = std::min(next, std::floor(target / kPointSizeStep + kEpsilon) * kPointSizeStep);
            }
            font.pointSize = std::max(smallest, next);
        }
    }

    BandInstance instance(const CompiledBand &compiled)
    {
        const ReportBand &band = *compiled.band;
        BandInstance out;
        out.canSplit = band.canSplit;

        struct Grown
        {
            double bottom; // where the text ended before it grew
            double growth;
        };
        QList<Grown> grown;
        QList<FittedText> fitted;
        for (int i = 0; i < band.texts.size(); ++i) {
            const ReportText &item = band.texts[i];
            QString text = evaluate(compiled.texts[i]);
            if (!item.wordWrap)
                text.replace(u'\n', u' ');
            if (!item.grows || !item.wordWrap) {
                fitted.append(fitText(text, item));
                continue;
            }
            const FontMetrics &fm = metrics(item.font);
            const double inner = item.rect.width() - 2 * kTextGapX;
            FittedText all{item.font, {}};
            for (const BrokenLine &line : breakLines(text, fm, inner, std::numeric_limits<int>::max()))
                all.lines.append(line.text);
            const double height = all.lines.size() * fm.lineHeight + 2 * kTextGapY;
            if (height > item.rect.height())
                grown.append(Grown{item.rect.bottom(), height - item.rect.height()});
            fitted.append(all);
        }
        // Whatever lies below a text that grew moves down with it.
        const auto shiftAt = [&grown](double top) {
            double shift = 0;
            for (const Grown &g : grown) {
                if (g.bottom <= top + kEpsilon)
                    shift = std::max(shift, g.growth);
            }
            return shift;
        };
        double growth = 0;
        for (const Grown &g : grown)
            growth = std::max(growth, g.growth);
        out.height = band.height + growth;

        for (int i = 0; i < band.texts.size(); ++i) {
            const ReportText &item = band.texts[i];
            const FittedText &text = fitted[i];
            const FontMetrics &fm = metrics(text.font);
            const double shift = shiftAt(item.rect.top());
            const double x = m_left + item.rect.left() + kTextGapX;
            const double width = item.rect.width() - 2 * kTextGapX;
            double y = item.rect.top() + shift + kTextGapY;
            // A line set smaller stands on the baseline it would have had at its own size,
            // in line with the texts beside it.
            if (text.lines.size() == 1 && text.font.pointSize < item.font.pointSize)
                y += pxToMm(metrics(item.font).metrics.ascent() - fm.metrics.ascent());
            const bool grew = item.grows && text.lines.size() * fm.lineHeight + 2 * kTextGapY > item.rect.height();
            for (const QString &line : text.lines) {
                out.texts.append(PlacedText{QRectF(x, y, width, fm.lineHeight), line, text.font, item.alignment});
                if (grew)
                    out.grownLineTops.append(y);
                y += fm.lineHeight;
            }
        }
        for (const ReportRule &rule : band.rules) {
            const double y = rule.top + shiftAt(rule.top);
            out.rules.append(QLineF(m_left + rule.left, y, m_left + rule.left + rule.width, y));
        }
        for (const ReportPicture &picture : band.pictures) {
            const QImage image = m_report.pictures.value(picture.name);
            if (image.isNull())
                continue;
            out.pictures.append(
                PlacedPicture{picture.rect.translated(m_left, shiftAt(picture.rect.top())), image, picture.keepAspect});
        }
        std::sort(out.grownLineTops.begin(), out.grownLineTops.end());
        return out;
    }

    // Puts the primitives of a band whose tops lie in [from, to) on a page, the band's
    // `from` at `y`.
    static void putOn(ReportPage &page, const BandInstance &band, double from, double to, double y)
    {
        // With from at 40 and y at 15, an item at 52 in the band lands at 27 on the page.
        const double dy = y - from;
        for (const PlacedText &text : band.texts) {
            // Only the top decides, so an item is never on two pages. Both bounds are lowered by
            // the same slack, so an item right at a cut belongs to the part after it and to no
            // other.
            if (text.rect.top() >= from - kEpsilon && text.rect.top() < to - kEpsilon)
                page.texts.append(PlacedText{text.rect.translated(0, dy), text.text, text.font, text.alignment});
        }
        for (const QLineF &rule : band.rules) {
            if (rule.y1() >= from - kEpsilon && rule.y1() < to - kEpsilon)
                page.rules.append(rule.translated(0, dy));
        }
        for (const PlacedPicture &picture : band.pictures) {
            if (picture.rect.top() >= from - kEpsilon && picture.rect.top() < to - kEpsilon)
                page.pictures.append(PlacedPicture{picture.rect.translated(0, dy), picture.image, picture.keepAspect});
        }
    }

    void newPage()
    {
        m_result.pages.append(ReportPage());
        // Leaves room for the header's defined height; the headers themselves are made after all
        // other bands have been placed.
        m_y = m_top + m_report.pageHeader.height;
        // place() compares m_y with this to tell whether anything has used up space on the page
        // yet.
        m_pageTop = m_y;
    }

    // Where a band that may split is cut at `cut` at the latest: no line of text or
    // picture is cut through, so the cut moves up to the top of anything it would cross.
    static double cutBefore(const BandInstance &band, double from, double cut)
    {
        double result = cut;
        const auto cross = [&](double top, double bottom) {
            // A line of text from 48 to 52 moves a cut at 50 up to 48. Items that begin before
            // `from` belong to an earlier part and are passed over.
            if (top >= from - kEpsilon && top < result - kEpsilon && bottom > result + kEpsilon)
                result = top;
        };
        // Rules are left out because they are horizontal and have no height to cut through.
        for (const PlacedText &text : band.texts)
            cross(text.rect.top(), text.rect.bottom());
        for (const PlacedPicture &picture : band.pictures)
            cross(picture.rect.top(), picture.rect.bottom());
        return result;
    }

    // Where a band that grew is cut instead of `cut` when the last line of what grew would
    // end this page and the band's tail go over alone: before the last kLinesWithTail lines
    // on this page, or the last one where those are all this page has of the band.
    double keepTailWithLines(const BandInstance &band, double from, double cut) const
    {
        const QList<double> &tops = band.grownLineTops;
        if (tops.isEmpty() || tops.last() >= cut - kEpsilon)
            return cut;
        QList<double> here;
        for (const double top : tops) {
            if (top >= from - kEpsilon && top < cut - kEpsilon)
                here.append(top);
        }
        if (here.isEmpty())
            return cut;
        const double keep = here[std::max(0, int(here.size()) - kLinesWithTail)];
        if (keep <= from + kEpsilon && m_y <= m_pageTop + kEpsilon)
            return here.last() > from + kEpsilon ? here.last() : cut;
        return keep;
    }

    void place(const BandInstance &band)
    {
        if (band.height <= 0 && band.texts.isEmpty() && band.rules.isEmpty() && band.pictures.isEmpty())
            return;
        if (m_y + band.height <= m_bottom + kEpsilon) {
            putOn(m_result.pages.last(), band, 0, band.height + 1, m_y);
            m_y += band.height;
            return;
        }
        if (!band.canSplit) {
            // To the next page, unless this page has nothing yet: a band taller than a
            // page is printed where it is and cut off at the paper's edge.
            if (m_y > m_pageTop + kEpsilon)
                newPage();
            putOn(m_result.pages.last(), band, 0, band.height + 1, m_y);
            m_y += band.height;
            return;
        }
        double from = 0;
        while (m_y + (band.height - from) > m_bottom + kEpsilon) {
            double cut = keepTailWithLines(band, from, cutBefore(band, from, from + (m_bottom - m_y)));
            if (cut <= from + kEpsilon) {
                if (m_y > m_pageTop + kEpsilon) {
                    newPage();
                    continue;
                }
                cut = from + (m_bottom - m_y); // nothing fits on a whole page: cut through
            }
            putOn(m_result.pages.last(), band, from, cut, m_y);
            from = cut;
            newPage();
        }
        putOn(m_result.pages.last(), band, from, band.height + 1, m_y);
        m_y += band.height - from;
    }

    // Prints a band once when it has no source, or once per record, and its child bands after each
    // printing. The children walk their own sources from record 0 again for every record of the
    // parent.
    void printDataBand(const ReportDataBand &data, int depth)
    {
        const CompiledBand compiled = compile(data.band);
        // A band with no height and no content is not placed, but its children still run, so it
        // can serve just to walk a source.
        const bool printed = data.band.height > 0 || !data.band.isEmpty();
        if (!data.source) {
            if (printed)
                place(instance(compiled));
            // The depth stays the same, so a band with a source below one without still counts as
            // top level and reports progress.
            for (const ReportDataBand &child : data.children)
                printDataBand(child, depth);
            return;
        }
        const int total = data.source->count();
        // checkEof() ends the loop; the total is used only for progress.
        for (int record = 0; !data.source->checkEof(record); ++record) {
            // The record has to be set before the band is made and the children run, since
            // evaluate() reads it from here.
            m_records.insert(data.source, record);
            // Runs ahead of the band and its children, so the hook can point a dependent source at
            // this record before its records are counted.
            if (data.beforeRecord)
                data.beforeRecord(record);
            if (printed)
                place(instance(compiled));
            for (const ReportDataBand &child : data.children)
                printDataBand(child, depth + 1);
            // With 250 records, progress is reported after 100, 200 and 250. Nested bands stay
            // silent, as their counts start again for each parent record.
            if (depth == 0 && m_progress && ((record + 1) % kProgressStep == 0 || record + 1 == total))
                m_progress(record + 1, total);
        }
    }

    const ReportDefinition &m_report;
    const ReportContext &m_context;
    const ReportProgress &m_progress;
    double m_left = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_pageTop = 0;
    int m_page = 0;
    int m_pageCount = 0;
    QString m_time;
    QString m_date;
    QHash<const ReportDataSource *, int> m_records;
    QHash<QString, std::shared_ptr<FontMetrics>> m_fonts;
    LaidOutReport m_result;
};

} // namespace

QFont ReportFont::font() const
{
    QFont f;
    // Latin letters in Arial or its metric twin; the letters of Chinese, Japanese and Korean
    // titles, which neither has, in Droid Sans Fallback (whose every ideograph comes out of
    // the PDF as that ideograph, where Noto Sans CJK's shared radical glyphs would come out as
    // the Kangxi radicals), else Noto Sans CJK.
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Droid Sans Fallback"),
                   QStringLiteral("Noto Sans CJK JP")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList LaidOutReport::pageTexts(int page) const
{
    QStringList texts;
    // value() gives an empty page for a number out of range, so the result is then an empty list.
    for (const PlacedText &text : pages.value(page).texts)
        texts.append(text.text);
    return texts;
}

LaidOutReport LayOutReport(const ReportDefinition &report, const ReportContext &context, const ReportProgress &progress)
{
    return Layouter(report, context, progress).run();
}

void PaintReport(const LaidOutReport &report, QPainter &painter, int from, int to, const std::function<bool()> &newPage)
{
    const double scaleX = painter.device()->logicalDpiX() / kMmPerInch;
    const double scaleY = painter.device()->logicalDpiY() / kMmPerInch;
    const auto px = [&](const QRectF &mm) {
        return QRectF(mm.left() * scaleX, mm.top() * scaleY, mm.width() * scaleX, mm.height() * scaleY);
    };
    // Each font with its metrics on the device: a line is drawn on the baseline of its own
    // font, so that letters from a fallback font with a taller ascent (Chinese, Japanese,
    // Korean) stand on the same line as the Latin letters beside them.
    struct DeviceFont
    {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<QString, std::shared_ptr<DeviceFont>> fonts;
    painter.save();
    for (int page = std::max(0, from); page <= std::min(to, report.pageCount() - 1); ++page) {
        if (page > from && newPage && !newPage())
            break;
        const ReportPage &content = report.pages[page];
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(QPen(Qt::black, kRuleWidth * scaleX));
        for (const QLineF &rule : content.rules)
            painter.drawLine(QLineF(rule.x1() * scaleX, rule.y1() * scaleY, rule.x2() * scaleX, rule.y2() * scaleY));
        for (const PlacedPicture &picture : content.pictures) {
            QRectF target = px(picture.rect);
            if (picture.keepAspect) {
                const QSizeF size = QSizeF(picture.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.left() + (target.width() - size.width()) / 2, target.top(), size.width(),
                                size.height());
            }
            painter.drawImage(target, picture.image);
        }
        for (const PlacedText &text : content.texts) {
            const QString key = QString::number(text.font.pointSize) + (text.font.bold ? u'b' : u'r');
            auto found = fonts.find(key);
            if (found == fonts.end()) {
                const QFont font = text.font.font();
                found = fonts.insert(
                    key, std::make_shared<DeviceFont>(DeviceFont{font, QFontMetricsF(font, painter.device())}));
            }
            const DeviceFont &font = **found;
            painter.setFont(font.font);
            const QRectF rect = px(text.rect);
            double x = rect.left();
            if (text.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double free = rect.width() - font.metrics.horizontalAdvance(text.text);
                x += text.alignment & Qt::AlignRight ? free : free / 2;
            }
            painter.drawText(QPointF(x, rect.top() + font.metrics.ascent()), text.text);
        }
    }
    painter.restore();
}
