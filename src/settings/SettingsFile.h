#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <memory>

// An INI file read and written the way the Windows profile functions
// (GetPrivateProfileString, WritePrivateProfileString) handle it, so that files
// written by older installations and by hand keep working:
//
// - "[Name]" opens a section, "key=value" holds a value; section and key names are
//   matched without regard to letter case or surrounding blanks. When a section or
//   key appears twice, the first one counts.
// - Blanks around a value are dropped, and a value wholly enclosed in matching
//   double or single quotes loses the quotes. Nothing else is escaped: backslashes,
//   commas, semicolons, quotes and equals signs are kept as they are.
// - Comments (';'), blank lines and other lines are kept as they are.
//
// Every read sees the file as it is on disk at that moment, and every write reads it,
// changes one line and replaces the whole file atomically. The parsed lines are kept
// between calls (and shared by copies of the object) while the file's size, times and
// identity stay the same (and shared by every object of the same path), so that many
// reads of a large file read it once; several
// writes can be held and written as one (holdWrites).
// Other lines keep their text and line ends; new lines end with CR LF. A changed key
// is written as "Key=value" with the spelling the key already has in the file; a new
// key goes to the end of its section, a new section to the end of the file. Keys and
// sections are never removed. Each line is read as UTF-8 when it is valid UTF-8, else
// as Windows-1252; a leading byte-order mark is skipped; files are written as UTF-8
// without one. A missing file reads as if every key were absent; the first write
// creates it. A path that holds a folder, a pipe, a device or a link to nothing is
// neither read nor replaced.
class SettingsFile
{
public:
    // The longest text readString returns, as a 2048-character Windows buffer holds.
    static constexpr int kMaxStringLength = 2047;

    explicit SettingsFile(const QString &path);

    QString path() const { return m_path; }

    bool exists(const QString &section, const QString &key) const;

    // The names of the section's keys in file order, each once (as the first spelling in
    // the file has it); none when the section is absent.
    QStringList keys(const QString &section) const;

    // The value, or defaultValue when the key is absent. An empty value is returned
    // as an empty text.
    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // A decimal number with an optional sign, or hexadecimal after "0x"; anything
    // else (including an empty value or a number beyond the int range) gives
    // defaultValue.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    // As readInteger, then brought into minimum..maximum the way a spin field does:
    // a value outside goes to the nearest limit. A missing or unreadable value gives
    // defaultValue as it is.
    int readInteger(const QString &section, const QString &key, int defaultValue, int minimum, int maximum) const;

    // Read as an integer: non-zero is true, zero false, anything else defaultValue.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // A line break cannot be stored in a one-line value; each one is written as a
    // space. A failed write returns "Unable to write to <path>" and leaves the file
    // as it was.
    Result writeString(const QString &section, const QString &key, const QString &value);
    Result writeInteger(const QString &section, const QString &key, int value);
    // Written as "1" or "0".
    Result writeBool(const QString &section, const QString &key, bool value);

    // Keeps the writes that follow in memory (reads see them) until commitWrites(),
    // which replaces the file once with all of them: saving many settings reads and
    // writes the file once. A held write always succeeds; commitWrites() returns
    // "Unable to write to <path>" when the file cannot be read or replaced, and then
    // none of the held writes is in the file.
    void holdWrites();
    Result commitWrites();

    struct Snapshot;
    struct Cache;

private:
    // The lines as the file holds them now (with the held writes), read again only when
    // the file changed since the last read.
    std::shared_ptr<const Snapshot> current() const;

    QString m_path;
    std::shared_ptr<Cache> m_cache; // the lines last read, shared by every object of the path
    std::shared_ptr<Cache> m_held;  // the held writes, shared by the object's copies
};
