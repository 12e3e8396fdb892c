#pragma once

#include "core/Result.h"
#include "reports/ReportEngine.h"

#include <QByteArray>
#include <QString>

// The document properties every exported report carries.
struct PdfDocumentInfo
{
    QString title;
    QString author = QStringLiteral("Shelvana");
    QString subject = QStringLiteral("Shelvana Printed Report");
    QString creator = QStringLiteral("Shelvana");
};

// The report as a PDF document: one page per report page at its paper size, no outline,
// no page background, and the document properties of `info`.
QByteArray ReportPdfBytes(const LaidOutReport &report, const PdfDocumentInfo &info);
// Writes it to a file, whole or not at all.
Result WriteReportPdf(const LaidOutReport &report, const QString &path);

// Appends to a PDF an update whose document information dictionary holds `info`, so
// that readers show those properties (Qt's writer has no author or subject of its own).
// Returns the bytes unchanged when they are not a PDF with a cross-reference table.
QByteArray WithPdfDocumentInfo(const QByteArray &pdf, const PdfDocumentInfo &info);
