/*
 * Passes raw bytes between the standard streams and files and makes a failed write stick to the
 * text stream. The stream's own status carries the failure, which OutputFailed then reads. Bytes
 * from WriteRawOutput may still wait in the file's buffers, so FlushOutput has to follow the last
 * write to learn whether they arrived.
 */
#include "cli/CliStreams.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace {

void markFailed(QTextStream &out)
{
    // QTextStream keeps its first failure until resetStatus, so a later success does not hide it.
    out.setStatus(QTextStream::WriteFailed);
}

} // namespace

void WriteRawOutput(QTextStream &out, QByteArrayView bytes)
{
    if (OutputFailed(out) || bytes.isEmpty())
        return;
    QIODevice *device = out.device();
    if (!device) {
        out << QString::fromUtf8(bytes);
        return;
    }
    // Without this, text written earlier could land behind the raw bytes.
    out.flush();
    if (OutputFailed(out))
        return;
    if (device->write(bytes.data(), bytes.size()) != bytes.size())
        markFailed(out);
}

bool FlushOutput(QTextStream &out, QString &reason)
{
    out.flush();
    // Null for a string or another kind of device; the file checks are then skipped.
    auto *file = qobject_cast<QFileDevice *>(out.device());
    // The stream flushes its file only when it had text of its own to write; bytes written
    // to the file directly may still wait in its buffers.
    if (file && !file->flush())
        markFailed(out);
    if (file && file->error() != QFileDevice::NoError)
        markFailed(out);
    if (!OutputFailed(out))
        return true;
    reason = file && file->error() != QFileDevice::NoError ? file->errorString() : QStringLiteral("write error");
    return false;
}

bool CopyStandardInput(QTemporaryFile &copy, QString &reason)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        reason = QStringLiteral("cannot read standard input: ") + in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        reason = QStringLiteral("cannot read standard input: ") + in.errorString();
        return false;
    }
    // A short write counts as a failure, and the flush lets a reader opening the file by name see
    // every byte.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) {
        reason = QStringLiteral("cannot keep standard input in a temporary file: ") + copy.errorString();
        return false;
    }
    return true;
}
