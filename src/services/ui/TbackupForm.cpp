#include "services/ui/TbackupForm.h"

#include "core/Dialogs.h"
#include "services/BackupJob.h"
#include "services/ui/FormHeader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pause between the window appearing and the backup starting, and between the end
// and the window closing, so that the user sees what happened.
constexpr int kPauseMs = 200;

QString percentText(int value)
{
    return TbackupForm::tr("%1%").arg(value);
}

} // namespace

TbackupForm::TbackupForm(const DataDirectory &data, const QString &archivePath, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_ownJob(std::make_unique<BackupJob>(data, archivePath)),
      m_job(m_ownJob.get())
{
    build();
}

TbackupForm::TbackupForm(BackupJob &job, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_job(&job), m_following(true)
{
    build();
    Progress->setValue(job.percent());
}

void TbackupForm::build()
{
    setObjectName(QStringLiteral("TbackupForm"));
    setWindowTitle(caption());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(makeFormHeader(style()->standardIcon(QStyle::SP_DriveHDIcon), caption(), this));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    // The share done stands beside the bar: drawn inside it, the bar's end ran through the digits.
    Progress->setTextVisible(false);
    Label_Percent = new QLabel(this);
    Label_Percent->setObjectName(QStringLiteral("Label_Percent"));
    Label_Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Percent->setMinimumWidth(Label_Percent->fontMetrics().horizontalAdvance(percentText(100)));
    Label_Percent->setText(percentText(0));
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 6, 12, 0);
    bar->addWidget(Progress, 1);
    bar->addWidget(Label_Percent);
    layout->addLayout(bar);
    setFixedSize(380, sizeHint().height());
    connect(m_job, &BackupJob::progress, Progress, &QProgressBar::setValue);
    connect(Progress, &QProgressBar::valueChanged, Label_Percent,
            [this](int value) { Label_Percent->setText(percentText(value)); });
    connect(m_job, &BackupJob::finished, this, &TbackupForm::backupFinished);
}

TbackupForm::~TbackupForm()
{
    // The override cursor belongs to the whole application, so it would outlast a window destroyed
    // during a backup.
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

const BackupArchive::Written &TbackupForm::written() const
{
    return m_job->written();
}

bool TbackupForm::running() const
{
    return m_job->running();
}

void TbackupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden; the flag keeps it to
    // one job.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(kPauseMs, this, &TbackupForm::start);
    }
}

void TbackupForm::start()
{
    // Closed before it began: no backup.
    if (!isVisible())
        return;
    // A backup followed that ended meanwhile: nothing to wait for.
    if (m_following && !m_job->running()) {
        accept();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busyCursor = true;
    m_job->start();
}

void TbackupForm::backupFinished()
{
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    emit finished();
    const Result &result = m_job->written().result;
    if (!result && !m_following) {
        m_dialogs.error(caption(), result.error);
        return;
    }
    Progress->setValue(100);
    QTimer::singleShot(kPauseMs, this, &QDialog::accept);
}

void TbackupForm::done(int result)
{
    // The close box and Escape wait until the backup has finished.
    if (m_job->running())
        return;
    QDialog::done(result);
}
