/*
 * Extracts a book's description from what three services answer. The two HTML pages are searched
 * as strings of one character per byte, stripped of their tags and then decoded and tidied line by
 * line, while the ISBNdb answer is parsed as XML. The order of steps matters: end markers are tags
 * themselves and must be cut at before tags are removed, and replacements that match single bytes
 * must come before decoding. A page without its start marker gives an empty text.
 */
#include "lookup/DescriptionText.h"

#include "core/TextCodec.h"

#include <QDomDocument>
#include <QStringList>

namespace {

// The page as stored, one character per byte, so that markers and single bytes can
// be found whatever the page's encoding.
QString asStored(const QByteArray &page)
{
    return QString::fromLatin1(page);
}

// The text back in the characters it stands for: UTF-8 lines as UTF-8, others as
// Windows-1252.
QString decoded(const QString &stored)
{
    // Converting back loses nothing: the characters came from single bytes, and the replacements
    // made in between are plain ASCII.
    return TextCodec::decode(stored.toLatin1());
}

// Removes everything from the first occurrence of the marker on.
void cutFrom(QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.truncate(at);
}

QStringList fieldLines(const QString &text)
{
    QString normalized = text;
    // The pair goes first; otherwise "a\r\nb" would get an empty line in the middle. An empty text
    // gives a list of one empty line, not an empty list.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    return normalized.split(u'\n');
}

void dropTrailingBlankLines(QStringList &lines)
{
    // A line counts as blank when it is empty or a single tab; one with spaces stays.
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == QLatin1String("\t")))
        lines.removeLast();
}

// The five entities every HTML page uses for its special characters.
QString unescapeBasicEntities(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand comes last, so that "&amp;lt;" ends as "&lt;" and is not unescaped twice.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

// Copies what stands between the tags. A '<' that is never closed drops the rest: "a<b>c<d" gives
// "ac".
QString removeTags(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0) {
            out += QStringView(text).mid(from);
            break;
        }
        out += QStringView(text).mid(from, open - from);
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        from = close + 1;
    }
    return out;
}

QString libraryThingDescription(const QByteArray &page)
{
    QString text = asStored(page);
    const QString tag = QStringLiteral("<div class=\"description\">");
    const qsizetype start = text.indexOf(tag);
    if (start < 0)
        return QString();
    // The start tag itself stays in the text and goes later with the other tags.
    text.remove(0, start);
    // Each cut shortens the text at its marker, so the marker that comes first on the page sets
    // the end, whatever the order of these calls.
    cutFrom(text, QStringLiteral("<div class=\"inside\">"));
    cutFrom(text, QStringLiteral("<div class=\"greenbox\">"));
    cutFrom(text, QStringLiteral("<p class=\"amazonaccess\">"));
    text.replace(QStringLiteral("&#8211;"), QStringLiteral(" - "));
    text.replace(QStringLiteral("&#8217;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#133;"), QStringLiteral("..."));
    text.replace(QChar(0x97), QStringLiteral(" - "));
    // Line breaks have to become newlines before removeTags, which would drop them and join the
    // lines.
    text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    // A UTF-8 dash still shows as three separate characters here, and so do the quotes below. Once
    // decoded, they would no longer match these patterns.
    text.replace(QStringLiteral("\u00E2\u0080\u0094"), QStringLiteral(" - "));
    text.replace(QStringLiteral("\u00E2\u0080\u0099"), QStringLiteral("'"));
    text.replace(QStringLiteral("\u00E2\u0080\u009C"), QStringLiteral("\""));
    text.replace(QStringLiteral("\u00E2\u0080\u009D"), QStringLiteral("\""));
    text = removeTags(text).trimmed();
    QStringList lines = fieldLines(decoded(text));
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    dropTrailingBlankLines(lines);
    return lines.join(u'\n');
}

QString productPageDescription(const QByteArray &page)
{
    QString text = asStored(page);
    const QString tag = QStringLiteral("<div class=\"bucket\" id=\"productDescription\">");
    const qsizetype start = text.indexOf(tag);
    if (start < 0)
        return QString();
    text.remove(0, start);
    // Finds the right closing tag because everything ahead of the description has been removed; an
    // earlier one on the page would otherwise match first.
    cutFrom(text, QStringLiteral("</div>"));
    text = removeTags(text).trimmed();
    QStringList lines = fieldLines(decoded(text));
    if (!lines.isEmpty())
        lines.removeFirst(); // the heading
    if (!lines.isEmpty() && lines.last() == QLatin1String("See all Product Description"))
        lines.removeLast();
    // Taking out the heading and the closing link can expose blank lines at either end, so the
    // text is trimmed and split once more.
    lines = fieldLines(lines.join(u'\n').trimmed());
    dropTrailingBlankLines(lines);
    // Unescaping after the tags are gone keeps an escaped "&lt;b&gt;" in the text as "<b>" instead
    // of losing it as a tag.
    return unescapeBasicEntities(lines.join(u'\n'));
}

IsbndbDescription isbndbDescription(const QByteArray &answer)
{
    IsbndbDescription description;
    QDomDocument document;
    if (!document.setContent(answer))
        return description;
    const QDomElement root = document.documentElement();
    // The element's presence is enough; its wording is not looked at.
    if (!root.firstChildElement(QStringLiteral("ErrorMessage")).isNull()) {
        description.outcome = IsbndbDescription::Outcome::LimitReached;
        return description;
    }
    description.outcome = IsbndbDescription::Outcome::Description;
    // Both levels are taken by position, not by name. A missing element gives a null one, whose
    // children are null and whose text is empty, so an answer without a book ends as an empty
    // description.
    const QDomElement book = root.firstChildElement().firstChildElement();
    description.text = book.firstChildElement(QStringLiteral("Summary")).text();
    return description;
}
