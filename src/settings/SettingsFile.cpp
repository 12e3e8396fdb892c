#include "settings/SettingsFile.h"

#include "core/FileChecks.h"
#include "core/SafeFileWriter.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <sys/stat.h>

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
    lines.reserve(content.count(u'\n') + 1);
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

// What identifies one version of the file on disk: a write (ours through a rename, or
// another program's in place) changes the inode, the size or the change time.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const QString &path)
    {
        FileStamp stamp;
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        stamp.changed = info.st_ctim;
        return stamp;
    }

    bool operator==(const FileStamp &other) const
    {
        const auto same = [](const timespec &a, const timespec &b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

} // namespace

// The file's lines as read at one moment.
struct SettingsFile::Snapshot
{
    bool readable = true;
    QList<Line> lines;
    // The line of each key, as reads find it: its section's first occurrence, the key's
    // first line in it. Keyed by section and key name, case-folded, joined by a line
    // break (which no name holds). Built for the lines as read; held writes go without it.
    bool indexed = false;
    QHash<QString, qsizetype> keyLines;
};

// The last lines read and the version of the file they were read from, shared by every
// SettingsFile of the same path in the process; and, in an object's own one (shared by
// its copies), the writes it holds until commitWrites().
struct SettingsFile::Cache
{
    QMutex mutex;
    FileStamp stamp;
    std::shared_ptr<const Snapshot> snapshot;
    std::shared_ptr<Snapshot> held;
};

namespace {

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
QString indexKey(QStringView section, QStringView key)
{
    // Names are matched without their surrounding blanks, as sameName() does.
    return trimmed(section).toString().toCaseFolded() + u'\n' + trimmed(key).toString().toCaseFolded();
}

void buildIndex(SettingsFile::Snapshot &snapshot)
{
    QSet<QString> seenSections;
    QString section;
    bool first = false;
    for (qsizetype i = 0; i < snapshot.lines.size(); ++i) {
        const Line &line = snapshot.lines[i];
        if (line.kind == Line::Section) {
            section = line.name.toCaseFolded();
            first = !seenSections.contains(section);
            seenSections.insert(section);
        } else if (first && line.kind == Line::Key) {
            const QString key = section + u'\n' + line.name.toCaseFolded();
            if (!snapshot.keyLines.contains(key)) // the first line of a key counts
                snapshot.keyLines.insert(key, i);
        }
    }
    snapshot.indexed = true;
}

QString lookUp(const SettingsFile::Snapshot &snapshot, const QString &section, const QString &key)
{
    qsizetype found = -1;
    if (snapshot.indexed)
        found = snapshot.keyLines.value(indexKey(section, key), -1);
    else
        found = locate(snapshot.lines, section, key).key;
    if (found < 0)
        return QString();
    QString value = unquoted(snapshot.lines[found].value);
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

// Sets the key's value in the lines: the key's line changed, or a new line (and section)
// added. False when the lines already hold exactly this.
bool setValue(QList<Line> &lines, const QString &section, const QString &key, const QString &value)
{
    QString oneLine = value;
    oneLine.replace(kCrLf, QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');

    const Location found = locate(lines, section, key);
    if (found.key >= 0) {
        Line &line = lines[found.key];
        const QString text = line.name + u'=' + oneLine;
        if (text == line.text)
            return false;
        line = classify(text, line.ending);
        return true;
    }
    const qsizetype after = found.section >= 0 ? found.lastContent : lines.size() - 1;
    if (after >= 0 && lines[after].ending.isEmpty())
        lines[after].ending = kCrLf;
    lines.insert(after + 1, classify(key + u'=' + oneLine, kCrLf));
    if (found.section < 0)
        lines.insert(after + 1, classify(u'[' + section + u']', kCrLf));
    return true;
}

// Replaces the file with the lines, whole or not at all.
bool writeLines(const QString &path, const QList<Line> &lines)
{
    QString text;
    for (const Line &line : lines)
        text += line.text + line.ending;
    SafeFileWriter writer(path);
    return writer.open() && writer.write(TextCodec::encode(text)) && writer.commit();
}

} // namespace

namespace {

// The cache of a path, made on first use. Caches that no object uses any more are let go
// once there are many of them.
std::shared_ptr<SettingsFile::Cache> sharedCache(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<SettingsFile::Cache>> caches;
    QMutexLocker lock(&mutex);
    const std::shared_ptr<SettingsFile::Cache> found = caches.value(path);
    if (found)
        return found;
    // The caches no file object holds any more are let go, never the one being made.
    if (caches.size() >= 64)
        caches.removeIf([](const auto &entry) { return entry.value().use_count() == 1; });
    const auto cache = std::make_shared<SettingsFile::Cache>();
    caches.insert(path, cache);
    return cache;
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : m_path(path), m_cache(sharedCache(path)), m_held(std::make_shared<Cache>())
{
}

std::shared_ptr<const SettingsFile::Snapshot> SettingsFile::current() const
{
    {
        QMutexLocker held(&m_held->mutex);
        if (m_held->held)
            return m_held->held;
    }
    QMutexLocker lock(&m_cache->mutex);
    // The stamp is taken before reading: a change while reading gives a newer stamp
    // next time, and the file is read again.
    const FileStamp stamp = FileStamp::of(m_path);
    if (m_cache->snapshot && stamp == m_cache->stamp)
        return m_cache->snapshot;
    auto snapshot = std::make_shared<Snapshot>();
    QString content;
    snapshot->readable = load(m_path, content);
    if (snapshot->readable)
        snapshot->lines = parse(content);
    if (snapshot->readable)
        buildIndex(*snapshot);
    m_cache->stamp = stamp;
    m_cache->snapshot = snapshot->readable ? snapshot : nullptr;
    return snapshot;
}

bool SettingsFile::exists(const QString &section, const QString &key) const
{
    return !lookUp(*current(), section, key).isNull();
}

QStringList SettingsFile::keys(const QString &section) const
{
    const std::shared_ptr<const Snapshot> snapshot = current();
    if (!snapshot->readable)
        return {};
    QStringList names;
    QSet<QString> seen; // case-folded, so that each name is looked up once
    bool inSection = false;
    for (const Line &line : snapshot->lines) {
        if (line.kind == Line::Section) {
            // Only the first section of the name counts, as for every read.
            if (inSection)
                break;
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Key) {
            const QString folded = line.name.toCaseFolded();
            if (!seen.contains(folded)) {
                seen.insert(folded);
                names.append(line.name);
            }
        }
    }
    return names;
}

QString SettingsFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString value = lookUp(*current(), section, key);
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
    return parseInteger(lookUp(*current(), section, key), value) ? value : defaultValue;
}

int SettingsFile::readInteger(const QString &section, const QString &key, int defaultValue, int minimum,
                              int maximum) const
{
    int value = 0;
    if (!parseInteger(lookUp(*current(), section, key), value))
        return defaultValue;
    return qBound(minimum, value, maximum);
}

bool SettingsFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

Result SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const Result failed = Result::failure(QCoreApplication::translate("SettingsFile", "Unable to write to ") + m_path);
    {
        // A held write changes the held lines only.
        QMutexLocker lock(&m_held->mutex);
        if (m_held->held) {
            setValue(m_held->held->lines, section, key, value);
            return Result::success();
        }
    }
    const std::shared_ptr<const Snapshot> snapshot = current();
    if (!snapshot->readable)
        return failed;
    QList<Line> lines = snapshot->lines;
    if (!setValue(lines, section, key, value))
        return Result::success();
    return writeLines(m_path, lines) ? Result::success() : failed;
}

void SettingsFile::holdWrites()
{
    const std::shared_ptr<const Snapshot> snapshot = current();
    QMutexLocker lock(&m_held->mutex);
    if (!m_held->held) {
        m_held->held = std::make_shared<Snapshot>(*snapshot);
        m_held->held->indexed = false;
        m_held->held->keyLines.clear();
    }
}

Result SettingsFile::commitWrites()
{
    QMutexLocker lock(&m_held->mutex);
    const std::shared_ptr<Snapshot> held = std::move(m_held->held);
    lock.unlock();
    if (!held)
        return Result::success();
    if (!held->readable || !writeLines(m_path, held->lines))
        return Result::failure(QCoreApplication::translate("SettingsFile", "Unable to write to ") + m_path);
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
