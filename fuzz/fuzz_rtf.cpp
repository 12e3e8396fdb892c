// The RTF reader on any stored description: into a document, into plain lines, and the
// document written back as RTF and read again.
#include "FuzzScratch.h"

#include "catalog/RichText.h"
#include "catalog/RichTextReader.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = FuzzBytes(data, size);
    const QString stored = QString::fromUtf8(bytes);
    (void)RichTextReader::parse(stored);
    (void)RichText::plainLines(stored);

    QTextDocument document;
    RichText::read(stored, document);
    const QString written = RichText::write(document);
    QTextDocument again;
    RichText::read(written, again);
    return 0;
}
