#pragma once

#include "reports/ReportEngine.h"
#include "reports/ReportLayouts.h"

#include <QCoreApplication>
#include <QDateTime>

#include <functional>

class Dialogs;
class QPrintPreviewDialog;
class QWidget;

// Prepares a report from scratch and shows it in a print preview window, from which the
// user prints it, changes the page setup, zooms, pages through it and exports it as PDF.
// A long report shows a progress bar while it is laid out.
class ReportPreview
{
    Q_DECLARE_TR_FUNCTIONS(ReportPreview)

public:
    // How the preview window runs: modally, unless a test looks at it instead.
    using Runner = std::function<void(QPrintPreviewDialog &)>;

    static constexpr int kPreviewWidth = 900;

    explicit ReportPreview(Dialogs &dialogs);

    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // The time and date the pages show.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Lays the report out and shows it; the definition's data sources must live until
    // this returns (a change of paper lays the report out again).
    void show(ReportKind kind, const ReportDefinition &definition, QWidget *parent);

private:
    Dialogs &m_dialogs;
    Runner m_runner;
    std::function<QDateTime()> m_clock;
};
