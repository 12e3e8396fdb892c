// The window the window kill test kills: the main window on a data folder, driven without a
// person through the same buttons, menus, book editor and import wizard a user works with.
//
//   shelvana_window_child run DATA_DIR LOG FIRST WORK_DIR LAST
//       opens the window (as the program does: the catalogue's lock first), prints
//       "started", then runs command after command, numbered from FIRST up to LAST, and
//       waits to be killed. Command n is, by n % 5: add a book titled "Added n"; set the title of book
//       n + 1 to "Edited n"; delete book n + 1; rate book n + 1 with n % 5 + 1 stars;
//       import a CSV file of the books "Imported n a" and "Imported n b". Each command is
//       written to LOG once it is done ("n kind key milliseconds", the monotonic clock),
//       synced before the next one begins.
//   shelvana_window_child recover DATA_DIR
//       the next start: opens the window, prints "recovered N" for the changes it made
//       again (0 when it said nothing), and closes it as the user would.
#include "app/CatalogueLock.h"
#include "app/ui/TmainForm.h"
#include "browse/ui/BookListView.h"
#include "editing/ui/TbookForm.h"
#include "exchange/ui/TimportExportForm.h"
#include "store/Journal.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

qint64 monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

template <typename T> T *named(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no child %s\n", name);
        std::exit(3);
    }
    return found;
}

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool waitForStart(TmainForm &window)
{
    QEventLoop loop;
    bool started = false;
    QObject::connect(&window, &TmainForm::startupFinished, &loop, [&](bool ok) {
        started = ok;
        loop.quit();
    });
    window.show();
    if (window.isLoading() || !window.started())
        loop.exec();
    else
        started = true;
    return started;
}

class Driver
{
public:
    Driver(TmainForm &window, ScriptedDialogs &dialogs, int logFd, const QString &workDir)
        : m_window(window), m_dialogs(dialogs), m_log(logFd), m_workDir(workDir)
    {
    }

    // Runs command n; returns what the log says of it, empty when it could not be run.
    QByteArray run(int n)
    {
        const QString key = QString::number(n + 1);
        switch (n % 5) {
        case 0:
            editWith(QStringLiteral("Added %1").arg(n));
            named<QPushButton>(&m_window, "Button_AddBook")->click();
            return "add -";
        case 1:
            if (!select(key))
                return {};
            editWith(QStringLiteral("Edited %1").arg(n));
            named<QPushButton>(&m_window, "Button_EditBook")->click();
            return "edit " + key.toUtf8();
        case 2:
            if (!select(key))
                return {};
            m_dialogs.answer(Dialogs::Answer::Yes);
            named<QPushButton>(&m_window, "Button_DeleteBook")->click();
            return "delete " + key.toUtf8();
        case 3: {
            if (!select(key))
                return {};
            const int stars = n % 5 + 1;
            named<QMenu>(&m_window, "Menu_Reading_Rating")->actions().at(stars - 1)->trigger();
            return "rate " + key.toUtf8();
        }
        default:
            importBooks(n);
            return "import -";
        }
    }

    void log(int n, const QByteArray &what)
    {
        const QByteArray line = QByteArray::number(n) + ' ' + what + ' ' + QByteArray::number(monotonicMs()) + '\n';
        if (::write(m_log, line.constData(), size_t(line.size())) != line.size() || ::fdatasync(m_log) != 0)
            std::exit(4);
    }

private:
    // Selects book `key` in the list; false when it is not one of the books the catalogue
    // began with (a book added under that key takes no command of another).
    bool select(const QString &key)
    {
        const CatalogTable &books = m_window.session().catalogue().Database_Books;
        const int row = books.LastRowWithValue(BookCol::RecordKey, key);
        if (row <= 0 || !books.GetCell(BookCol::Title, row).startsWith(QStringLiteral("The title of book number")))
            return false;
        m_window.bookListView()->SelectBookByKey(key);
        return m_window.bookListView()->selectedKey() == key;
    }

    void editWith(const QString &title)
    {
        m_window.setEditorRunner([title](TbookForm &editor) {
            editor.show();
            named<QLineEdit>(&editor, "Field_Title")->setText(title);
            QComboBox *author = named<QComboBox>(&editor, "Field_Author");
            if (author->currentText().isEmpty())
                author->lineEdit()->setText(QStringLiteral("Ann Lee"));
            editor.Button_SaveClick();
            return editor.result();
        });
    }

    void importBooks(int n)
    {
        const QString path = m_workDir + QStringLiteral("/import-%1.csv").arg(n);
        QFile csv(path);
        if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::exit(5);
        csv.write("TITLE,AUTHOR\r\nImported " + QByteArray::number(n) + " a,Ann Lee\r\nImported " +
                  QByteArray::number(n) + " b,Bo Ma\r\n");
        csv.close();
        m_window.setImportExportRunner([this, path](TimportExportForm &wizard) {
            wizard.show();
            named<QRadioButton>(&wizard, "Method_Import")->setChecked(true);
            named<QPushButton>(&wizard, "Button_Method_Next")->click();
            m_dialogs.choosePath(path);
            named<QPushButton>(&wizard, "Button_Import_File_Browse")->click();
            named<QPushButton>(&wizard, "Button_Import_File_Next")->click();
            named<QPushButton>(&wizard, "Button_Import_Format_Next")->click();
            m_dialogs.answer(Dialogs::Answer::Yes);
            named<QPushButton>(&wizard, "Button_ImportData")->click();
            return wizard.result();
        });
        m_window.NavBarPanelActivate(Module::Tools);
        named<QPushButton>(&m_window, "Button_ImportData")->click();
        m_window.NavBarPanelActivate(Module::BrowseBooks);
        named<QPushButton>(&m_window, "Button_ViewAllBooks")->click();
        QFile::remove(path);
    }

    TmainForm &m_window;
    ScriptedDialogs &m_dialogs;
    int m_log;
    QString m_workDir;
};

} // namespace

int main(int argc, char *argv[])
{
    // No person looks at it: offscreen also when started by hand.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const bool recover = args.at(1) == QLatin1String("recover");
    if (!recover && args.size() < 7)
        return 2;
    const DataDirectory data = DataDirectory::locate(QString(), args.at(2));
    CatalogueLock lock(data);
    if (!lock.tryLock()) {
        std::fprintf(stderr, "%s\n", qPrintable(lock.refusalMessage()));
        return 1;
    }
    ScriptedDialogs dialogs;
    TmainForm window(data, &dialogs);
    window.setStartupBackups(false);
    if (!waitForStart(window)) {
        std::fprintf(stderr, "the window did not start\n");
        return 1;
    }
    // What the start shows once the window is up.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
        if (shown.kind == QLatin1String("error") || shown.kind == QLatin1String("warning")) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(shown.kind), qPrintable(shown.text));
            return 1;
        }
    }

    if (recover) {
        int recovered = 0;
        for (const ScriptedDialogs::Shown &shown : dialogs.shown()) {
            static const QRegularExpression count(QStringLiteral("(\\d+)"));
            if (shown.kind == QLatin1String("information") && shown.text.startsWith(QStringLiteral("Recovered")))
                recovered = count.match(shown.text).captured(1).toInt();
        }
        say("recovered " + QByteArray::number(recovered));
        if (!window.close()) {
            std::fprintf(stderr, "the window did not close\n");
            return 1;
        }
        return 0;
    }

    const int logFd = ::open(QFile::encodeName(args.at(3)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (logFd < 0)
        return 1;
    window.NavBarPanelActivate(Module::BrowseBooks);
    named<QPushButton>(&window, "Button_ViewAllBooks")->click();
    Driver driver(window, dialogs, logFd, args.at(5));
    int n = args.at(4).toInt();
    const int last = args.at(6).toInt();
    say("started");
    QTimer next;
    next.setInterval(30);
    QObject::connect(&next, &QTimer::timeout, [&] {
        if (n > last)
            return;
        const QByteArray what = driver.run(n);
        if (!what.isEmpty())
            driver.log(n, what);
        ++n;
    });
    next.start();
    return QApplication::exec();
}
