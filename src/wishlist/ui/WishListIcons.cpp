/*
 * Paints small icons in code with QPainter. Every picture goes through drawn(), which sets up a
 * transparent pixmap and calls a painting function on it; country flags pass through countryFlag()
 * first, which adds the frame. The helpers for stripes and dots share the caller's painter and may
 * leave its pen or brush changed. The three fixed icons are kept after their first use, while a
 * country flag is painted anew at each call.
 */
#include "wishlist/ui/WishListIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int kFlagWidth = 24;
constexpr int kFlagHeight = 16;

// The callback runs before this returns, so callers may capture locals by reference. A QPixmap
// needs the application object, so no icon can be asked for before that exists.
QIcon drawn(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined content; without the fill, whatever was in memory would show
    // around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Must come before the icon is made: the painter's destructor would run only after the return
    // value is built, with the pixmap still being painted on.
    painter.end();
    return QIcon(pixmap);
}

// A pennant on a pole in the colour.
QIcon flagIcon(const QColor &colour)
{
    return drawn(16, 16, [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
        QPainterPath pennant;
        pennant.moveTo(4, 2);
        pennant.lineTo(14, 5);
        pennant.lineTo(4, 9);
        pennant.closeSubpath();
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour);
        p.drawPath(pennant);
    });
}

// Fills the area with adjoining bands; a colour without a weight counts as 1. Each band ends at
// length * (weights so far) / total and starts where the last one ended, so rounding leaves no gap
// and the final band reaches the edge. Weights 1, 2, 1 over a width of 24 end at 6, 18 and 24;
// three equal bands over a height of 14 end at 4, 9 and 14. The weights must not add up to zero,
// as total is the divisor.
void stripes(QPainter &p, const QRect &area, const QList<QColor> &colours, Qt::Orientation orientation,
             const QList<int> &weights = {})
{
    int total = 0;
    for (int i = 0; i < colours.size(); ++i)
        total += weights.value(i, 1);
    const int length = orientation == Qt::Horizontal ? area.height() : area.width();
    int done = 0;
    int at = 0;
    for (int i = 0; i < colours.size(); ++i) {
        done += weights.value(i, 1);
        const int end = length * done / total;
        const QRect band = orientation == Qt::Horizontal ? QRect(area.left(), area.top() + at, area.width(), end - at)
                                                         : QRect(area.left() + at, area.top(), end - at, area.height());
        p.fillRect(band, colours[i]);
        at = end;
    }
}

// Strokes are laid from back to front, each covering the ones before: white diagonals, red
// diagonals, white cross, red cross. Widths scale with the height, so the same code serves the
// full flag (14 high, unit 1.4) and the quarter in a corner (7 high, unit 0.7).
void unionJack(QPainter &p, const QRectF &area)
{
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    p.save();
    // The thick diagonals reach past the corners; unclipped, they would spill over the field
    // around a corner flag. save() and restore() keep the clip and the pens from the caller.
    p.setClipRect(area);
    p.fillRect(area, blue);
    const double unit = area.height() / 10.0;
    p.setPen(QPen(Qt::white, unit * 2));
    p.drawLine(area.topLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topRight());
    p.setPen(QPen(red, unit * 0.8));
    p.drawLine(area.topLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topRight());
    p.setPen(QPen(Qt::white, unit * 3.2));
    p.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    p.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    p.setPen(QPen(red, unit * 1.8));
    p.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    p.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    p.restore();
}

void dots(QPainter &p, const QColor &colour, const QList<QPointF> &centres, double radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPointF &centre : centres)
        p.drawEllipse(centre, radius, radius);
}

QIcon countryFlag(const std::function<void(QPainter &, const QRect &)> &draw)
{
    return drawn(kFlagWidth, kFlagHeight, [&](QPainter &p) {
        // One row above and one below stay transparent, leaving 24 by 14 pixels for the flag.
        const QRect area(0, 1, kFlagWidth, kFlagHeight - 2);
        p.setRenderHint(QPainter::Antialiasing, false);
        draw(p, area);
        // The callback may have turned antialiasing on, which would blur the frame.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(90, 90, 90));
        // A brush left over from the callback would fill the frame and hide the flag.
        p.setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen is one pixel larger than its rectangle, so 23 by
        // 13 covers the edge of the 24 by 14 area exactly.
        p.drawRect(area.adjusted(0, 0, -1, -1));
    });
}

} // namespace

QIcon WishBookIcon()
{
    static const QIcon icon = drawn(16, 16, [](QPainter &p) {
        p.setPen(QPen(QColor(40, 60, 120), 1));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
        p.setBrush(QColor(245, 240, 225));
        p.drawRect(QRectF(3.5, 12.5, 10, 2));
        p.setPen(QPen(QColor(230, 200, 90), 1));
        p.drawLine(QPointF(6, 5), QPointF(11, 5));
        p.drawLine(QPointF(6, 7), QPointF(10, 7));
    });
    return icon;
}

QIcon WishOverdueFlagIcon()
{
    static const QIcon icon = flagIcon(QColor(220, 30, 30));
    return icon;
}

QIcon WishCurrentMonthFlagIcon()
{
    static const QIcon icon = flagIcon(QColor(245, 160, 0));
    return icon;
}

// Names are compared exactly, case included: "france" gives the null icon.
QIcon WishCountryFlagIcon(const QString &country)
{
    const QColor white(Qt::white);
    if (country == QLatin1String("Australia") || country == QLatin1String("New Zealand")) {
        const bool australia = country == QLatin1String("Australia");
        return countryFlag([australia](QPainter &p, const QRect &a) {
            p.fillRect(a, QColor(1, 33, 105));
            unionJack(p, QRectF(a.left(), a.top(), a.width() / 2.0, a.height() / 2.0));
            p.setRenderHint(QPainter::Antialiasing);
            const QList<QPointF> stars = {{17, 4}, {20, 7}, {15, 9}, {18, 12}};
            dots(p, australia ? QColor(Qt::white) : QColor(200, 16, 46), stars, 1.1);
            if (australia)
                dots(p, Qt::white, {{6, 11.5}}, 1.6);
        });
    }
    if (country == QLatin1String("Canada")) {
        return countryFlag([](QPainter &p, const QRect &a) {
            const QColor red(216, 6, 33);
            stripes(p, a, {red, Qt::white, red}, Qt::Vertical, {1, 2, 1});
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath leaf;
            // QRectF gives the true middle (12, 8); QRect::center() would round to (11, 7).
            const QPointF c = QRectF(a).center();
            leaf.moveTo(c.x(), c.y() - 4.5);
            leaf.lineTo(c.x() + 3.5, c.y() + 1);
            leaf.lineTo(c.x() + 0.6, c.y() + 1);
            leaf.lineTo(c.x() + 0.6, c.y() + 4);
            leaf.lineTo(c.x() - 0.6, c.y() + 4);
            leaf.lineTo(c.x() - 0.6, c.y() + 1);
            leaf.lineTo(c.x() - 3.5, c.y() + 1);
            leaf.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(red);
            p.drawPath(leaf);
        });
    }
    if (country == QLatin1String("France")) {
        return countryFlag([white](QPainter &p, const QRect &a) {
            stripes(p, a, {QColor(0, 35, 149), white, QColor(237, 41, 57)}, Qt::Vertical);
        });
    }
    if (country == QLatin1String("Germany")) {
        return countryFlag([](QPainter &p, const QRect &a) {
            stripes(p, a, {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}, Qt::Horizontal);
        });
    }
    if (country == QLatin1String("India")) {
        return countryFlag([white](QPainter &p, const QRect &a) {
            stripes(p, a, {QColor(255, 153, 51), white, QColor(19, 136, 8)}, Qt::Horizontal);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 0, 128), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(a).center(), 2, 2);
        });
    }
    if (country == QLatin1String("Japan")) {
        return countryFlag([white](QPainter &p, const QRect &a) {
            p.fillRect(a, white);
            p.setRenderHint(QPainter::Antialiasing);
            dots(p, QColor(188, 0, 45), {QRectF(a).center()}, 4);
        });
    }
    if (country == QLatin1String("Russia")) {
        return countryFlag([white](QPainter &p, const QRect &a) {
            stripes(p, a, {white, QColor(0, 57, 166), QColor(213, 43, 30)}, Qt::Horizontal);
        });
    }
    if (country == QLatin1String("Scotland")) {
        return countryFlag([](QPainter &p, const QRect &a) {
            p.fillRect(a, QColor(0, 94, 184));
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 2.5));
            p.drawLine(QRectF(a).topLeft(), QRectF(a).bottomRight());
            p.drawLine(QRectF(a).bottomLeft(), QRectF(a).topRight());
        });
    }
    if (country == QLatin1String("Spain")) {
        return countryFlag([](QPainter &p, const QRect &a) {
            const QColor red(170, 21, 27);
            stripes(p, a, {red, QColor(241, 191, 0), red}, Qt::Horizontal, {1, 2, 1});
        });
    }
    if (country == QLatin1String("United Kingdom")) {
        return countryFlag([](QPainter &p, const QRect &a) {
            p.setRenderHint(QPainter::Antialiasing);
            unionJack(p, QRectF(a));
        });
    }
    if (country == QLatin1String("United States")) {
        return countryFlag([white](QPainter &p, const QRect &a) {
            const QColor red(178, 34, 52);
            QList<QColor> bands;
            for (int i = 0; i < 7; ++i)
                bands << red << white;
            // Seven pairs make 14 bands; dropping the last white leaves 13 that begin and end with
            // red. Over 14 rows each gets one row and the last gets two.
            bands.removeLast();
            stripes(p, a, bands, Qt::Horizontal);
            // Same rounding as in stripes(): 14 * 7 / 13 gives 7, the lower edge of the seventh
            // band, and 24 * 2 / 5 gives 9 columns.
            p.fillRect(QRect(a.left(), a.top(), a.width() * 2 / 5, a.height() * 7 / 13), QColor(60, 59, 110));
        });
    }
    return QIcon();
}
