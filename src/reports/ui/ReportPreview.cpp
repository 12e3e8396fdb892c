/*
 * Lays the report out before any window opens, then hands the result to a Qt print preview whose
 * paint requests draw it. The layout, the context and the printer are locals of show() that the
 * lambdas and the dialog refer to, so they are valid only while the dialog runs inside that call.
 * A paint request for another paper size replaces the shared layout, and the PDF export writes
 * whichever layout is current at that moment. The clock is read once per preview, so a new layout
 * carries the same time as the first.
 */
#include "reports/ui/ReportPreview.h"

#include "core/Dialogs.h"
#include "reports/ReportData.h"
#include "reports/ReportPdf.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// Reports shorter than this are laid out without a progress bar.
constexpr int kProgressFrom = 500;

// Sizes in millimetres that pass through the printer's page layout can come back slightly rounded,
// so less than half a millimetre per side counts as equal: 210 x 297 matches 209.9 x 297.04, but
// not 215.9 x 279.4. An exact comparison could lay the report out again on every paint.
bool samePaper(const QSizeF &a, const QSizeF &b)
{
    return qAbs(a.width() - b.width()) < 0.5 && qAbs(a.height() - b.height()) < 0.5;
}

} // namespace

ReportPreview::ReportPreview(Dialogs &dialogs)
    : m_dialogs(dialogs), m_clock([] { return QDateTime::currentDateTime(); })
{
}

void ReportPreview::show(ReportKind kind, const ReportDefinition &definition, QWidget *parent)
{
    const ReportContext context{m_clock(), RegionalFormats::current()};
    // Only the master's direct child bands are counted, and a band without a source adds nothing.
    // The sum decides whether a progress bar appears and gives its first maximum, which the
    // callback then replaces with the engine's own total.
    int records = 0;
    for (const ReportDataBand &child : definition.master.children)
        records += child.source ? child.source->count() : 0;
    LaidOutReport laid;
    if (records >= kProgressFrom) {
        // The null button text leaves the bar without a cancel button, since the layout has to run
        // to its end.
        QProgressDialog progress(tr("Preparing the report..."), QString(), 0, records, parent);
        progress.setWindowTitle(ReportPreviewCaption(kind));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        laid = LayOutReport(definition, context, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } else {
        laid = LayOutReport(definition, context);
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(definition.name);
    printer.setCreator(QStringLiteral("Shelvana"));
    const bool landscape = definition.page.landscape();
    // QPageSize takes the upright size and the Landscape orientation turns it. A landscape paper
    // of 297 x 210 is therefore passed as 210 x 297; passed unturned it would come out upright.
    const QSizeF paper = landscape ? definition.page.paper.transposed() : definition.page.paper;
    printer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(ReportPreviewCaption(kind));
    dialog.resize(kPreviewWidth, parent ? qMax(600, parent->height()) : 700);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        // Another paper in the page setup: the bands are placed on it anew.
        const QSizeF now = target->pageLayout().fullRect(QPageLayout::Millimeter).size();
        // Compared with the paper of the current layout, not of the definition, so switching back
        // to the first paper also lays out again. The caller's definition stays untouched because
        // only a copy gets the new size.
        if (!samePaper(now, laid.paper)) {
            ReportDefinition other = definition;
            other.page.paper = now;
            laid = LayOutReport(other, context);
        }
        QPainter painter(target);
        PaintReport(laid, painter, 0, laid.pageCount() - 1, [target] { return target->newPage(); });
    });

    if (auto *toolBar = dialog.findChild<QToolBar *>()) {
        toolBar->addSeparator();
        QAction *exportPdf = toolBar->addAction(tr("Export PDF"));
        exportPdf->setObjectName(QStringLiteral("Action_ExportPdf"));
        exportPdf->setToolTip(tr("Export to PDF"));
        QObject::connect(exportPdf, &QAction::triggered, &dialog, [&] {
            const QString file = m_dialogs.saveFileName(tr("Export to PDF"), QString(), tr("PDF (*.pdf)"));
            if (file.isEmpty())
                return;
            const Result written = WriteReportPdf(laid, file);
            if (!written)
                m_dialogs.error(tr("Export to PDF"), written.error);
        });
    }
    // The window chooses its zoom when it first shows; the landscape reports then open
    // at page width through the window's own "Fit width" action, so that its buttons agree.
    if (ReportPreviewFitsWidth(kind)) {
        // The zero timer fires only once the event loop runs, which is after the window has begun
        // to show. When no action has this text, the zoom stays as the window chose it.
        QTimer::singleShot(0, &dialog, [&dialog] {
            const QList<QAction *> actions = dialog.findChildren<QAction *>();
            const auto fitWidth = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
                return action->text() == QLatin1String("Fit width");
            });
            if (fitWidth != actions.cend())
                (*fitWidth)->trigger();
        });
    }
    // The dialog lives on this stack frame, so a runner must be finished with it when it returns.
    if (m_runner)
        m_runner(dialog);
    else
        dialog.exec();
}
