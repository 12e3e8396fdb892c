/*
 * Supplies the picture for each toolbar glyph: the desktop theme's icon when a listed name exists
 * there, otherwise one drawn in code. DescriptionIcon goes through the names from themeNames and
 * falls back to DrawnDescriptionIcon, which wraps the glyph in an icon engine. The engine stores
 * just the glyph and paints on request, so size, mode and colours are settled at paint time. Its
 * shapes are given in 16-unit coordinates that hold only inside the transform set up by paint.
 */
#include "editing/ui/DescriptionIcons.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

// Theme names: the freedesktop names first, then the names common themes use for the
// glyphs the standard leaves out. Plain-text paste has no name anywhere and is drawn.
QStringList themeNames(DescriptionGlyph glyph)
{
    // There is no default label, so a compiler that checks enum switches can point out a glyph
    // added without a case. Such a glyph would get the empty list at the end and so be looked up
    // nowhere.
    switch (glyph) {
    case DescriptionGlyph::PasteFormatted:
        return {QStringLiteral("edit-paste")};
    case DescriptionGlyph::PastePlain:
        return {};
    case DescriptionGlyph::Bold:
        return {QStringLiteral("format-text-bold")};
    case DescriptionGlyph::Italic:
        return {QStringLiteral("format-text-italic")};
    case DescriptionGlyph::Underline:
        return {QStringLiteral("format-text-underline")};
    case DescriptionGlyph::Strikethrough:
        return {QStringLiteral("format-text-strikethrough")};
    case DescriptionGlyph::FontBigger:
        return {QStringLiteral("format-font-size-more")};
    case DescriptionGlyph::FontSmaller:
        return {QStringLiteral("format-font-size-less")};
    case DescriptionGlyph::BulletList:
        return {QStringLiteral("format-list-unordered")};
    case DescriptionGlyph::NumberedList:
        return {QStringLiteral("format-list-ordered")};
    case DescriptionGlyph::AlignLeft:
        return {QStringLiteral("format-justify-left")};
    case DescriptionGlyph::AlignCenter:
        return {QStringLiteral("format-justify-center")};
    case DescriptionGlyph::AlignRight:
        return {QStringLiteral("format-justify-right")};
    case DescriptionGlyph::FontColor:
        return {QStringLiteral("format-text-color")};
    }
    return {};
}

// Draws a glyph on a 16 x 16 grid scaled to the requested size, in the palette's text
// colour for the mode, so it suits light and dark palettes and any screen scale.
class GlyphIconEngine : public QIconEngine
{
public:
    explicit GlyphIconEngine(DescriptionGlyph glyph) : m_glyph(glyph) {}

    // QIcon asks for a clone when a shared icon has to detach. The glyph is the engine's whole
    // state, so a new engine with the same glyph is a complete copy; a field added later has to be
    // copied here too.
    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph); }

    // On a clear ground: the engine's own pixmap would start from uninitialised pixels.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // Read at each paint instead of being kept in the engine, so a changed application palette
        // shows the next time the icon is painted.
        const QPalette palette = QGuiApplication::palette();
        // Normal and Active modes share the last branch. A selected icon lies on the highlight
        // colour, hence the text colour that belongs to it.
        const QColor ink = mode == QIcon::Disabled   ? palette.color(QPalette::Disabled, QPalette::WindowText)
                           : mode == QIcon::Selected ? palette.color(QPalette::HighlightedText)
                                                     : palette.color(QPalette::Active, QPalette::WindowText);
        // The painter belongs to the caller, so the hints, transform, pen, brush and font changed
        // below are undone by the restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The drawing stays square and centred in the rectangle. For 32 x 20 the side is 20, the
        // offset is 6 across and 0 down, and the scale is 1.25. Translating comes before scaling
        // because the offset is in the rectangle's units; the other way round it would be
        // multiplied by the scale as well.
        const qreal side = qMin(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 16.0, side / 16.0);
        draw(*painter, ink, mode == QIcon::Disabled);
        painter->restore();
    }

private:
    // Text takes the colour of the pen the painter holds, so the pen must be set to the ink before
    // the call. The style hint lets Qt pick a similar family where the named one is not installed.
    static void letter(QPainter &painter, const QRectF &box, const QString &text, qreal pixels, bool bold,
                       bool italic = false, bool serif = false)
    {
        QFont font(serif ? QStringLiteral("Serif") : QStringLiteral("Sans"));
        font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
        // Pixels on the 16-unit grid, so the glyph scales with the icon, not the screen.
        font.setPixelSize(qMax(1, qRound(pixels)));
        font.setBold(bold);
        font.setItalic(italic);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, text);
    }

    // Draws one horizontal stroke for each from-to pair, the first at height top and each next one
    // step lower. Flat caps end the strokes exactly at the given positions. The 1.5-wide pen stays
    // set afterwards.
    static void lines(QPainter &painter, const QColor &ink, const QList<std::pair<qreal, qreal>> &spans, qreal top,
                      qreal step)
    {
        painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap));
        qreal y = top;
        for (const auto &[from, to] : spans) {
            painter.drawLine(QPointF(from, y), QPointF(to, y));
            y += step;
        }
    }

    // The clip is painted after the board so that it covers the middle of the board's top edge.
    // The brush is emptied again at the end, or later shapes would come out filled; the 1.2-wide
    // pen remains.
    static void clipboard(QPainter &painter, const QColor &ink)
    {
        painter.setPen(QPen(ink, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.2, 1.2);
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(5.5, 1, 5, 3), 0.8, 0.8);
        painter.setBrush(Qt::NoBrush);
    }

    void draw(QPainter &painter, const QColor &ink, bool disabled) const
    {
        painter.setPen(ink);
        switch (m_glyph) {
        case DescriptionGlyph::PasteFormatted:
            clipboard(painter, ink);
            painter.setPen(ink);
            letter(painter, QRectF(3, 4.5, 10, 10), QStringLiteral("A"), 9, true);
            break;
        case DescriptionGlyph::PastePlain:
            clipboard(painter, ink);
            // Strokes at heights 7, 9.5 and 12, inside the board that ends at 15; the shorter last
            // one looks like the end of a paragraph.
            lines(painter, ink, {{5, 11}, {5, 11}, {5, 9}}, 7, 2.5);
            break;
        case DescriptionGlyph::Bold:
            letter(painter, QRectF(0, 0, 16, 16), QStringLiteral("B"), 14, true);
            break;
        case DescriptionGlyph::Italic:
            letter(painter, QRectF(0, 0, 16, 16), QStringLiteral("I"), 14, false, true, true);
            break;
        case DescriptionGlyph::Underline:
            letter(painter, QRectF(0, -1.5, 16, 14), QStringLiteral("U"), 12, false);
            // With a single span the step is not used, so 0 will do.
            lines(painter, ink, {{3, 13}}, 14.5, 0);
            break;
        case DescriptionGlyph::Strikethrough:
            letter(painter, QRectF(0, 0, 16, 16), QStringLiteral("S"), 13, false);
            lines(painter, ink, {{1.5, 14.5}}, 8.5, 0);
            break;
        case DescriptionGlyph::FontBigger:
        case DescriptionGlyph::FontSmaller: {
            letter(painter, QRectF(0, 2, 11, 14), QStringLiteral("A"), 12, true);
            painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(10.5, 4), QPointF(15.5, 4));
            // Both glyphs have the horizontal stroke, a minus sign. The vertical one crosses it at
            // its middle, (13, 4), and makes it a plus.
            if (m_glyph == DescriptionGlyph::FontBigger)
                painter.drawLine(QPointF(13, 1.5), QPointF(13, 6.5));
            break;
        }
        case DescriptionGlyph::BulletList:
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            // These heights must match the strokes drawn below, which start at 3.5 and go down by
            // 4.5: 3.5, 8 and 12.5. Changing one without the other would put the bullets beside
            // their lines.
            for (const qreal y : {3.5, 8.0, 12.5})
                painter.drawEllipse(QPointF(2.5, y), 1.6, 1.6);
            painter.setBrush(Qt::NoBrush);
            lines(painter, ink, {{6, 15}, {6, 15}, {6, 15}}, 3.5, 4.5);
            break;
        case DescriptionGlyph::NumberedList:
            // The font size is rounded to whole units, so 6.5 becomes 7 here. The two digit boxes
            // are centred at heights 3.5 and 12.5, each next to a pair of the four strokes.
            letter(painter, QRectF(0, 0, 5, 7), QStringLiteral("1"), 6.5, true);
            letter(painter, QRectF(0, 9, 5, 7), QStringLiteral("2"), 6.5, true);
            lines(painter, ink, {{6, 15}, {6, 13}, {6, 15}, {6, 13}}, 2.5, 3.7);
            break;
        case DescriptionGlyph::AlignLeft:
            // The three alignment glyphs share the heights 2.5, 6.2, 9.9 and 13.6 and differ only
            // in where the short strokes lie.
            lines(painter, ink, {{1, 15}, {1, 10}, {1, 15}, {1, 10}}, 2.5, 3.7);
            break;
        case DescriptionGlyph::AlignCenter:
            lines(painter, ink, {{1, 15}, {4, 12}, {1, 15}, {4, 12}}, 2.5, 3.7);
            break;
        case DescriptionGlyph::AlignRight:
            lines(painter, ink, {{1, 15}, {6, 15}, {1, 15}, {6, 15}}, 2.5, 3.7);
            break;
        case DescriptionGlyph::FontColor: {
            letter(painter, QRectF(0, -1, 16, 13), QStringLiteral("A"), 12, true);
            painter.setPen(Qt::NoPen);
            // The bar under the letter stays red in any palette, as it stands for a colour; only a
            // disabled icon draws it in the ink, so that the whole glyph looks inactive.
            painter.setBrush(disabled ? ink : QColor(0xd0, 0x20, 0x20));
            painter.drawRect(QRectF(2, 12.5, 12, 3));
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }

    DescriptionGlyph m_glyph;
};

} // namespace

QIcon DrawnDescriptionIcon(DescriptionGlyph glyph)
{
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new GlyphIconEngine(glyph));
}

QIcon DescriptionIcon(DescriptionGlyph glyph)
{
    // The first name the theme knows wins. The check comes first because fromTheme gives an empty
    // icon for an unknown name, and the button would then have no picture. For an empty list the
    // loop does not run and the drawing is used.
    for (const QString &name : themeNames(glyph)) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return DrawnDescriptionIcon(glyph);
}
