#pragma once

#include <QByteArray>
#include <QString>

// Writes a file so that it either appears whole or not at all: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed over
// the target. A failure at any point (disk full, rename refused) removes the
// temporary file and leaves the earlier file as it was.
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
    // Flushes, syncs and renames over the target. False when any step fails.
    bool commit();
    // Removes the temporary file; the target is untouched.
    void cancel();

    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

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

private:
    bool flushBuffer();
    bool writeOut(const char *data, qsizetype size);
    bool fail(int error);

    QString m_path;
    QByteArray m_tempPath;
    QByteArray m_buffer;
    QString m_error;
    qint64 m_written = 0;
    int m_fd = -1;
};
