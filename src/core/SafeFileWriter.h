#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Writes a file so that it either appears whole or not at all: the bytes go to a
// temporary file ".NAME.XXXXXX" in the same folder, which is flushed to disk and then
// renamed over the target. A failure at any point (disk full, rename refused) removes
// the temporary file and leaves the earlier file as it was.
//
// A link to a regular file is written through: the temporary file goes to the folder
// of the file the link leads to and replaces that file, so the link stays a link. A
// link to nothing, a folder, a pipe or a device is never replaced: open() refuses it.
class SafeFileWriter
{
public:
    explicit SafeFileWriter(const QString &path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    // Creates the temporary file. False when it cannot be created.
    bool open();
    // Buffers bytes and writes them out in large blocks. False after any write error.
    bool write(const char *data, qsizetype size);
    bool write(QByteArrayView bytes) { return write(bytes.data(), bytes.size()); }
    // Flushes, syncs and closes the temporary file, leaving the target as it is, so that
    // several files can be written side by side and put in place one by one later.
    bool finish();
    // Finishes (unless done) and renames over the target. False when any step fails.
    bool commit();
    // Removes the temporary file; the target is untouched.
    void cancel();

    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // Temporary files that a save killed part-way left behind: in the folder, files
    // named as open() names them for one of the target names, last changed at least
    // kStaleSeconds before now (a save in progress keeps writing to its file). Removes
    // them and returns how many were removed.
    static constexpr qint64 kStaleSeconds = 60;
    static int removeStaleTemporaryFiles(const QString &folder, const QStringList &targetNames, const QDateTime &now);
    // Whether a file name is that of a temporary file for the target name.
    static bool isTemporaryNameFor(const QString &fileName, const QString &targetName);

    // Faults that tests inject to prove a failed save leaves the earlier file whole.
    struct Faults
    {
        qint64 failWriteAfterBytes = -1; // the write that passes this many bytes fails (ENOSPC)
        bool failRename = false;         // the final rename fails (EACCES)
    };
    static void setFaultsForTesting(const Faults &faults);

    // Whether files are flushed to disk before the rename (on unless a benchmark
    // measures the writing alone).
    static void setSyncToDisk(bool sync);
    // For output that can be made again (web pages): replaced whole or not at all when the
    // program is killed, but not flushed to disk first, which makes many small files slow.
    void setSyncThisFile(bool sync) { m_sync = sync; }

private:
    bool flushBuffer();
    bool writeOut(const char *data, qsizetype size);
    bool fail(int error);

    QString m_path;
    QString m_target; // the file replaced: the path, or where its link leads
    QByteArray m_tempPath;
    QByteArray m_buffer;
    QString m_error;
    qint64 m_written = 0;
    int m_fd = -1;
    bool m_finished = false;
    bool m_sync = true;
};
