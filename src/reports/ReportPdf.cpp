/*
 * Turns a laid out report into a PDF file. The pages are painted into a byte array in memory, an
 * information dictionary is appended to those bytes as an incremental update, and the result is
 * then written to the path. Working on finished bytes is what makes the update possible, since its
 * offsets count from the start of the complete document.
 */
#include "reports/ReportPdf.h"

#include "core/SafeFileWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfString(const QString &text)
{
    // Hexadecimal needs no escaping of brackets or backslashes. "Aé" becomes <FEFF004100E9>; a
    // character beyond 16 bits is written as its two surrogates.
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

} // namespace

QByteArray WithPdfDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info)
{
    // The last occurrences count, as a PDF is read from its end. Where the expected parts are not
    // found, the bytes are returned unchanged.
    const qsizetype startXref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    if (startXref < 0 || trailer < 0 || trailer > startXref)
        return pdf;
    const QByteArray tail = pdf.mid(trailer, startXref - trailer);
    // Skips the nine letters of "startxref"; the first line after them is the offset of the
    // existing cross-reference table.
    const QByteArray afterStart = pdf.mid(startXref + 9, 32).trimmed();
    const QRegularExpression sizeRx(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpression rootRx(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const QRegularExpressionMatch size = sizeRx.match(QString::fromLatin1(tail));
    const QRegularExpressionMatch root = rootRx.match(QString::fromLatin1(tail));
    bool ok = false;
    const qint64 previous = afterStart.left(afterStart.indexOf('\n') < 0 ? afterStart.size() : afterStart.indexOf('\n'))
                                .trimmed()
                                .toLongLong(&ok);
    if (!size.hasMatch() || !root.hasMatch() || !ok)
        return pdf;

    // /Size is one more than the highest object number, so it is the next free one: with /Size 12
    // the new object is 12 and the new /Size 13.
    const int object = size.captured(1).toInt();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Taken after the line break is added and before the object is, because the table must point
    // at the object's first byte.
    const qsizetype objectOffset = out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n/Title " + pdfString(info.title) + "\n/Author " +
           pdfString(info.author) + "\n/Subject " + pdfString(info.subject) + "\n/Creator " + pdfString(info.creator) +
           "\n/Producer " + pdfString(info.creator) + "\n>>\nendobj\n";
    const qsizetype xrefOffset = out.size();
    // An entry must be exactly 20 bytes, hence the ten padded digits and the space before the line
    // break.
    out += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0') +
           " 00000 n \n";
    // /Prev leads readers to the old table for the other objects, whose offsets still hold because
    // nothing before them moved.
    out += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1() +
           "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + QByteArray::number(previous) +
           "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

QByteArray ReportPdfBytes(const LaidOutReport &report, const PdfDocumentInfo &info)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        const QSizeF paper = report.paper;
        const bool landscape = paper.width() > paper.height();
        // QPageSize takes the upright size and the orientation turns it: 297 by 210 is passed as
        // 210 by 297, landscape.
        const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Millimeter);
        // Margins are zero because placed positions already count from the paper's corner.
        writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter(&writer);
        PaintReport(report, painter, 0, report.pageCount() - 1, [&writer] { return writer.newPage(); });
        // Ending the painter completes the document, so the bytes are whole before the information
        // is appended.
        painter.end();
    }
    return WithPdfDocumentInfo(bytes, info);
}

Result WriteReportPdf(const LaidOutReport &report, const QString &path)
{
    PdfDocumentInfo info;
    info.title = report.name;
    const QByteArray bytes = ReportPdfBytes(report, info);
    SafeFileWriter file(path);
    // The steps stop at the first that fails, and the message carries that step's error.
    if (!file.open() || !file.write(bytes) || !file.commit())
        return Result::failure(QCoreApplication::translate("ReportPdf", "Cannot write %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
    return Result::success();
}
