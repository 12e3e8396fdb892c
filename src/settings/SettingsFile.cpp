#include "settings/SettingsFile.h"

#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "core/TextCodec.h"

#include <QFile>
#include <QList>

#include <algorithm>

namespace {

// The blanks Windows drops around names and values.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

struct Line
{
    enum Kind
    {
        Other,
        Section,
        Key
    };

    QString text;   // without its line end
    QString ending; // "\r\n", "\n", or empty for a last line without one
    Kind kind = Other;
    QString name;  // the section or key name, without surrounding blanks
    QString value; // a key's value as written, without surrounding blanks
};

Line classify(QString text, QString ending)
{
    Line line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    const QStringView content = trimmed(line.text);
    if (content.startsWith(u';'))
        return line;
    if (content.startsWith(u'[')) {
        const qsizetype close = content.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = trimmed(content.sliced(1, close - 1)).toString();
            return line;
        }
    }
    const qsizetype equals = content.indexOf(u'=');
    if (equals >= 0) {
        line.kind = Line::Key;
        line.name = trimmed(content.first(equals)).toString();
        line.value = trimmed(content.sliced(equals + 1)).toString();
    }
    return line;
}

QList<Line> parse(const QString &content)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf(u'\n', start);
        if (newline < 0) {
            lines.append(classify(content.sliced(start), QString()));
            break;
        }
        qsizetype end = newline;
        if (end > start && content[end - 1] == u'\r')
            --end;
        lines.append(classify(content.sliced(start, end - start), content.sliced(end, newline + 1 - end)));
        start = newline + 1;
    }
    return lines;
}

// Reads the file's text. A missing file is empty; false when it exists but cannot be
// read, a pipe or a device (which might never end) included. A byte-order mark left
// by another editor is not part of the first line.
bool load(const QString &path, QString &content)
{
    content.clear();
    const FileChecks::Kind kind = FileChecks::kindOf(path);
    if (kind == FileChecks::Kind::Missing)
        return true;
    QFile file(path);
    if (kind != FileChecks::Kind::Regular || !file.open(QIODevice::ReadOnly))
        return false;
    content = TextCodec::decode(TextCodec::withoutByteOrderMark(file.readAll()));
    return file.error() == QFileDevice::NoError;
}

bool sameName(const QString &a, const QString &b)
{
    return QStringView(a).compare(trimmed(b), Qt::CaseInsensitive) == 0;
}

// Where a key is, or where it would go.
struct Location
{
    qsizetype section = -1;     // the section's header line
    qsizetype key = -1;         // the key's line
    qsizetype lastContent = -1; // the section's last line that is not blank
};

Location locate(const QList<Line> &lines, const QString &section, const QString &key)
{
    Location found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (found.section < 0) {
            if (line.kind == Line::Section && sameName(line.name, section))
                found.section = found.lastContent = i;
            continue;
        }
        if (line.kind == Line::Section)
            break;
        if (line.kind == Line::Key && sameName(line.name, key)) {
            found.key = i;
            break;
        }
        if (!trimmed(line.text).isEmpty())
            found.lastContent = i;
    }
    return found;
}

// A value's text as read: a value wholly inside matching quotes loses them.
QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// The value's text, or a null string when the key is absent.
QString lookUp(const QString &path, const QString &section, const QString &key)
{
    QString content;
    if (!load(path, content))
        return QString();
    const QList<Line> lines = parse(content);
    const Location found = locate(lines, section, key);
    if (found.key < 0)
        return QString();
    QString value = unquoted(lines[found.key].value);
    if (value.isNull())
        value = QLatin1String("");
    return value;
}

bool parseHex(QStringView digits, int &value)
{
    quint64 number = 0;
    for (const QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            return false;
        number = number * 16 + quint64(digit);
        if (number > 0xFFFFFFFFu)
            return false;
    }
    // Eight hex digits give the 32 bits of the number, as the Windows functions read them.
    value = int(quint32(number));
    return true;
}

bool parseDecimal(QStringView text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        number = number * 10 + (text[i].unicode() - u'0');
        if (number > limit)
            return false;
    }
    value = int(negative ? -number : number);
    return true;
}

bool parseInteger(QStringView text, int &value)
{
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return parseHex(text.sliced(2), value);
    return parseDecimal(text, value);
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

SettingsFile::SettingsFile(const QString &path) : m_path(path) {}

bool SettingsFile::exists(const QString &section, const QString &key) const
{
    return !lookUp(m_path, section, key).isNull();
}

QStringList SettingsFile::keys(const QString &section) const
{
    QString content;
    if (!load(m_path, content))
        return {};
    QStringList names;
    bool inSection = false;
    for (const Line &line : parse(content)) {
        if (line.kind == Line::Section) {
            // Only the first section of the name counts, as for every read.
            if (inSection)
                break;
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Key &&
                   std::none_of(names.cbegin(), names.cend(),
                                [&line](const QString &name) { return sameName(name, line.name); })) {
            names.append(line.name);
        }
    }
    return names;
}

QString SettingsFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString value = lookUp(m_path, section, key);
    if (value.isNull())
        return defaultValue;
    qsizetype length = qMin(value.size(), qsizetype(kMaxStringLength));
    // Never end on half of a character outside the Basic Multilingual Plane.
    if (length < value.size() && value[length - 1].isHighSurrogate())
        --length;
    return value.first(length);
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return parseInteger(lookUp(m_path, section, key), value) ? value : defaultValue;
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue, int minimum,
                              int maximum) const
{
    int value = 0;
    if (!parseInteger(lookUp(m_path, section, key), value))
        return defaultValue;
    return qBound(minimum, value, maximum);
}

bool SettingsFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

Result SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const Result failed = Result::failure(QStringLiteral("Unable to write to ") + m_path);
    QString content;
    if (!load(m_path, content))
        return failed;
    QList<Line> lines = parse(content);

    QString oneLine = value;
    oneLine.replace(kCrLf, QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');

    const Location found = locate(lines, section, key);
    if (found.key >= 0) {
        Line &line = lines[found.key];
        const QString text = line.name + u'=' + oneLine;
        // The file already holds exactly this line: rewriting it would change nothing.
        if (text == line.text)
            return Result::success();
        line.text = text;
    } else {
        const qsizetype after = found.section >= 0 ? found.lastContent : lines.size() - 1;
        if (after >= 0 && lines[after].ending.isEmpty())
            lines[after].ending = kCrLf;
        lines.insert(after + 1, classify(key + u'=' + oneLine, kCrLf));
        if (found.section < 0)
            lines.insert(after + 1, classify(u'[' + section + u']', kCrLf));
    }

    QString text;
    for (const Line &line : std::as_const(lines))
        text += line.text + line.ending;
    SafeFileWriter writer(m_path);
    if (!writer.open() || !writer.write(TextCodec::encode(text)) || !writer.commit())
        return failed;
    return Result::success();
}

Result SettingsFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

Result SettingsFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
