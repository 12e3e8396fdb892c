#include "TmainForm.h"

#include "MessageBoxDialogs.h"
#include "StartupSequence.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString programTitle(const DataDirectory &dir)
{
    return dir.portable ? QStringLiteral("Shelvana Portable Edition") : QStringLiteral("Shelvana");
}

} // namespace

TmainForm::TmainForm(const DataDirectory &dataDirectory, Dialogs *dialogs, QWidget *parent)
    : QMainWindow(parent), m_session(dataDirectory),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<MessageBoxDialogs>(this)),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()), m_autoSave([this] { DataSave(); }, this)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(programTitle(dataDirectory));
    resize(998, 751);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *welcome = new QLabel(tr("Your catalogue is loaded. Browsing, searching and editing arrive with the "
                                  "next versions of this window."),
                               central);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    layout->addWidget(welcome);
    setCentralWidget(central);

    m_bookCount = new QLabel(this);
    m_bookCount->setObjectName(QStringLiteral("Status_Books"));
    m_wishListCount = new QLabel(this);
    m_wishListCount->setObjectName(QStringLiteral("Status_WishList"));
    Button_Save = new QPushButton(tr("Save Database Now"), this);
    Button_Save->setObjectName(QStringLiteral("Button_Save"));
    statusBar()->addWidget(m_bookCount);
    statusBar()->addWidget(m_wishListCount);
    statusBar()->addPermanentWidget(Button_Save);
    connect(Button_Save, &QPushButton::clicked, this, [this] { DataSave(); });
}

TmainForm::~TmainForm() = default;

void TmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TmainForm::FormShow()
{
    MainWindowReadContext context;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    context.screenSize = screen ? screen->size() : QSize(1024, 768);
    context.builtInWindowSize = size();
    context.dataFolder = m_session.dataDirectory().path;

    StartupSteps steps;
    steps.restoreWindow = [this](const MainWindowOptions &o) {
        move(o.left, o.top);
        resize(o.width, o.height);
        if (o.maximized)
            showMaximized();
    };
    steps.restoreOptions = [this](const MainWindowOptions &o) {
        m_autoSave.setMinutes(o.autosaveMinutes);
        m_autoSave.setEnabled(o.autosave);
    };
    steps.showCounts = [this] { ShowCounts(); };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = RunStartupSequence(m_session, context, m_options, steps);
    QApplication::restoreOverrideCursor();
    if (!m_session.loaded()) {
        // A table that cannot be read: nothing may be saved over it, so the program ends.
        ShowError(result.error);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    m_started = true;
    if (!result)
        ShowError(result.error);
}

void TmainForm::ShowCounts()
{
    const Catalogue &catalogue = m_session.catalogue();
    m_bookCount->setText(QString::number(catalogue.Database_Books.RecordCount()) +
                         QStringLiteral(" Books In Database"));
    m_wishListCount->setText(QString::number(catalogue.Database_WishList.RecordCount()) +
                             QStringLiteral(" Books In Wish List"));
}

bool TmainForm::DataSave()
{
    if (!m_started)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = m_session.save();
    QApplication::restoreOverrideCursor();
    if (!result)
        ShowError(result.error);
    return result.ok;
}

void TmainForm::ShowError(const QString &message)
{
    m_dialogs->error(windowTitle(), message);
}

void TmainForm::RememberWindowState()
{
    m_options.maximized = isMaximized() || isMinimized() || isFullScreen();
    const QRect normal = m_options.maximized ? normalGeometry() : geometry();
    m_options.top = normal.top();
    m_options.left = normal.left();
    m_options.width = normal.width();
    m_options.height = normal.height();
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    if (!m_started) {
        event->accept();
        return;
    }
    RememberWindowState();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = RunCloseSequence(m_session, m_options);
    QApplication::restoreOverrideCursor();
    if (!result) {
        ShowError(result.error);
        event->ignore();
        return;
    }
    m_autoSave.setEnabled(false);
    event->accept();
}
