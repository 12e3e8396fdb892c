#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTemporaryFile>
#include <QTextStream>

// Standard input and output as the commands use them, for a file named "-" too.
//
// What the commands write on standard output: a stream that could
// not write (a full disk, a closed pipe) is marked failed: the commands stop writing when
// they see that, and RunCli ends with an error.

// Whether writing to the stream failed; a command that writes much looks at this as it
// goes and stops.
inline bool OutputFailed(const QTextStream &out)
{
    return out.status() == QTextStream::WriteFailed;
}

// Writes bytes as they are to the stream's device, after what the stream holds; to a
// stream without a device (a string), as UTF-8 text. Nothing is written after a failure.
void WriteRawOutput(QTextStream &out, QByteArrayView bytes);

// Flushes the stream and the file under it. Returns false, with the reason, when anything
// written to it did not arrive.
bool FlushOutput(QTextStream &out, QString &reason);

// Standard input read to its end into a temporary file, for code that reads a file it can
// go back to the start of. Returns false, with the reason, when it could not be read or kept.
bool CopyStandardInput(QTemporaryFile &copy, QString &reason);
